/*
 * Turns a loosely typed value into text, compares two values with some slack, and names the kind a
 * value holds. Each of these goes by the alternative the variant holds at the moment. Lists
 * recurse through ToText and ApproxEquals, so a nested list follows the same rules as the outer
 * one.
 */
#include "platform/core/value.h"

#include <cmath>
#include <cstdio>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/entity.h"

namespace sl {
namespace {

// %g keeps six significant digits and drops trailing zeros: 2.0 prints as "2", just like the
// integer 2, and 1234567.0 as "1.23457e+06".
std::string Real(double d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}

}  // namespace

std::string Value::ToText() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return Real(d); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(glm::vec2 v) const { return Real(v.x) + " " + Real(v.y); }
    std::string operator()(glm::vec3 v) const {
      return Real(v.x) + " " + Real(v.y) + " " + Real(v.z);
    }
    std::string operator()(glm::vec4 v) const {
      return Real(v.x) + " " + Real(v.y) + " " + Real(v.z) + " " + Real(v.w);
    }
    std::string operator()(const ValueList& l) const {
      std::string out = "[";
      for (size_t i = 0; i < l.size(); ++i) out += (i ? ", " : "") + l[i].ToText();
      return out + "]";
    }
    // A set link is followed to build the text, so the object behind it must still exist.
    std::string operator()(EntityLink l) const {
      return l.entity ? "object " + l.entity->Path() : "no object";
    }
    std::string operator()(ComponentLink l) const {
      return l.component ? "component on " + l.component->entity().Path() : "no component";
    }
    std::string operator()(AssetLink l) const {
      return l.asset ? "asset " + l.asset->name() : "no asset";
    }
  };
  return std::visit(Visitor{}, data);
}

bool Value::ApproxEquals(const Value& other, double tolerance) const {
  // Comes before the kind check so that integer 3 and real 3.0005 match at the default tolerance.
  // A boolean is not a number here: true against 1 fails on the next line.
  if (IsNumber() && other.IsNumber()) return std::fabs(AsReal() - other.AsReal()) <= tolerance;
  if (data.index() != other.data.index()) return false;
  // Vectors are compared component by component, not by distance: (0, 0) and (0.0009, 0.0009)
  // match at 0.001 though they lie about 0.0013 apart.
  auto close = [tolerance](float a, float b) { return std::fabs(a - b) <= tolerance; };
  if (Is<glm::vec2>()) {
    auto a = As<glm::vec2>(), b = other.As<glm::vec2>();
    return close(a.x, b.x) && close(a.y, b.y);
  }
  if (Is<glm::vec3>()) {
    auto a = As<glm::vec3>(), b = other.As<glm::vec3>();
    return close(a.x, b.x) && close(a.y, b.y) && close(a.z, b.z);
  }
  if (Is<glm::vec4>()) {
    auto a = As<glm::vec4>(), b = other.As<glm::vec4>();
    return close(a.x, b.x) && close(a.y, b.y) && close(a.z, b.z) && close(a.w, b.w);
  }
  if (Is<ValueList>()) {
    const auto &a = As<ValueList>(), &b = other.As<ValueList>();
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!a[i].ApproxEquals(b[i], tolerance)) return false;
    return true;
  }
  // What is left needs exact equality; links match when they hold the same pointer.
  return data == other.data;
}

const char* Value::KindName() const {
  // Indexed by the variant's position, so the names must keep the order of Value::Storage.
  static const char* const kNames[] = {"nothing",
                                       "boolean",
                                       "integer",
                                       "real",
                                       "text",
                                       "2-vector",
                                       "3-vector",
                                       "4-vector",
                                       "list",
                                       "object reference",
                                       "component reference",
                                       "asset reference"};
  return kNames[data.index()];
}

}  // namespace sl

#pragma once
// A loosely typed value: what scene files, the automation script, messages and
// UI bindings hand to reflected fields and operations.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sl {

class Entity;
class Component;
class Asset;

struct EntityLink {
  Entity* entity = nullptr;
  bool operator==(const EntityLink&) const = default;
};
struct ComponentLink {
  Component* component = nullptr;
  bool operator==(const ComponentLink&) const = default;
};
struct AssetLink {
  Asset* asset = nullptr;
  bool operator==(const AssetLink&) const = default;
};

struct Value;
using ValueList = std::vector<Value>;

struct Value {
  using Storage =
      std::variant<std::monostate, bool, std::int64_t, double, std::string, glm::vec2, glm::vec3,
                   glm::vec4, ValueList, EntityLink, ComponentLink, AssetLink>;
  Storage data;

  Value() = default;
  Value(bool b) : data(b) {}
  Value(int i) : data(static_cast<std::int64_t>(i)) {}
  Value(std::int64_t i) : data(i) {}
  Value(float f) : data(static_cast<double>(f)) {}
  Value(double d) : data(d) {}
  Value(const char* s) : data(std::string(s)) {}
  Value(std::string s) : data(std::move(s)) {}
  Value(glm::vec2 v) : data(v) {}
  Value(glm::vec3 v) : data(v) {}
  Value(glm::vec4 v) : data(v) {}
  Value(ValueList l) : data(std::move(l)) {}
  Value(EntityLink l) : data(l) {}
  Value(ComponentLink l) : data(l) {}
  Value(AssetLink l) : data(l) {}

  bool operator==(const Value& other) const { return data == other.data; }
  bool IsNone() const { return std::holds_alternative<std::monostate>(data); }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(data);
  }
  template <class T>
  const T& As() const {
    return std::get<T>(data);
  }
  // Numbers cross freely between integer and real; nothing else converts.
  bool IsNumber() const { return Is<std::int64_t>() || Is<double>(); }
  double AsReal() const {
    return Is<double>() ? As<double>() : static_cast<double>(As<std::int64_t>());
  }

  // Human-readable form, used in error lines and `expect` reports.
  std::string ToText() const;
  // Same value; reals (and vectors) compare within `tolerance`.
  bool ApproxEquals(const Value& other, double tolerance = 0.001) const;
  const char* KindName() const;
};

}  // namespace sl

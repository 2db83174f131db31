#include "platform/core/scene_rules.h"

#include "platform/core/class_info.h"
#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/value.h"

namespace sl {
namespace {

bool IsNull(const Value& v) {
  if (v.Is<EntityLink>()) return !v.As<EntityLink>().entity;
  if (v.Is<ComponentLink>()) return !v.As<ComponentLink>().component;
  if (v.Is<AssetLink>()) return !v.As<AssetLink>().asset;
  return v.IsNone();
}

// Why a required field's value leaves it unfilled; empty when it is filled.
std::string Unfilled(const FieldInfo& field, const Value& value) {
  if (!value.Is<ValueList>())
    return IsNull(value) ? "the required reference \"" + field.name + "\" is null" : "";
  // Which items must name something is the class's to say (a scene rule):
  // a route's waypoint may be gone while the route goes on.
  if (value.As<ValueList>().empty()) return "the required list \"" + field.name + "\" is empty";
  return {};
}

// Base classes first, as their fields come first.
std::string Broken(const ClassInfo* cls, const Component& c) {
  if (!cls) return {};
  if (std::string why = Broken(cls->base, c); !why.empty()) return why;
  for (const FieldInfo& field : cls->fields)
    if (field.required)
      if (std::string why = Unfilled(field, field.get(c)); !why.empty()) return why;
  for (const auto needed : cls->required_components) {
    const ClassInfo& other = *needed();
    if (!c.entity().GetComponent(other))
      return "its object has no " + other.name + ", which a " + cls->name + " needs beside it";
  }
  for (const auto& rule : cls->scene_rules)
    if (std::string why = rule(c); !why.empty()) return why;
  return {};
}

}  // namespace

std::string BrokenRule(const Component& c) {
  const std::string why = Broken(&c.GetClass(), c);
  if (why.empty()) return why;
  return c.GetClass().name + " of \"" + c.entity().Path() + "\": " + why;
}

}  // namespace sl

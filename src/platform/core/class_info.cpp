#include "platform/core/class_info.h"

#include <cstdio>
#include <cstdlib>

namespace sl {

std::string FieldType::Describe() const {
  switch (kind) {
    case FieldKind::Bool:
      return "a boolean";
    case FieldKind::Int:
      return "an integer";
    case FieldKind::Real:
      return "a real";
    case FieldKind::Text:
      return "a text";
    case FieldKind::Vec2:
      return "a 2-vector";
    case FieldKind::Vec3:
      return "a 3-vector";
    case FieldKind::Vec4:
      return "a 4-vector";
    case FieldKind::List:
      return "a list, each entry " + element->Describe();
    case FieldKind::Entity:
      return "an object reference";
    case FieldKind::Component:
      return "a reference to a " + (component_class ? component_class()->name : "component");
    case FieldKind::Asset:
      return "a reference to a " + std::string(asset_kind);
    case FieldKind::Events:
      return "a list of event bindings";
  }
  return "a value";
}

const FieldInfo* ClassInfo::FindField(std::string_view field) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const auto& f : c->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(std::string_view operation) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const auto& o : c->operations)
      if (o.name == operation) return &o;
  return nullptr;
}

std::vector<const FieldInfo*> ClassInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  if (base) out = base->AllFields();
  for (const auto& f : fields) out.push_back(&f);
  return out;
}

bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

ClassRegistry& ClassRegistry::Get() {
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::Add(const ClassInfo& info) {
  auto [it, inserted] = classes_.emplace(info.name, &info);
  if (!inserted && it->second != &info) {
    // Two classes under one name would make scene files ambiguous; this is a
    // build fault, caught the first time the program starts.
    std::fprintf(stderr, "strikeline: two component classes are named %s\n", info.name.c_str());
    std::abort();
  }
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::All() const {
  std::vector<const ClassInfo*> out;
  for (const auto& [name, info] : classes_) out.push_back(info);
  return out;
}

}  // namespace sl

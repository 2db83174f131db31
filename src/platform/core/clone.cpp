/*
 * Copies an entity tree in two passes. CopyShape first builds the entities and components and
 * records each original with its copy; CloneTree then carries the field values over through the
 * class descriptions, while Remap redirects links. The values must wait for the second pass
 * because a field may refer to a part of the tree that is copied later.
 */
#include "platform/core/clone.h"

#include <unordered_map>

#include "platform/core/behaviour.h"
#include "platform/core/class_info.h"
#include "platform/core/entity.h"

namespace sl {
namespace {

struct CloneMap {
  std::unordered_map<const Entity*, Entity*> entities;
  std::unordered_map<const Component*, Component*> components;
};

std::unique_ptr<Entity> CopyShape(const Entity& src, CloneMap& map) {
  auto dst = std::make_unique<Entity>(src.name());
  dst->SetTag(src.tag());
  dst->SetLayer(src.layer());
  dst->SetActive(src.activeSelf());
  dst->transform().SetLocalPosition(src.transform().localPosition());
  dst->transform().SetLocalRotation(src.transform().localRotation());
  dst->transform().SetLocalScale(src.transform().localScale());
  map.entities[&src] = dst.get();
  for (auto& c : src.components()) {
    // A component skipped here gets no map entry, so links to it keep pointing at the original.
    if (!c->alive()) continue;
    Component* copy = dst->AddComponent(c->GetClass());
    if (!copy) continue;  // abstract: nothing to copy into
    map.components[c.get()] = copy;
  }
  for (std::size_t i = 0; i < src.childCount(); ++i) {
    dst->AddChild(CopyShape(*src.child(i), map));
  }
  return dst;
}

Value Remap(const Value& v, const CloneMap& map) {
  if (v.Is<EntityLink>()) {
    // An empty link or one leading outside the tree is not in the map and comes back unchanged.
    auto it = map.entities.find(v.As<EntityLink>().entity);
    return it == map.entities.end() ? v : Value(EntityLink{it->second});
  }
  if (v.Is<ComponentLink>()) {
    auto it = map.components.find(v.As<ComponentLink>().component);
    return it == map.components.end() ? v : Value(ComponentLink{it->second});
  }
  if (v.Is<ValueList>()) {
    ValueList out;
    for (auto& e : v.As<ValueList>()) out.push_back(Remap(e, map));
    return out;
  }
  return v;
}

}  // namespace

std::unique_ptr<Entity> CloneTree(const Entity& original) {
  CloneMap map;
  auto root = CopyShape(original, map);
  for (auto& [src, dst] : map.components) {
    // The map has no fixed order, so a field's setter cannot count on other components of the copy
    // being filled already.
    for (const FieldInfo* f : src->GetClass().AllFields()) f->set(*dst, Remap(f->get(*src), map));
    if (auto* sb = const_cast<Component*>(src)->AsBehaviour())
      dst->AsBehaviour()->SetEnabled(sb->enabled());
  }
  return root;
}

}  // namespace sl

/*
 * Implements a tree in which each entity owns its children and components, while parent_ and
 * scene_ are plain pointers back up. Structural edits change the links first and then, only for an
 * entity with born_ set, report to the current Engine, which handles activation. Before that,
 * edits just record state, so a tree can be assembled quietly. Lookups go through components and
 * children in stored order and pass over components already marked for destruction.
 */
#include "platform/core/entity.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/class_info.h"
#include "platform/core/engine.h"
#include "platform/core/inline_list.h"

namespace sl {

Entity::Entity(std::string name) : name_(std::move(name)), transform_(*this) {}

Entity::~Entity() {
  // Components may look at their entity while they go.
  components_.clear();
  // Children go last, so a component being destroyed can still reach them.
  children_.clear();
}

void Entity::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  if (!born_) return;
  bool parent_active = parent_ ? parent_->active_in_hierarchy_ : true;
  // Under an inactive parent the effective state stays inactive whichever way the flag goes, so
  // only active_self_ is kept and the Engine hears nothing.
  if (!parent_active) return;
  if (active)
    Engine::Get().EntityActivated(*this);
  else
    Engine::Get().EntityDeactivated(*this);
}

// Walks one name per level, inactive children included, and never backtracks: with two children
// "a", "a/b" looks only in the first. An empty path returns this entity.
Entity* Entity::FindChild(std::string_view path) const {
  const Entity* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Entity* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    // For "a/b" this drops "a/" and leaves "b"; after "a/" nothing is left and the loop ends on
    // "a".
    path.remove_prefix(slash + 1);
  }
  return const_cast<Entity*>(at);
}

std::string Entity::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Scene* Entity::scene() const {
  const Entity* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

// A linear search among the parent's children; a root gives 0, the same as a first child.
std::size_t Entity::siblingIndex() const {
  if (!parent_) return 0;
  for (std::size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return i;
  return 0;
}

void Entity::SetParent(Entity* parent, bool keep_world) {
  if (parent == parent_) return;
  for (Entity* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world placement depends on the ancestors, so it is read before any link changes.
  glm::vec3 world_pos = transform_.position();
  glm::quat world_rot = transform_.rotation();
  glm::vec3 world_scale = transform_.lossyScale();

  std::unique_ptr<Entity> self;
  // Also read early: scene() climbs through parent_, which is about to change.
  Scene* home = scene();
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    // Ownership is moved out first, so the erase drops an empty slot and not this entity.
    self = std::move(*it);
    siblings.erase(it);
  } else if (scene_) {
    self = scene_->TakeRoot(*this);
  }
  if (!self) return;  // not owned by anything: a template being assembled
  transform_.NoteReparent();
  bool was_active = active_in_hierarchy_;
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else {
    (home ? home : &Engine::Get().activeScene())->AddRoot(std::move(self));
  }
  if (keep_world) {
    transform_.SetPosition(world_pos);
    transform_.SetRotation(world_rot);
    glm::vec3 parent_scale = parent ? parent->transform_.lossyScale() : glm::vec3(1);
    // Divides per axis: world scale 6 under a parent of scale 2 becomes local scale 3.
    transform_.SetLocalScale(world_scale / parent_scale);
  }
  if (!born_) return;
  bool now_active = active_self_ && (parent ? parent->active_in_hierarchy_ : true);
  // A move between two active parents, or two inactive ones, reports nothing.
  if (now_active && !was_active) Engine::Get().EntityActivated(*this);
  if (!now_active && was_active) Engine::Get().EntityDeactivated(*this);
}

Entity& Entity::AddChild(std::unique_ptr<Entity> child) {
  Entity& c = *child;
  c.parent_ = this;
  // A tree still being assembled counts no change of hierarchy, but what
  // lies above the child is new, so its world placement is worked out anew.
  if (c.born_)
    c.transform_.NoteReparent();
  else
    c.transform_.NoteWrite();
  // Only a root carries its scene; scene() finds it by climbing to the top.
  c.scene_ = nullptr;
  children_.push_back(std::move(child));
  if (born_ && Engine::HasCurrent()) Engine::Get().ChildAdded(c);
  return c;
}

// Hands the children to the caller as parentless trees, without telling the Engine.
std::vector<std::unique_ptr<Entity>> Entity::ReleaseChildren() {
  std::vector<std::unique_ptr<Entity>> released = std::move(children_);
  children_.clear();
  for (auto& child : released) {
    child->parent_ = nullptr;
    child->transform_.NoteWrite();
  }
  return released;
}

Component* Entity::AddComponent(const ClassInfo& type) {
  if (!type.factory) return nullptr;
  components_.push_back(type.factory());
  Component* c = components_.back().get();
  c->entity_ = this;
  // Set before the Engine hears of the component, so it arrives with its hooks in place.
  if (Behaviour* b = c->AsBehaviour()) b->hooks_ = type.hooks;
  if (born_ && Engine::HasCurrent()) Engine::Get().ComponentAdded(*this, *c);
  return c;
}

// Returns the first match in the order added; a class derived from the type also counts.
Component* Entity::GetComponent(const ClassInfo& type) const {
  for (auto& c : components_)
    if (!c->destroy_requested_ && c->GetClass().IsA(type)) return c.get();
  return nullptr;
}

Component* Entity::GetComponentInChildren(const ClassInfo& type, bool include_inactive) const {
  // The first in CollectInChildren's order, found without collecting.
  if (!include_inactive && !active_in_hierarchy_) return nullptr;
  for (auto& c : components_)
    if (!c->destroy_requested_ && c->GetClass().IsA(type)) return c.get();
  for (auto& child : children_)
    if (Component* found = child->GetComponentInChildren(type, include_inactive)) return found;
  return nullptr;
}

void Entity::CollectInChildren(const ClassInfo& type, bool include_inactive,
                               std::vector<Component*>& out) const {
  if (!include_inactive && !active_in_hierarchy_) return;
  for (auto& c : components_)
    if (!c->destroy_requested_ && c->GetClass().IsA(type)) out.push_back(c.get());
  for (auto& child : children_) child->CollectInChildren(type, include_inactive, out);
}

bool Entity::SendMessage(std::string_view name, const Value& argument) {
  if (!active_in_hierarchy_ || destroy_requested_) return false;
  // An operation may add or remove components, so the loop runs over a snapshot of references; one
  // that has gone reads as null, and newcomers miss this message.
  InlineList<Ref<Component>, kSnapshotInline> receivers;
  for (auto& c : components_) receivers.push_back(c.get());
  bool answered = false;
  for (std::size_t i = 0; i < receivers.size(); ++i) {
    Component* c = receivers[i].get();
    if (!c || !c->alive()) continue;
    const OperationInfo* op = c->GetClass().FindOperation(name);
    if (!op) continue;
    // An operation without parameters runs even when an argument was sent; one with a single
    // parameter is skipped if the argument is none.
    if (op->params.empty()) {
      op->invoke(*c, {});
    } else if (op->params.size() == 1 && !argument.IsNone()) {
      op->invoke(*c, std::span<const Value>(&argument, 1));
    } else {
      continue;
    }
    answered = true;
  }
  return answered;
}

}  // namespace sl

#pragma once
// An object of a scene: name, tag, layer, active flag, transform, components and
// children. Entities own their children and their components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/core/value.h"

namespace sl {

class ClassInfo;
class Scene;
class Engine;

class Entity {
 public:
  explicit Entity(std::string name = "Object");
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  ~Entity();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Entity* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  Entity* child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  // Names joined by '/', relative to this entity; inactive children count.
  Entity* FindChild(std::string_view path) const;
  std::string Path() const;
  void SetParent(Entity* parent, bool keep_world = true);
  // Attaches a new child tree as the last child, keeping its local placement;
  // under an entity in play it comes to life at once.
  Entity& AddChild(std::unique_ptr<Entity> child);
  // Hands over every child of a tree still being assembled (never in play),
  // each then belonging to nothing; a scene file unpacks a copy this way.
  std::vector<std::unique_ptr<Entity>> ReleaseChildren();
  std::size_t siblingIndex() const;

  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(T::StaticClass()));
  }
  Component* AddComponent(const ClassInfo& type);
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(GetComponent(T::StaticClass()));
  }
  Component* GetComponent(const ClassInfo& type) const;
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroy_requested_ && c->GetClass().IsA(T::StaticClass()))
        out.push_back(static_cast<T*>(c.get()));
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    return static_cast<T*>(GetComponentInChildren(T::StaticClass(), include_inactive));
  }
  Component* GetComponentInChildren(const ClassInfo& type, bool include_inactive) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<Component*> found;
    CollectInChildren(T::StaticClass(), include_inactive, found);
    std::vector<T*> out;
    for (auto* c : found) out.push_back(static_cast<T*>(c));
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Entity* e = this; e; e = e->parent_)
      if (e->active_in_hierarchy_)
        if (auto* c = e->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the operation `name` on every component that registered it, enabled
  // or not. Nothing happens on an inactive entity. Returns whether any answered.
  bool SendMessage(std::string_view name, const Value& argument = {});

  Lifetime& lifetime() { return lifetime_; }
  Scene* scene() const;
  bool destroyRequested() const { return destroy_requested_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  void CollectInChildren(const ClassInfo& type, bool include_inactive,
                         std::vector<Component*>& out) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;  // kept up to date by the engine once born
  bool born_ = false;                 // lifecycle runs only once the entity is in play
  bool awaiting_wake_ = false;        // in play and active, its Awake still to come
  bool destroy_requested_ = false;
  bool keep_across_loads_ = false;
  Transform transform_;
  Entity* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots
  std::vector<std::unique_ptr<Entity>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Lifetime lifetime_;
};

}  // namespace sl

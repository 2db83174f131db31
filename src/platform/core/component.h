#pragma once

#include "platform/core/ref.h"

namespace sl {

class ClassInfo;
class Entity;
class Transform;
class Behaviour;

// A piece of data or behaviour attached to an entity. Plain components have no
// engine hooks; behaviours (Behaviour) do.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  static const ClassInfo& StaticClass();
  virtual const ClassInfo& GetClass() const;

  Entity& entity() const { return *entity_; }
  Transform& transform() const;
  Lifetime& lifetime() { return lifetime_; }
  bool alive() const { return lifetime_.token() && !destroy_requested_; }

  virtual Behaviour* AsBehaviour() { return nullptr; }

  // Called once when the entity is first active in the hierarchy, or at once
  // when added to such an entity. Plain components use it to hook themselves
  // into an engine system.
  virtual void Awake() {}
  virtual void OnDestroy() {}

 private:
  friend class Entity;
  friend class Engine;
  Entity* entity_ = nullptr;
  Lifetime lifetime_;
  bool awoken_ = false;
  bool destroy_requested_ = false;
};

}  // namespace sl

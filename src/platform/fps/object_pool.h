#pragma once
// The first-person framework's object pool: copies of templates are handed
// out and taken back instead of being made and destroyed each time. While a
// pool is active, the framework's destroy and instantiate utilities
// (FrameworkUtility) go through it.

#include <map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class ObjectPool : public Behaviour {
  SL_COMPONENT(ObjectPool, Behaviour)
  // The active pool, if any; the last one woken wins.
  static ObjectPool* Active();

  void Awake() override;
  void OnDestroy() override;

  // A live copy of `original` at the placement, reused when one is free.
  Entity& Take(const Entity& original, glm::vec3 position, glm::quat rotation);
  // Deactivates the copy and keeps it for reuse; an object the pool did not
  // hand out is destroyed instead.
  void Return(Entity& copy);
  bool Owns(const Entity& copy) const;
  std::size_t freeCount(const Entity& original) const;

 private:
  struct Slot {
    Ref<Entity> copy;
    bool free;
  };
  std::map<const Entity*, std::vector<Slot>> copies_;
  std::map<const Entity*, const Entity*> origin_;
};

// The framework's destroy and instantiate utilities.
struct FrameworkUtility {
  static void Destroy(Entity& entity);
  static Entity& Instantiate(const Entity& original, glm::vec3 position, glm::quat rotation);
};

}  // namespace sl

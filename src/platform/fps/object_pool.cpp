/*
 * Reuses copies of template entities through whichever pool is active. Take hands out a free copy
 * or makes one and records its template, and Return looks that record up to free the right slot.
 * FrameworkUtility picks between pool and engine on each call, so its callers need not know
 * whether a pool exists.
 */
#include "platform/fps/object_pool.h"

#include "platform/core/engine.h"

namespace sl {
namespace {
Ref<ObjectPool>& ActivePool() {
  static Ref<ObjectPool> pool;
  return pool;
}
}  // namespace

SL_DEFINE_COMPONENT(ObjectPool, Behaviour) {}

ObjectPool* ObjectPool::Active() {
  ObjectPool* p = ActivePool().get();
  // A disabled pool counts as none: copies it handed out are then really destroyed by
  // FrameworkUtility.
  return p && p->isActiveAndEnabled() ? p : nullptr;
}

void ObjectPool::Awake() {
  ActivePool() = Ref<ObjectPool>(this);
}

void ObjectPool::OnDestroy() {
  // An older pool going away must not clear a newer one that has taken its place.
  if (ActivePool().get() == this) ActivePool() = nullptr;
}

Entity& ObjectPool::Take(const Entity& original, glm::vec3 position, glm::quat rotation) {
  // Keyed by the template's address, so equal templates at different addresses do not share
  // copies.
  auto& slots = copies_[&original];
  for (auto& slot : slots) {
    Entity* copy = slot.copy.get();
    // A slot whose copy no longer exists is skipped, even if marked free.
    if (!slot.free || !copy) continue;
    // The slot is claimed and the copy placed before activation, so code run on activation finds
    // both settled. Only placement and the active flag are reset here; other component state
    // carries over from the last use.
    slot.free = false;
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    copy->SetActive(true);
    return *copy;
  }
  Entity& copy = Engine::Get().Instantiate(original, position, rotation);
  slots.push_back(Slot{Ref<Entity>(&copy), false});
  origin_[&copy] = &original;
  return copy;
}

bool ObjectPool::Owns(const Entity& copy) const {
  return origin_.count(&copy) != 0;
}

void ObjectPool::Return(Entity& copy) {
  auto it = origin_.find(&copy);
  if (it == origin_.end()) {
    Engine::Get().Destroy(copy);
    return;
  }
  for (auto& slot : copies_[it->second])
    if (slot.copy.get() == &copy) slot.free = true;
  copy.SetActive(false);
}

std::size_t ObjectPool::freeCount(const Entity& original) const {
  auto it = copies_.find(&original);
  if (it == copies_.end()) return 0;
  std::size_t n = 0;
  // Counts only slots that Take could still reuse.
  for (auto& slot : it->second) n += slot.free && slot.copy;
  return n;
}

void FrameworkUtility::Destroy(Entity& entity) {
  if (ObjectPool* pool = ObjectPool::Active(); pool && pool->Owns(entity)) {
    pool->Return(entity);
    return;
  }
  Engine::Get().Destroy(entity);
}

Entity& FrameworkUtility::Instantiate(const Entity& original, glm::vec3 position,
                                      glm::quat rotation) {
  if (ObjectPool* pool = ObjectPool::Active()) return pool->Take(original, position, rotation);
  return Engine::Get().Instantiate(original, position, rotation);
}

}  // namespace sl

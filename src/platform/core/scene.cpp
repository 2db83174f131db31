/*
 * Moves root entities into and out of a scene's ownership, and finds objects by slash-separated
 * path.
 */
#include "platform/core/scene.h"

#include <algorithm>

namespace sl {

Entity& Scene::AddRoot(std::unique_ptr<Entity> entity) {
  entity->scene_ = this;
  if (entity->parent_) {
    entity->parent_ = nullptr;
    entity->transform_.NoteWrite();
  }
  roots_.push_back(std::move(entity));
  return *roots_.back();
}

std::unique_ptr<Entity> Scene::TakeRoot(Entity& root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  owned->scene_ = nullptr;
  return owned;
}

Entity* Scene::FindPath(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& root : roots_) {
    if (root->name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    // Roots may share a name, so a miss below one goes on to the next: with two roots "A", the
    // path "A/B" finds B under the second if the first has none.
    if (Entity* e = root->FindChild(path.substr(slash + 1))) return e;
  }
  return nullptr;
}

}  // namespace sl

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/entity.h"

namespace sl {

// The objects of one loaded scene (or the objects kept across loads).
class Scene {
 public:
  Scene(std::string name, int build_index) : name_(std::move(name)), build_index_(build_index) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return build_index_; }

  // A root entity that is not yet in play: no lifecycle hook runs until the
  // engine brings the scene (or the entity) to life. Scene builders use this.
  Entity& AddRoot(std::unique_ptr<Entity> entity);
  Entity& CreateRoot(std::string name) {
    return AddRoot(std::make_unique<Entity>(std::move(name)));
  }
  const std::vector<std::unique_ptr<Entity>>& roots() const { return roots_; }
  // By path from a root ("Canvas/Panel/Button"); inactive objects are found too.
  Entity* FindPath(std::string_view path) const;

 private:
  friend class Engine;
  friend class Entity;
  std::unique_ptr<Entity> TakeRoot(Entity& root);

  std::string name_;
  int build_index_;
  std::vector<std::unique_ptr<Entity>> roots_;
};

}  // namespace sl

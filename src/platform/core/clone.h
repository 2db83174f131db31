#pragma once

#include <memory>

namespace sl {

class Entity;

// A dormant deep copy of an entity tree: names, tags, layers, active flags,
// transforms, and every component with its registered fields. References that
// point inside the original tree point at the matching part of the copy;
// references outside it are kept as they are.
std::unique_ptr<Entity> CloneTree(const Entity& original);

}  // namespace sl

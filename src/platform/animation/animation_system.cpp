/*
 * Steps the registered animators in the order they were added. A ref to a destroyed animator reads
 * as empty, so RunStage skips it and removes it after the loop.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"

namespace sl {

void AnimationSystem::Add(Animator& animator) {
  animators_.emplace_back(&animator);
}

void AnimationSystem::RunStage(double dt) {
  // The count is fixed first and elements are reached by index, because Add may reallocate the
  // vector while an animator advances.
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i].get(); a && a->isActiveAndEnabled()) a->Advance(dt);
  Compact();
}

std::size_t AnimationSystem::size() const {
  return static_cast<std::size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](const auto& a) { return bool(a); }));
}

void AnimationSystem::Compact() {
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace sl

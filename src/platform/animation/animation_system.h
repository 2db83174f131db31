#pragma once
// The animation engine kind of one Engine: the animators that have woken, in
// the order they woke, advanced in the animation stage. Made when the first animator
// wakes (Engine::Module), gone with its Engine.

#include <cstddef>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace sl {

class Animator;

class AnimationSystem : public EngineModule {
 public:
  static AnimationSystem& Of(Engine& engine) { return engine.Module<AnimationSystem>(); }

  void Add(Animator& animator);
  // Animators that wake during the step (from an animation event) start next step.
  void RunStage(double dt) override;
  void SceneUnloaded() override { Compact(); }
  // Animators not yet destroyed.
  std::size_t size() const;

 private:
  void Compact();
  std::vector<Ref<Animator>> animators_;
};

}  // namespace sl

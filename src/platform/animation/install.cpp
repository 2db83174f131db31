/*
 * Registers the animation system, the controller asset kind and the Animator class, after the core
 * and render installs they build on.
 */
#include "platform/animation/install.h"

#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/install.h"
#include "platform/render/install.h"

namespace sl::animation {

void Install(Installer& in) {
  // When Begin returns false, nothing below is registered.
  if (!in.Begin("sl_animation")) return;
  core::Install(in);
  render::Install(in);
  in.Module<AnimationSystem>(FrameStage::kAnimation);
  in.AssetKind<AnimatorController>(&AnimatorController::Declare);
  in.Class<Animator>();
}

}  // namespace sl::animation

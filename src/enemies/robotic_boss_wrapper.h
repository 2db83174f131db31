#pragma once
// The death of a boss that is a tactical agent: when the agent's health runs
// out the boss model plays "Die" (its collider off), and an animation event
// of that clip starts the dissolve, which takes "_Progress" of its material
// from 1 down past 0 by 0.01 a step, a step each 0.01 s of game time (so one
// a frame at usual frame rates). The model's other material slots (`parts`:
// its trim, glow and gun) go with it, step for step, so nothing of the boss is
// left standing when its body has gone. Switching the wrapper off makes the
// shared materials whole again.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/material.h"
#include "platform/tactical/agent_health.h"

namespace game {

class RoboticBossWrapper : public sl::Behaviour {
  SL_COMPONENT(RoboticBossWrapper, sl::Behaviour)
  static constexpr const char* kProgress = "_Progress";
  static constexpr float kStep = 0.01f;
  static constexpr double kStepSeconds = 0.01;

  sl::Material* m_ = nullptr;  // 1 whole, 0 dissolved
  std::vector<sl::Material*> parts;  // dissolved as m_ is
  bool isOnce = false;         // the death has started
  sl::Ref<sl::CapsuleCollider> capsuleCol;
  sl::Ref<sl::Entity> enemyController;         // the agent whose health is watched
  sl::Ref<sl::AgentHealth> enemyHealthScript;  // taken at the first run

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void StartDissolving();
  sl::Sequence DisolvingBoss();

 private:
  void SetProgress(float progress);

  bool watching_ = false;  // a health was taken, so its loss means the agent is gone
};

}  // namespace game

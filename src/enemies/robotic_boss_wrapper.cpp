/*
 * Polls an agent's health once a frame and, when it is spent, hands the boss model over to its
 * death clip. The dissolve is a separate timed sequence that Update does not start itself; it has
 * to be called through the StartDissolving operation. Both halves of the class write progress
 * through SetProgress, which keeps the main material and the parts at one value.
 */
#include "enemies/robotic_boss_wrapper.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(RoboticBossWrapper, sl::Behaviour) {
  b.Field("m_", &RoboticBossWrapper::m_);
  b.Field("parts", &RoboticBossWrapper::parts);
  b.Field("isOnce", &RoboticBossWrapper::isOnce);
  b.Field("capsuleCol", &RoboticBossWrapper::capsuleCol);
  b.Field("enemyController", &RoboticBossWrapper::enemyController);
  b.Field("enemyHealthScript", &RoboticBossWrapper::enemyHealthScript);
  b.Operation("StartDissolving", &RoboticBossWrapper::StartDissolving);
  b.Operation("DisolvingBoss", &RoboticBossWrapper::DisolvingBoss);
}

void RoboticBossWrapper::Start() {
  // A dissolve of an earlier boss may have left the shared materials at 0.
  SetProgress(1);
  if (enemyController) {
    enemyHealthScript = enemyController->GetComponent<sl::AgentHealth>();
    if (!enemyHealthScript)
      enemyHealthScript = enemyController->GetComponentInChildren<sl::AgentHealth>(true);
  }
  // Without this flag, a wrapper that never found a health would look the same as one whose agent
  // is gone, and would play the death on its first update.
  watching_ = static_cast<bool>(enemyHealthScript);
}

void RoboticBossWrapper::Update() {
  if (isOnce || !watching_) return;
  // The agent's object goes at the end of its death frame; gone counts as dead.
  if (enemyHealthScript && enemyHealthScript->health > 0) return;
  if (capsuleCol) capsuleCol->SetEnabled(false);
  if (auto* animator = entity().GetComponent<sl::Animator>()) {
    animator->SetEnabled(true);
    animator->SetTrigger("Die");
  }
  isOnce = true;
}

void RoboticBossWrapper::OnDisable() {
  SetProgress(1);
}

void RoboticBossWrapper::SetProgress(float progress) {
  if (m_) m_->SetFloat(kProgress, progress);
  for (sl::Material* part : parts)
    if (part) part->SetFloat(kProgress, progress);
}

void RoboticBossWrapper::StartDissolving() {
  StartSequence(DisolvingBoss());
}

sl::Sequence RoboticBossWrapper::DisolvingBoss() {
  if (!m_) co_return;
  // Only m_ is read back, and the parts are given its value. From 1 the values run 0.99, 0.98 and
  // so on, about a hundred steps; a missing m_ means no dissolve at all.
  while (m_->GetFloat(kProgress) > 0) {
    co_await sl::WaitSeconds(kStepSeconds);
    const float progress = m_->GetFloat(kProgress) - kStep;
    SetProgress(progress);
    if (progress < 0) co_return;
  }
}

}  // namespace game

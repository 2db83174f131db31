/*
 * Adds the game's rules on both sides of a hit's damage step. Before the damage message goes out,
 * the struck object's tag may change the bullet's damage and raise a floating number; once the
 * damage is dealt, a surviving body is made to flinch. The switched-off head collider is also the
 * mark by which MadeHeadshot recognises a headshot afterwards, so the two must change together.
 */
#include "combat/game_bullet.h"

#include <string>

#include "enemies/floating_text_controller.h"
#include "mission/level_manager_script.h"
#include "platform/core/engine.h"
#include "platform/fps/hit_zone.h"
#include "platform/fps/object_pool.h"
#include "platform/physics/collider.h"
#include "platform/tactical/agent_health.h"

namespace game {
namespace {

// `end` is excluded, so 30 and 250 give 30 to 249. The number is drawn even when no popup
// controller is there to show it.
void ShowNumber(int min, int end, glm::vec3 at) {
  const int number = sl::Engine::Get().random().Range(min, end);
  if (FloatingTextController* popups = FloatingTextController::instance.get())
    popups->CreateFloatingText(std::to_string(number), at);
}

}  // namespace

SL_DEFINE_COMPONENT(GameBullet, sl::Bullet) {
  b.Field("bloodfx", &GameBullet::bloodfx);
}

void GameBullet::BeforeDamageMessage(const sl::RaycastHit& hit) {
  const std::string& tag = hit.entity().tag();
  if (tag == kHeadTag) {
    if (LevelManagerScript* level = LevelManagerScript::instance.get()) level->Headshot();
    hit.collider->SetEnabled(false);
    damage = kHeadshotDamage;
  }
  sl::Log& log = sl::Engine::Get().log();
  log.Write("TAG : " + tag);
  if (tag == kHitBoxTag) {
    log.Write("BloodEffect");
    ShowNumber(kHitBoxNumberMin, kHitBoxNumberEnd, hit.point);
    if (bloodfx)
      sl::FrameworkUtility::Instantiate(bloodfx->root(), hit.point, glm::quat(1, 0, 0, 0));
  } else if (tag == kHeadTag) {
    ShowNumber(kHeadNumberMin, kHeadNumberEnd, hit.point);
  }
}

}  // namespace game

namespace game {

// The tag alone is not enough: a head hit in a mode that skips the rule leaves its collider
// enabled and does not count. Asked before the damage step, this would answer false for a real
// headshot.
bool GameBullet::MadeHeadshot(const sl::RaycastHit& hit) {
  return hit.collider && hit.entity().CompareTag(kHeadTag) && !hit.collider->enabled();
}

// An agent without an animator of its own gets false; its children are not searched.
bool GameBullet::Flinch(sl::DamageHandler& struck) {
  sl::Animator* animator = nullptr;
  if (auto* agent = dynamic_cast<sl::AgentHealth*>(&struck))
    animator = agent->animator();
  else
    animator = struck.entity().GetComponentInChildren<sl::Animator>();
  return animator && animator->SetTrigger(kFlinchTrigger);
}

void GameBullet::AfterDamageStep(const sl::RaycastHit& hit) {
  if (damageMode == sl::DamageMode::kNone) return;
  sl::DamageHandler* struck = sl::DamageHandlerOf(hit.entity());
  // Tested after the damage, so the round that kills sets no flinch.
  if (struck && struck->isActiveAndEnabled() && !struck->dead()) Flinch(*struck);
}

}  // namespace game

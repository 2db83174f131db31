#pragma once
// The game's rules on the player's bullets, in the damage step of hits
// delivered by message (damage modes 2 and 3), keyed on the hit collider's
// object's tag:
// - "Head": a headshot: the level manager's headshot feedback, the head
//   collider switched off for good (later rounds pass through it), damage 100
//   whatever the bullet's own, a floating number from 500 to 999;
// - "HitBox": a floating number from 30 to 249 and a copy of `bloodfx` at the
//   hit point, with the bullet's own damage;
// - any other tag: the bullet's own damage, nothing more.
// The numbers are random and do not report the damage dealt. A bullet in
// damage mode 1 applies none of this.
//
// Once a hit's damage is dealt, in any mode but none, a struck body that still
// lives flinches: the trigger "Hit" is set on its animator (an agent's body's,
// else the first under the damage handler's object); a controller without
// that trigger ignores it. The damage is the same either way.

#include <string_view>

#include "platform/core/class_builder.h"
#include "platform/core/template_asset.h"
#include "platform/fps/bullet.h"
#include "platform/fps/damage_handler.h"

namespace game {

class GameBullet : public sl::Bullet {
  SL_COMPONENT(GameBullet, sl::Bullet)
  static constexpr std::string_view kHeadTag = "Head";
  static constexpr std::string_view kHitBoxTag = "HitBox";
  static constexpr float kHeadshotDamage = 100;
  // Floating numbers: from the first up to but excluding the second.
  static constexpr int kHitBoxNumberMin = 30, kHitBoxNumberEnd = 250;
  static constexpr int kHeadNumberMin = 500, kHeadNumberEnd = 1000;
  static constexpr const char* kFlinchTrigger = "Hit";

  sl::Template* bloodfx = nullptr;  // needed on bullets that may hit "HitBox" colliders

  // Whether the hit, its damage step done, was a headshot: a collider tagged
  // "Head" that the rule switched off.
  static bool MadeHeadshot(const sl::RaycastHit& hit);
  // Sets the flinch trigger on the body of `struck`; false when it has no
  // animator or the animator no such trigger.
  static bool Flinch(sl::DamageHandler& struck);

 protected:
  void BeforeDamageMessage(const sl::RaycastHit& hit) override;
  void AfterDamageStep(const sl::RaycastHit& hit) override;
};

}  // namespace game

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

#include <string_view>

#include "platform/core/class_builder.h"
#include "platform/core/template_asset.h"
#include "platform/fps/bullet.h"

namespace game {

class GameBullet : public sl::Bullet {
  SL_COMPONENT(GameBullet, sl::Bullet)
  static constexpr std::string_view kHeadTag = "Head";
  static constexpr std::string_view kHitBoxTag = "HitBox";
  static constexpr float kHeadshotDamage = 100;
  // Floating numbers: from the first up to but excluding the second.
  static constexpr int kHitBoxNumberMin = 30, kHitBoxNumberEnd = 250;
  static constexpr int kHeadNumberMin = 500, kHeadNumberEnd = 1000;

  sl::Template* bloodfx = nullptr;  // needed on bullets that may hit "HitBox" colliders

 protected:
  void BeforeDamageMessage(const sl::RaycastHit& hit) override;
};

}  // namespace game

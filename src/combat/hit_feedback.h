#pragma once
// The crosshair's answers to the player's shooting, on the HUD:
// - a hit marker for hitMarkerTime seconds of game time each time one of the
//   player's rounds struck something with health left (the player's roundHit
//   report): `headshotMarker` when the round made a headshot by the bullets'
//   rule (GameBullet::MadeHeadshot), else `hitMarker`, the other one hidden.
//   A round that strikes nothing with health (a wall, a miss) shows nothing;
// - a kill mark for killMarkTime seconds when a counted enemy (an agent whose
//   death counts down the level's enemies) falls to a blow the player set
//   going: one of its rounds, or the blast of a grenade it threw (the blow's
//   instigator is under the player).
// Each new one starts its time again. Nothing here changes a hit or a count.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/damage_handler.h"
#include "platform/fps/player_events.h"

namespace game {

class HitFeedback : public sl::Behaviour {
  SL_COMPONENT(HitFeedback, sl::Behaviour)
  static inline sl::Ref<HitFeedback> instance;

  // The PlayerEvents of the object tagged "Player" while unset.
  sl::Ref<sl::PlayerEvents> player;
  sl::Ref<sl::Entity> hitMarker;
  sl::Ref<sl::Entity> headshotMarker;
  sl::Ref<sl::Entity> killMark;
  float hitMarkerTime = 0.2f;  // seconds
  float killMarkTime = 0.6f;   // seconds

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void ShowHit(bool headshot);
  void ShowKill();

  // Whether `fallen` is one of the level's counted enemies.
  static bool IsCountedEnemy(const sl::DamageHandler& fallen);
  // The death listener the game installs: a kill mark on the live HUD for a
  // counted enemy the player's blow ended.
  static void NoteFall(sl::DamageHandler& fallen, const sl::DamageInfo& blow);

 private:
  void Follow();
  bool ByPlayer(const sl::DamageInfo& blow) const;
  double Now() const;

  double hit_until_ = 0;
  double kill_until_ = 0;
  sl::Ref<sl::PlayerEvents> followed_;
  sl::PlayerMessage<const sl::RaycastHit&>::Id hit_hook_ = 0;
};

}  // namespace game

#pragma once
// Makes the player's gunfire heard by agents: on the player's object (with
// its PlayerEvents), each frame in which the wielded weapon's clip has fewer
// rounds than the frame before, without a weapon change, is a shot: a
// gunshot noise at the player, the player the point of interest.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/player_events.h"
#include "platform/tactical/noise_board.h"

namespace sl {

class PlayerGunfireNoise : public Behaviour {
  SL_COMPONENT(PlayerGunfireNoise, Behaviour)
  float radius = NoiseBoard::kGunshotRadius;  // m [Limits: >= 0]

  void Awake() override;
  void Update() override;
  int shotsHeard() const { return shots_; }

 private:
  Ref<PlayerEvents> events_;
  int last_weapon_ = -1;
  int last_ammo_ = 0;
  int shots_ = 0;
};

}  // namespace sl

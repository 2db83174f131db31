#pragma once
// An agent's gun: single shots at a set rate, each off the aim line by up to
// (1 - accuracy) x maxSpread degrees. A shot is a flying bullet copied from
// the bullet template (AgentBullet) or, without one, an instant line; either
// passes through the shooting agent and hurts only the player, through the
// player's damage handler. Each shot plays the firing animation step, is
// heard by agents nearby, and ends with the gunshot hook.

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/template_asset.h"
#include "platform/fps/damage_handler.h"
#include "platform/physics/raycast_hit.h"
#include "platform/tactical/noise_board.h"

namespace sl {

class AgentAnimation;

class AgentGun : public Behaviour {
  SL_COMPONENT(AgentGun, Behaviour)
  float fireRate = 2;     // shots per second [Limits: > 0]
  float accuracy = 0.7f;  // 1: every shot flies straight at the aim point [Limits: 0 to 1]
  float maxSpread = 8;    // degrees off the aim line at accuracy 0 [Limits: 0 to 45]
  float damage = 5;       // per shot that hits the player [Limits: >= 0]
  float range = 80;       // m [Limits: > 0]
  Ref<Entity> muzzle;     // where shots leave; the gun's own object when unset
  Template* bulletTemplate = nullptr;  // unset: an instant line instead of a flying bullet
  AudioClip* bulletSound = nullptr;
  Ref<AudioSource> audioSource;                    // on the gun or a parent, found when unset
  float noiseRadius = NoiseBoard::kGunshotRadius;  // m [Limits: >= 0]
  // The agent whose colliders its shots pass through; the nearest parent with
  // an AI base when unset.
  Ref<Entity> shooter;

  void Awake() override;

  // One shot at `aim` if enabled and the rate allows it; true when it fired.
  bool TryFire(glm::vec3 aim);
  bool ready() const;
  int shotsFired() const { return shots_; }
  glm::vec3 MuzzlePosition() const;

  // The first thing a shot from `from` along `direction` meets within `range`,
  // `shooter`'s own tree passed through; hurts it when it is the player's.
  // The hit, if any.
  static std::optional<RaycastHit> Strike(glm::vec3 from, glm::vec3 direction, float range,
                                          float damage, Entity* shooter);

 protected:
  // After the shot's bullets and its firing animation step, when bulletSound
  // is set. The package plays the clip on the audio source; a game may
  // produce the sound otherwise.
  virtual void OnGunshot();

 private:
  glm::vec3 Scatter(glm::vec3 direction);

  Ref<AgentAnimation> animation_;
  double next_shot_ = -1e300;
  int shots_ = 0;
};

}  // namespace sl

#pragma once
// The first-person framework's damage handler: health, the "Damage" entry and
// the moment of death ("Die"; both in messages.h). Enemies specialise it and replace the death
// operation.
//
// The moment a hit takes a handler's health to zero, the death listeners
// (AddDeathListener) are told, once per handler, whatever its death operation
// then does: how a game counts what fell without knowing every kind of foe.
// Listeners are the process's, added by a library's Install like its classes.

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/messages.h"

namespace sl {

// What a hit carries besides its amount.
struct DamageInfo {
  float amount = 0;
  glm::vec3 point{0};      // world position of the hit
  glm::vec3 direction{0};  // direction the damage travelled
  Entity* source = nullptr;
};

class DamageHandler : public Behaviour {
  SL_COMPONENT(DamageHandler, Behaviour)
  float health = 100;  // current health; set to the maximum when created
  float maxHealth = 100;
  // Seconds between health reaching zero and the death operation; both 0
  // means at once; minDeathDelay stays at most maxDeathDelay (not checked).
  float minDeathDelay = 0;
  float maxDeathDelay = 0;
  AudioClip* deathSound = nullptr;
  Ref<AudioSource> audioSource;  // on the same object, found when created; may be absent

  // The creation step; specialisations call it first from their own.
  void Awake() override;

  // Ignored while disabled, on an inactive object, or once health is at or
  // below zero. Health never rises above the maximum.
  void Damage(float amount);
  void Damage(const DamageInfo& info) { Damage(info.amount); }

  // The death operation. The framework's own: the death sound, then the object
  // is deactivated. Specialisations replace it whole.
  virtual void Die();

  bool dead() const { return health <= 0; }

  using DeathListener = void (*)(DamageHandler& fallen);
  // Adding the same listener again changes nothing.
  static void AddDeathListener(DeathListener listener);
};

}  // namespace sl

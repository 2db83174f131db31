#pragma once
// The first-person framework's damage handler: health, the "Damage" entry and
// the moment of death ("Die"; both in messages.h). Enemies specialise it and replace the death
// operation.
//
// The moment a hit takes a handler's health to zero, the death listeners
// (AddDeathListener) are told, once per handler, with that hit's facts
// (damage_info.h), whatever its death operation then does: how a game counts
// what fell, and by whose hand, without knowing every kind of foe. Listeners
// are the process's, added by a library's Install like its classes.

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/damage_info.h"
#include "platform/fps/messages.h"

namespace sl {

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
  // below zero. Health never rises above the maximum. A bare amount (the
  // "Damage" message) takes the facts of the blow being struck, if any.
  void Damage(float amount);
  void Damage(const DamageInfo& info);

  // The death operation. The framework's own: the death sound, then the object
  // is deactivated. Specialisations replace it whole.
  virtual void Die();

  bool dead() const { return health <= 0; }

  using DeathListener = void (*)(DamageHandler& fallen, const DamageInfo& blow);
  // Adding the same listener again changes nothing.
  static void AddDeathListener(DeathListener listener);

 protected:
  // A hit that was not ignored and took health (an amount above zero), after
  // health fell and before the death listeners and the death operation.
  // Does nothing unless overridden.
  virtual void OnDamaged(const DamageInfo& /*info*/) {}
};

}  // namespace sl

#pragma once
// A blast where its object stands, set off when the object first runs (and
// again each time a pooled copy is handed out). In this order:
//
// 1. sound: the audio source (on the object, unless set) gets one of `sounds`
//    at random and a random pitch in minPitch..maxPitch; it plays at once when
//    playSoundOnCreate is set, otherwise OnSoundNotPlayedOnCreate() runs;
// 2. damage: every solid collider of hitLayers within `radius` counts at its
//    nearest point; an object (for messages) and a damage handler (its object's
//    or a parent's) each take the damage once, at their nearest collider,
//    scaled by 1 - distance / radius, by DamageMode: messages first, then
//    the damage handlers; each target's share is one blow (damage_info.h)
//    whose source is the blast and whose instigator is the blast's;
// 3. push: each rigid body with a collider within `radius` gets an impulse of
//    explosionForce, scaled the same way, away from the centre;
// 4. camera stomp: the local player within cameraStompRadius gets a ground
//    stomp of cameraStompIntensity, scaled by its distance the same way;
// 5. the listeners (AddListener) are told, in the order they were added;
// 6. the object is removed removeAfter seconds later (back to the framework's
//    pool when it came from it), unless that is 0.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/damage_mode.h"
#include "platform/physics/physics_world.h"

namespace sl {

class Explosion : public Behaviour {
  SL_COMPONENT(Explosion, Behaviour)
  float radius = 5;                                    // metres [Limits: > 0]
  float damage = 100;                                  // at the centre [Limits: >= 0]
  DamageMode damageMode = DamageMode::kDamageHandler;  // [Limits: 0..3]
  std::string damageMethodName = "Damage";
  LayerMask hitLayers = kAllLayers;
  float explosionForce = 10;       // newton seconds at the centre [Limits: >= 0]
  float cameraStompRadius = 10;    // metres [Limits: >= 0; 0 shakes no camera]
  float cameraStompIntensity = 1;  // at the centre [Limits: >= 0]
  Ref<AudioSource> audioSource;    // the one on this object when unset
  std::vector<AudioClip*> sounds;  // one picked at random; none keeps the source's clip
  float minPitch = 1;              // [Limits: 0 <= minPitch <= maxPitch]
  float maxPitch = 1;
  bool playSoundOnCreate = true;
  float removeAfter = 0;  // seconds of game time [Limits: >= 0; 0 keeps the object]

  void Awake() override;
  void Start() override;
  void OnEnable() override;

  // The blast, now, where the object stands.
  void Explode();
  int timesExploded() const { return exploded_; }
  // 1 at the centre down to 0 at `reach`; 0 beyond it or for a reach of 0.
  static float Falloff(float distance, float reach);

  // Who set the blast going (the weapon that threw its grenade), as an
  // Instigation said when the blast was made or handed out again; null when
  // none did.
  Entity* instigator() const { return instigator_.get(); }

  // While one lives, the explosions made (or handed out again by the pool)
  // take `who` as their instigator. They nest.
  class Instigation {
   public:
    explicit Instigation(Entity* who) : who_(who), outer_(current_) { current_ = this; }
    ~Instigation() { current_ = outer_; }
    Instigation(const Instigation&) = delete;
    Instigation& operator=(const Instigation&) = delete;
    static Entity* Current() { return current_ ? current_->who_ : nullptr; }

   private:
    Entity* who_;
    Instigation* outer_;
    static inline Instigation* current_ = nullptr;
  };

  // Told of each blast as it goes off: how a package the framework does not
  // know reacts to blasts (agents hear them). The process's, like the
  // installed classes: a library's Install adds its listener; adding one
  // again changes nothing.
  using Listener = void (*)(Explosion& blast);
  static void AddListener(Listener listener);

 protected:
  // An explosion whose sound does not play on creation: its source's clip and
  // pitch are set by now. Does nothing unless overridden.
  virtual void OnSoundNotPlayedOnCreate() {}

 private:
  void Sound();
  void DamageAndPush(glm::vec3 centre);
  void StompCamera(glm::vec3 centre) const;

  int exploded_ = 0;
  bool started_ = false;
  Ref<Entity> instigator_;
};

}  // namespace sl

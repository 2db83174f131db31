#pragma once
// A thrown grenade's fuse: `fuseTime` seconds of game time after the object
// first runs (or after a pooled copy is handed out again), a copy of the
// explosion template goes off where the grenade lies and the grenade is
// removed through the framework's destroy utility. Its flight is its rigid
// body's; the weapon that throws it gives the velocity and is the blast's
// instigator (Explosion::instigator).

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/sequence.h"
#include "platform/core/template_asset.h"

namespace sl {

class Grenade : public Behaviour {
  SL_COMPONENT(Grenade, Behaviour)
  float fuseTime = 3;             // seconds [Limits: >= 0]
  Template* explosion = nullptr;  // may be unset: the grenade only vanishes
  // The weapon that threw it, set as it is thrown; may be unset.
  Ref<Entity> thrower;

  void Start() override;
  void OnEnable() override;

  // At once, as if the fuse had burnt down.
  void Detonate();

 private:
  Sequence Fuse();
  void Blast();

  bool started_ = false;
  SequenceHandle fuse_;
};

}  // namespace sl

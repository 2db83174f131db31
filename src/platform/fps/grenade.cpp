#include "platform/fps/grenade.h"

#include "platform/core/entity.h"
#include "platform/fps/explosion.h"
#include "platform/fps/object_pool.h"
#include "platform/fps/shot_effects.h"

namespace sl {

SL_DEFINE_COMPONENT(Grenade, Behaviour) {
  b.Field("fuseTime", &Grenade::fuseTime);
  b.Field("explosion", &Grenade::explosion);
  b.Operation("Detonate", &Grenade::Detonate);
}

void Grenade::Start() {
  started_ = true;
  fuse_ = StartSequence(Fuse());
  shot_effects::Thrown(*this);
}

void Grenade::OnEnable() {
  // A copy handed out again by the pool runs no first run: the fuse is lit here.
  if (!started_) return;
  fuse_ = StartSequence(Fuse());
  shot_effects::Thrown(*this);
}

Sequence Grenade::Fuse() {
  co_await WaitSeconds{fuseTime};
  Blast();
}

void Grenade::Detonate() {
  StopSequence(fuse_);
  Blast();
}

void Grenade::Blast() {
  const Explosion::Instigation by(thrower.get());
  if (explosion)
    FrameworkUtility::Instantiate(explosion->root(), transform().position(), glm::quat(1, 0, 0, 0));
  FrameworkUtility::Destroy(entity());
}

}  // namespace sl

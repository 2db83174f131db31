/*
 * Start fixes a deadline and Update polls it: started at 12 with a lifeTime of 3, the entity goes
 * on the first frame at 15 or later.
 */
#include "mission/self_destruct.h"

#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(SelfDestruct, sl::Behaviour) {
  b.Field("lifeTime", &SelfDestruct::lifeTime);
  b.Field("dieTime", &SelfDestruct::dieTime);
  b.Field("obj", &SelfDestruct::obj);
}

void SelfDestruct::Start() {
  dieTime = sl::Engine::Get().time().time + lifeTime;
}

void SelfDestruct::Update() {
  if (sl::Engine::Get().time().time < dieTime) return;
  if (obj) obj->SetActive(false);
  sl::Engine::Get().Destroy(entity());
}

}  // namespace game

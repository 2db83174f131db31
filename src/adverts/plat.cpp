/*
 * Takes its own object at start and deactivates it unless the platform is OPPO.
 */
#include "adverts/plat.h"

#include "adverts/ad_empty.h"
#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(plat, sl::Behaviour) {
  b.Field("obj", &plat::obj);
}

void plat::Start() {
  obj = sl::Ref<sl::Entity>(&entity());
  // Until a bridge has read the platform this is VIVO, which hides the object.
  if (AdEmpty::CurrentPlatform() == platformName::OPPO) return;
  obj->SetActive(false);
  sl::Engine::Get().log().Write("成功设置");
}

}  // namespace game

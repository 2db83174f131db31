/*
 * Keeps one reference to the registered HUD component and casts it across to the throw interface
 * on each request.
 */
#include "mission/grenade_throw_hud.h"

namespace game {
namespace {
sl::Ref<sl::Behaviour>& Registered() {
  static sl::Ref<sl::Behaviour> hud;
  return hud;
}
}  // namespace

GrenadeThrowHud* GrenadeThrowHud::Current() {
  return dynamic_cast<GrenadeThrowHud*>(Registered().get());
}

void GrenadeThrowHud::Register(sl::Behaviour& self) {
  Registered() = sl::Ref<sl::Behaviour>(&self);
}

}  // namespace game

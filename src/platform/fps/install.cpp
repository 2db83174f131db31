/*
 * Registers the first-person framework with an Installer. Behind a guard by name it installs the
 * libraries the framework builds on, declares its one asset kind and its component classes, and
 * last connects explosions and the effect pool to the functions in shot_effects.
 */
#include "platform/fps/install.h"

#include "platform/animation/install.h"
#include "platform/audio/install.h"
#include "platform/core/install.h"
#include "platform/fps/bullet.h"
#include "platform/fps/crosshair.h"
#include "platform/fps/damage_handler.h"
#include "platform/fps/damage_indicator.h"
#include "platform/fps/explosion.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/grenade.h"
#include "platform/fps/hit_zone.h"
#include "platform/fps/inventory.h"
#include "platform/fps/inventory_item_type.h"
#include "platform/fps/mobile_hud.h"
#include "platform/fps/object_pool.h"
#include "platform/fps/pain_overlay.h"
#include "platform/fps/shot_effects.h"
#include "platform/fps/player_crouch.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_events.h"
#include "platform/fps/player_input.h"
#include "platform/fps/surface_type.h"
#include "platform/fps/touch_look.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_set.h"
#include "platform/fps/weapon_switcher.h"
#include "platform/fps/weapon_view_model.h"
#include "platform/input/install.h"
#include "platform/physics/install.h"
#include "platform/render/effect_pool.h"
#include "platform/render/install.h"
#include "platform/ui/install.h"

namespace sl::fps {

void Install(Installer& in) {
  // When Begin answers false nothing below runs, so such a call does not add the explosion
  // listener a second time.
  if (!in.Begin("sl_fps")) return;
  core::Install(in);
  input::Install(in);
  ui::Install(in);
  render::Install(in);
  audio::Install(in);
  animation::Install(in);
  // An asset kind and not a component: Declare makes the named item type that scenes and code then
  // share.
  in.AssetKind<InventoryItemType>(&InventoryItemType::Declare);
  physics::Install(in);
  // The list is written out by hand, so a new component of the framework needs its own line here.
  // PlayerDamageHandler comes after DamageHandler, the class it derives from.
  in.Class<DamageHandler>();
  in.Class<DamageIndicator>();
  in.Class<FirstPersonCamera>();
  in.Class<HitZone>();
  in.Class<Inventory>();
  in.Class<MobileHud>();
  in.Class<ObjectPool>();
  in.Class<PainOverlay>();
  in.Class<PlayerCrouch>();
  in.Class<PlayerDamageHandler>();
  in.Class<PlayerEvents>();
  in.Class<PlayerInput>();
  in.Class<SurfaceType>();
  in.Class<TouchLook>();
  in.Class<Weapon>();
  in.Class<WeaponSet>();
  in.Class<WeaponSwitcher>();
  in.Class<WeaponViewModel>();
  in.Class<Bullet>();
  in.Class<Explosion>();
  in.Class<Grenade>();
  in.Class<Crosshair>();
  // How its shots, hits and blasts look (shot_effects.h).
  Explosion::AddListener(&shot_effects::Blast);
  // Like the listener above, this is set on the class itself and not through the installer, so it
  // is not tied to one Installer object.
  EffectPool::SetNodeLocator(&shot_effects::LocateModelNode);
}

}  // namespace sl::fps

/*
 * Registers the combat component classes with the installer, after the platform and game modules
 * they build on, and hooks the kill mark into the framework's death reports. The order is
 * dependencies, then classes, then the listener, all behind one guard at the top. A new combat
 * component needs its own Class line here beside the others.
 */
#include "combat/install.h"

#include "audio/install.h"
#include "combat/ammunition_crate.h"
#include "combat/assign_weapon_handler_script.h"
#include "combat/cfx_blood_particle_destroyer.h"
#include "combat/cross_hair_handler.h"
#include "combat/face_camera_late.h"
#include "combat/game_bullet.h"
#include "combat/game_crosshair.h"
#include "combat/game_explosion.h"
#include "combat/game_weapon_switcher.h"
#include "combat/gatling_reloading_effect.h"
#include "combat/granade_controller.h"
#include "combat/greanade_launcher_reload_effect.h"
#include "combat/grenade_destroyer.h"
#include "combat/grenade_destroyer_.h"
#include "combat/grenade_sound_handler.h"
#include "combat/hit_feedback.h"
#include "combat/machine_gun_reloading_effect.h"
#include "combat/shoot_script.h"
#include "combat/sniper_script.h"
#include "combat/swtiching_weapons_script.h"
#include "combat/to_get_active_weapon_status.h"
#include "combat/tracer_script.h"
#include "combat/weapon_readout.h"
#include "enemies/install.h"
#include "mission/install.h"
#include "platform/audio/install.h"
#include "platform/core/install.h"
#include "platform/fps/install.h"
#include "platform/input/install.h"
#include "platform/physics/install.h"
#include "platform/render/install.h"
#include "platform/store/install.h"
#include "platform/ui/install.h"
#include "profile/install.h"

namespace game::combat {

using sl::Installer;

void Install(Installer& in) {
  // When Begin declines, the whole function is skipped, the death listener included, so that call
  // adds no further listener and a single kill is not reported through it again.
  if (!in.Begin("game_combat")) return;
  sl::core::Install(in);
  sl::audio::Install(in);
  sl::render::Install(in);
  sl::input::Install(in);
  sl::physics::Install(in);
  // GameBullet, GameCrosshair, GameExplosion and GameWeaponSwitcher derive from framework classes,
  // so this has to stay ahead of their registration below.
  sl::fps::Install(in);
  sl::ui::Install(in);
  sl::store::Install(in);
  profile::Install(in);
  mission::Install(in);
  // Inside this namespace the bare name means the game's own audio module; the platform's is the
  // one written with sl:: above. The two are separate installs and both are needed.
  audio::Install(in);
  enemies::Install(in);
  in.Class<AssignWeaponHandlerScript>();
  in.Class<cfxBloodParticleDestroyer>();
  in.Class<FaceCamera_Late>();
  in.Class<GameWeaponSwitcher>();
  in.Class<GatlingReloadingEffect>();
  in.Class<GreanadeLauncherReloadEffect>();
  in.Class<MachineGunReloadingEffect>();
  in.Class<ShootScript>();
  in.Class<SwtichingWeaponsScript>();
  in.Class<ToGetActiveWeaponStatus>();
  in.Class<TracerScript>();
  in.Class<WeaponReadout>();
  in.Class<GameBullet>();
  in.Class<GameExplosion>();
  in.Class<GameCrosshair>();
  in.Class<SniperScript>();
  in.Class<CrossHairHandler>();
  in.Class<GranadeController>();
  in.Class<GrenadeDestroyer>();
  in.Class<GrenadeDestroyer_>();
  in.Class<GrenadeSoundHandler>();
  in.Class<AmmunitionCrate>();
  // The listener added next is a static function, so it is tied to no particular HUD: it looks up
  // the live HitFeedback at each death, and can be added here before any level or HUD exists.
  in.Class<HitFeedback>();
  // The kill mark of a counted enemy the player ends.
  sl::DamageHandler::AddDeathListener(&HitFeedback::NoteFall);
}

}  // namespace game::combat

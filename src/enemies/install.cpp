/*
 * Registers the game's enemy components with the installer. Install first claims the name
 * game_enemies, then runs the installers of the engine libraries and of the game's mission and
 * audio parts, and lastly adds the component classes. A new enemy component needs its own line in
 * that last group to be registered here.
 */
#include "platform/tactical/install.h"
#include "audio/install.h"
#include "enemies/boss_ai_script.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_bullet_ai_destroyer.h"
#include "enemies/enemy_controller.h"
#include "enemies/enemy_generator.h"
#include "enemies/enemy_gun.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_manager.h"
#include "enemies/health_bar_updater.h"
#include "enemies/heath_bar_controler.h"
#include "enemies/install.h"
#include "enemies/level_enemy_spawning_detector.h"
#include "enemies/robotic_boss_wrapper.h"
#include "enemies/squad_member_setter.h"
#include "mission/install.h"
#include "platform/render/install.h"

#include "enemies/floating_text.h"
#include "enemies/floating_text_controller.h"
#include "enemies/soldier.h"
#include "platform/animation/install.h"
#include "platform/audio/install.h"
#include "platform/core/install.h"
#include "platform/fps/install.h"
#include "platform/navigation/install.h"
#include "platform/physics/install.h"
#include "platform/ui/install.h"

namespace game::enemies {

using sl::Installer;

void Install(Installer& in) {
  // When Begin refuses the name, nothing below runs, neither the libraries nor the classes.
  if (!in.Begin("game_enemies")) return;
  sl::core::Install(in);
  sl::fps::Install(in);
  sl::audio::Install(in);
  sl::animation::Install(in);
  sl::physics::Install(in);
  sl::navigation::Install(in);
  sl::ui::Install(in);
  sl::tactical::Install(in);
  sl::render::Install(in);
  // Without the sl prefix these two are the game's own installers; the audio one is distinct from
  // sl::audio above.
  mission::Install(in);
  audio::Install(in);
  // Added after the libraries, since these classes extend theirs: EnemyAI builds on sl::AgentAI,
  // EnemyHealth on sl::AgentHealth.
  in.Class<Soldier>();
  in.Class<BossAIScript>();
  in.Class<EnemyAI>();
  in.Class<EnemyBulletAIDestroyer>();
  in.Class<EnemyController>();
  in.Class<EnemyGenerator>();
  in.Class<EnemyGun>();
  in.Class<EnemyHealth>();
  in.Class<EnemyManager>();
  in.Class<HealthBarUpdater>();
  in.Class<HeathBarControler>();
  in.Class<LevelEnemySpawningDetector>();
  in.Class<RoboticBossWrapper>();
  in.Class<SquadMemberSetter>();
  in.Class<FloatingTextController>();
  in.Class<FloatingText>();
}

}  // namespace game::enemies

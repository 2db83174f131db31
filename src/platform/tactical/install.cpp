/*
 * Registers the tactical package with an installer: first the packages it builds on, then its
 * component classes, then the two shared registries. The work is guarded by Begin, and nothing is
 * registered when that returns false.
 */
#include "platform/tactical/install.h"

#include "platform/animation/install.h"
#include "platform/audio/install.h"
#include "platform/core/install.h"
#include "platform/fps/install.h"
#include "platform/navigation/install.h"
#include "platform/physics/install.h"
#include "platform/tactical/agent_ai.h"
#include "platform/tactical/agent_aim.h"
#include "platform/tactical/agent_animation.h"
#include "platform/tactical/agent_bullet.h"
#include "platform/tactical/agent_gun.h"
#include "platform/tactical/agent_health.h"
#include "platform/tactical/agent_perception.h"
#include "platform/tactical/cover_point.h"
#include "platform/tactical/hit_box.h"
#include "platform/tactical/noise_board.h"
#include "platform/tactical/patrol_route.h"
#include "platform/tactical/player_gunfire_noise.h"
#include "platform/tactical/squad_captain.h"
#include "platform/tactical/squad_follower.h"
#include "platform/tactical/tactical_map.h"

namespace sl::tactical {

void Install(Installer& in) {
  if (!in.Begin("sl_tactical")) return;
  // The packages underneath go in before the classes that use them; PlayerGunfireNoise, for one,
  // reads the first-person framework's PlayerEvents, and sight and cover tests cast through
  // physics.
  core::Install(in);
  fps::Install(in);
  navigation::Install(in);
  physics::Install(in);
  animation::Install(in);
  audio::Install(in);
  // Component classes are listed one by one, so a new component in this package needs a line of
  // its own here.
  in.Class<AgentAI>();
  in.Class<AgentAim>();
  in.Class<AgentAnimation>();
  in.Class<AgentBullet>();
  in.Class<AgentGun>();
  in.Class<AgentHealth>();
  in.Class<AgentPerception>();
  in.Class<CoverPoint>();
  in.Class<HitBox>();
  in.Class<PatrolRoute>();
  in.Class<PlayerGunfireNoise>();
  in.Class<SquadCaptain>();
  in.Class<SquadFollower>();
  // Registries the agents reach through the engine; they run nothing per frame.
  in.Module<NoiseBoard>(FrameStage::kNavigation);
  in.Module<TacticalMap>(FrameStage::kNavigation);
}

}  // namespace sl::tactical

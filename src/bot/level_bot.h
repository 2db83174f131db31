#pragma once
// The bot that plays an open level as a person would. Before each frame it
// looks at the level (LevelSight), chooses what to do next, and acts through
// the paths a player's actions take: the walk stick and the HUD's flags of
// the input component (as the HUD sets them), the look area's drag, and
// presses of the HUD's controls with its finger (BotHand): the fire button
// in tap-to-fire (automatic fire shoots by itself while the crosshair tracks
// an enemy), reload, the weapon slots, the grenade, zoom, a bomb place's plant
// button held until planted, a detonation button. It walks the navigation
// mesh's paths (queried, never changed) to what it wants next: an enemy it
// cannot see, a zone that wakes a group when enemies are still to kill, a bomb
// place, the detonation place, the key, the open door's zone (where it stands
// until the door opens), the waypoint the HUD's arrow points at, the
// destination; and an ammunition crate when the weapons it carries are on
// their last clips. After each frame it counts what happened for its report.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "bot/autoplay_report.h"
#include "bot/bot_hand.h"
#include "bot/bot_skill.h"
#include "bot/hud_controls.h"
#include "bot/level_sight.h"

namespace sl {
class Engine;
class Control;
}  // namespace sl

namespace game {
class AmmunitionCrate;
}  // namespace game

namespace bot {

class LevelBot {
 public:
  // `limit`: simulated seconds the bot plays before it reports that time ran
  // out. A human skill draws its chances from the engine's seed.
  LevelBot(sl::Engine& engine, double limit, Skill skill = Skill::kPerfect);

  // Looks and acts; false once the play has ended (see report()).
  bool BeforeFrame();
  // Counts what the frame did: shots, hits, health; ends the play when the
  // mission is complete, the player died or time ran out.
  void AfterFrame();
  bool done() const { return done_; }
  const AutoplayReport& report() const { return report_; }
  Skill skill() const { return skill_; }
  // Game time an enemy first stood in the bot's line of sight, whether or
  // not it noticed it; unset while none has.
  std::optional<double> firstSight() const { return first_sight_; }

 private:
  struct Goal {
    glm::vec3 position{0};
    bool stand = false;  // stay once there (a door's zone)
  };

  void Rescan();
  void UpdateVisibility();
  const SeenEnemy* ChooseTarget() const;
  std::optional<Goal> ChooseGoal() const;
  void Fight(const SeenEnemy& enemy, bool visible);
  // The crate to walk to: the weapon in hand and the slots' weapons each on
  // its last clip while enemies remain; null when none is due or none lies
  // in the level.
  const game::AmmunitionCrate* CrateToFetch() const;
  // Walks to the crate, firing on the way at a foe in sight within reach.
  void FetchCrate(const game::AmmunitionCrate& crate, const SeenEnemy* target, bool visible);
  void WalkTo(glm::vec3 goal, bool look_along);
  void StopWalking();
  void SetStick(glm::vec3 world_direction);
  // Turns the view towards a world point, at most the bot's turn speed.
  void Aim(glm::vec3 point, float lift_degrees = 0);
  void LookAlong(glm::vec3 direction);
  float AimError(glm::vec3 point) const;  // degrees between the view and the point
  bool Visible(const SeenEnemy& enemy) const;
  // Reload, another weapon, the scope. True while a press of the HUD's is due
  // for it (the fire button is let go for it meanwhile).
  bool HandleWeapon(bool target_visible, float target_distance);
  void PressFire(bool fire);
  bool PlantOrDetonate();
  bool Tap(sl::Control* control);
  void ReleaseUnless(const sl::Control* keep);
  double Now() const;
  // The human's: whether the foe is noticed, and past its reaction time.
  bool Noticed(const SeenEnemy& enemy, bool in_sight);
  bool Ready(const SeenEnemy& enemy) const;
  // Where the human aims at the foe: its aim point off by the aim error.
  glm::vec3 AimAt(const SeenEnemy& enemy);
  double Uniform();  // in [0, 1)
  double Normal();

  sl::Engine& engine_;
  double limit_;
  Skill skill_;
  float turn_speed_;
  BotHand hand_;
  HudControls controls_;
  LevelSight sight_;
  AutoplayReport report_;
  bool done_ = false;
  bool started_ = false;
  double start_time_ = 0;
  std::uint64_t frames_ = 0;
  double next_scan_ = 0;
  double next_visibility_ = 0;
  std::vector<char> visible_;  // per sight_.enemies entry

  // Walking.
  std::vector<glm::vec3> path_;
  std::size_t corner_ = 0;
  glm::vec3 path_goal_{1e9f};
  double next_plan_ = 0;
  glm::vec3 progress_at_{0};
  double progress_time_ = 0;
  double unstick_until_ = 0;
  float unstick_side_ = 1;

  // Hands.
  double fire_pressed_at_ = 0;
  int fire_ammo_at_press_ = 0;
  double next_button_ = 0;  // one HUD press at a time, a little apart
  double grenade_until_ = 0;
  glm::vec3 grenade_at_{0};
  double next_grenade_ = 0;
  double next_switch_ = 0;
  int switch_turn_ = 0;
  double fetching_since_ = -1;    // game time the walk to a crate began; -1 none
  bool crates_given_up_ = false;  // a walk to one took too long: none is reachable

  // Counting.
  struct Watched {
    sl::Ref<sl::DamageHandler> health;
    float last = 0;
  };
  std::vector<Watched> watched_;
  std::string last_weapon_;
  int last_ammo_ = 0;
  bool was_dead_ = false;
  std::optional<double> first_sight_;

  // The human's attention, per enemy (its health handler).
  struct Attention {
    bool noticed = false;
    bool in_sight = false;
    double lost_at = -1e9;  // when it last left the line of sight
    double ready_at = 1e9;  // when the reaction time after sighting it ends
  };
  std::map<const sl::DamageHandler*, Attention> attention_;
  float last_body_health_ = -1;
  std::mt19937_64 random_;
  // The aim error: a direction drawn now and then, scaled each frame.
  double next_error_ = 0;
  float error_yaw_ = 0, error_pitch_ = 0;  // standard normal draws
  const sl::DamageHandler* tracked_ = nullptr;
  glm::vec3 tracked_at_{0};
  float tracked_sweep_ = 0;  // degrees a second the target crosses the view
};

}  // namespace bot

#include "bot/level_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "combat/ammunition_crate.h"
#include "combat/game_crosshair.h"
#include "combat/granade_controller.h"
#include "combat/swtiching_weapons_script.h"
#include "enemies/level_enemy_spawning_detector.h"
#include "mission/game_player_input.h"
#include "mission/level_manager_script.h"
#include "mission/level_placement_manager.h"
#include "objectives/bomb_adjuster.h"
#include "objectives/bomb_trigger_script.h"
#include "objectives/door_opening_script.h"
#include "objectives/key_collection_script.h"
#include "objectives/navigation_manager.h"
#include "platform/core/engine.h"
#include "platform/fps/damage_handler.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_events.h"
#include "platform/fps/touch_look.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_set.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/control.h"

namespace bot {
namespace {

constexpr float kDegrees = 57.29578f;
constexpr double kScanEvery = 0.75;        // seconds of game time between looks over the scene
constexpr double kVisibilityEvery = 0.25;  // between sight lines to every enemy
constexpr double kPlanEvery = 0.5;         // between path queries to one goal
constexpr double kButtonGap = 0.15;        // between two HUD presses
constexpr float kTurnSpeed = 540;          // degrees a second the view turns at most
constexpr float kCornerReached = 0.35f;    // metres: a path corner this close is passed
constexpr float kGoalReached = 0.3f;       // metres from a goal to stand on it
constexpr float kEngageDistance = 35;      // metres within which the bot stands and shoots
constexpr float kZoomDistance = 28;        // metres beyond which it looks through the scope
constexpr float kUnzoomDistance = 20;
constexpr float kGrenadeMin = 7, kGrenadeMax = 22;  // metres a throw is worth it
constexpr double kGrenadeGap = 12;                  // seconds between throws (the button refills)
constexpr double kThrowHold = 0.7;                  // seconds the lob is held after the press
constexpr double kGrenadeFuse = 4;  // seconds after the lob its blast may still come
constexpr float kGravity = 9.81f;
// The human skill's. Seconds from sighting a foe to the first shot at it,
// drawn evenly between the two; after a foe was out of sight this long, it is
// sighted anew.
constexpr double kReactionMin = 0.35, kReactionMax = 0.5;
constexpr double kForgetAfter = 1.0;
constexpr float kHumanTurnSpeed = 180;  // degrees a second
constexpr float kViewHalfAngle = 45;    // of the 90-degree view a foe is noticed in
constexpr float kHearing = 6;           // metres: a foe this near is noticed anywhere
// The aim error's spread, in degrees: a steady hand's, and what each metre
// of distance and each degree a second of the target's sweep across the view
// add to it. Its direction is drawn anew every 0.4 to 0.7 s; up and down it
// is smaller than sideways.
constexpr float kErrorBase = 0.3f, kErrorPerMetre = 0.035f, kErrorPerSweep = 0.1f;
constexpr float kErrorUpright = 0.6f;
constexpr double kErrorHoldMin = 0.4, kErrorHoldMax = 0.7;

// Seconds the bot walks to a crate before it gives up on crates for the level
// (one it cannot reach).
constexpr double kCrateWalkLimit = 40;

constexpr float kMinEngageDistance = 3;   // metres: no closer than this to fire
constexpr float kSpreadHalfWidth = 0.6f;  // metres off the aim a round still finds a body

// How close the bot comes to fire a weapon: within its range, and for a
// weapon that scatters its rounds, where most of them still land on a body.
float EngageDistance(const sl::Weapon& weapon) {
  float reach = std::min(kEngageDistance, weapon.range * 0.9f);
  if (weapon.spread > 0)
    reach = std::min(
        reach, std::max(kMinEngageDistance, kSpreadHalfWidth / std::tan(weapon.spread / kDegrees)));
  return reach;
}

float Heading(glm::vec3 v) {
  return std::atan2(v.x, v.z) * kDegrees;
}
float Pitch(glm::vec3 v) {  // down positive, as the view's
  return std::atan2(-v.y, std::sqrt(v.x * v.x + v.z * v.z)) * kDegrees;
}
float Wrap(float degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees < -180) degrees += 360;
  return degrees;
}
glm::vec3 Flat(glm::vec3 v) {
  return {v.x, 0, v.z};
}
float FlatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(Flat(a - b));
}

template <class T>
T* Nearest(const std::vector<sl::Ref<T>>& list, glm::vec3 from, bool (*usable)(const T&)) {
  T* best = nullptr;
  float best_d = std::numeric_limits<float>::max();
  for (const sl::Ref<T>& r : list) {
    if (!r || !r->entity().activeInHierarchy() || !usable(*r)) continue;
    const float d = FlatDistance(r->transform().position(), from);
    if (d < best_d) best_d = d, best = r.get();
  }
  return best;
}

bool AnyZone(const game::LevelEnemySpawningDetector& z) {
  return !z.enemies || !z.enemies->activeInHierarchy();
}
bool AnyPlace(const game::BombAdjuster&) {
  return true;
}
bool AnyDetonation(const game::BombTriggerScript&) {
  return true;
}
bool AnyKey(const game::KeyCollectionScript&) {
  return true;
}
bool AnyCrate(const game::AmmunitionCrate&) {
  return true;
}
bool OpenDoor(const game::DoorOpeningScript& d) {
  return d.allEnemyDie && !d.progressionDone;
}

}  // namespace

LevelBot::LevelBot(sl::Engine& engine, double limit, Skill skill)
    : engine_(engine),
      limit_(limit),
      skill_(skill),
      turn_speed_(skill == Skill::kHuman ? kHumanTurnSpeed : kTurnSpeed),
      hand_(engine),
      // Its own generator, so that the game's draws are the same as the
      // perfect bot's would be for as long as the play is.
      random_(engine.random().seed() * 0x9E3779B97F4A7C15ull + 0x5EEDull) {}

double LevelBot::Uniform() {
  return static_cast<double>(random_() >> 11) * (1.0 / 9007199254740992.0);
}

double LevelBot::Normal() {
  const double u = 1.0 - Uniform();  // (0, 1]
  const double v = Uniform();
  return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
}

bool LevelBot::Noticed(const SeenEnemy& enemy, bool in_sight) {
  Attention& a = attention_[enemy.health.get()];
  if (!in_sight) {
    if (a.in_sight) a.lost_at = Now();
    a.in_sight = false;
    return false;
  }
  if (!a.noticed) {
    const glm::vec3 to = Flat(enemy.AimPoint() - sight_.Eye());
    const float off = std::abs(Wrap(Heading(to) - Heading(sight_.Ahead())));
    const bool hurt = last_body_health_ >= 0 && sight_.Health() < last_body_health_;
    a.noticed = off <= kViewHalfAngle || glm::length(to) < kHearing || hurt;
    if (!a.noticed) return false;
  }
  if (!a.in_sight) {
    a.in_sight = true;
    if (Now() - a.lost_at > kForgetAfter)
      a.ready_at = Now() + kReactionMin + (kReactionMax - kReactionMin) * Uniform();
  }
  return true;
}

bool LevelBot::Ready(const SeenEnemy& enemy) const {
  if (skill_ == Skill::kPerfect) return true;
  const auto found = attention_.find(enemy.health.get());
  return found != attention_.end() && found->second.noticed && Now() >= found->second.ready_at;
}

glm::vec3 LevelBot::AimAt(const SeenEnemy& enemy) {
  const glm::vec3 point = enemy.AimPoint();
  if (skill_ == Skill::kPerfect) return point;
  const glm::vec3 eye = sight_.Eye();
  const glm::vec3 to = point - eye;
  const float distance = glm::length(to);
  if (distance < 1e-3f) return point;
  // How fast the target crosses the view, smoothed over a few tenths of a second.
  const float dt = std::max(1e-3f, static_cast<float>(engine_.time().deltaTime));
  if (tracked_ != enemy.health.get()) {
    tracked_ = enemy.health.get();
    tracked_sweep_ = 0;
  } else {
    const glm::vec3 ray = to / distance;
    const glm::vec3 moved = point - tracked_at_;
    const glm::vec3 across = moved - ray * glm::dot(moved, ray);
    const float sweep = glm::length(across) / distance * kDegrees / dt;
    tracked_sweep_ += (sweep - tracked_sweep_) * std::min(1.0f, dt / 0.3f);
  }
  tracked_at_ = point;
  if (Now() >= next_error_) {
    next_error_ = Now() + kErrorHoldMin + (kErrorHoldMax - kErrorHoldMin) * Uniform();
    error_yaw_ = static_cast<float>(Normal());
    error_pitch_ = static_cast<float>(Normal());
  }
  const float spread = kErrorBase + kErrorPerMetre * distance + kErrorPerSweep * tracked_sweep_;
  const float heading = (Heading(to) + error_yaw_ * spread) / kDegrees;
  const float pitch = (Pitch(to) + error_pitch_ * spread * kErrorUpright) / kDegrees;
  const glm::vec3 off(std::cos(pitch) * std::sin(heading), -std::sin(pitch),
                      std::cos(pitch) * std::cos(heading));
  return eye + off * distance;
}

double LevelBot::Now() const {
  return engine_.time().time;
}

void LevelBot::Rescan() {
  sight_.Scan(engine_);
  controls_.Scan(engine_);
  visible_.assign(sight_.enemies.size(), 0);
  next_visibility_ = 0;
  for (const SeenEnemy& e : sight_.enemies) {
    const bool known = std::any_of(watched_.begin(), watched_.end(), [&](const Watched& w) {
      return w.health.get() == e.health.get();
    });
    if (!known) watched_.push_back({e.health, e.health->health});
  }
}

bool LevelBot::Visible(const SeenEnemy& enemy) const {
  if (!enemy.Alive()) return false;
  const glm::vec3 eye = sight_.Eye();
  const glm::vec3 to = enemy.AimPoint() - eye;
  const float distance = glm::length(to);
  if (distance < 1e-3f) return true;
  const std::optional<sl::RaycastHit> hit =
      sl::PhysicsWorld::Of(engine_).Raycast(eye, to / distance, distance + 0.5f);
  return hit && enemy.Owns(hit->entity());
}

void LevelBot::UpdateVisibility() {
  if (Now() < next_visibility_) return;
  next_visibility_ = Now() + kVisibilityEvery;
  for (std::size_t i = 0; i < sight_.enemies.size(); ++i) {
    const bool in_sight = Visible(sight_.enemies[i]);
    if (in_sight && !first_sight_) first_sight_ = Now();
    if (skill_ == Skill::kHuman) {
      visible_[i] = Noticed(sight_.enemies[i], in_sight) ? 1 : 0;
    } else {
      visible_[i] = in_sight ? 1 : 0;
    }
  }
  if (skill_ == Skill::kHuman) last_body_health_ = sight_.Health();
}

const SeenEnemy* LevelBot::ChooseTarget() const {
  const glm::vec3 at = sight_.PlayerPosition();
  const SeenEnemy* best = nullptr;
  float best_score = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < sight_.enemies.size(); ++i) {
    const SeenEnemy& e = sight_.enemies[i];
    if (!e.Alive()) continue;
    // One in sight comes first, the nearest of them; then the nearest unseen.
    const float score = glm::length(e.Feet() - at) + (visible_[i] ? 0 : 1000);
    if (score < best_score) best_score = score, best = &e;
  }
  return best;
}

std::optional<LevelBot::Goal> LevelBot::ChooseGoal() const {
  const glm::vec3 at = sight_.PlayerPosition();
  const int enemies_left = sight_.placement ? sight_.placement->remainingEnemy : 0;
  if (enemies_left > 0)
    if (auto* zone = Nearest(sight_.zones, at, AnyZone))
      return Goal{zone->transform().position(), false};
  if (auto* place = Nearest(sight_.bombPlaces, at, AnyPlace))
    return Goal{place->transform().position(), true};
  if (auto* detonation = Nearest(sight_.detonations, at, AnyDetonation))
    return Goal{detonation->transform().position(), true};
  if (auto* key = Nearest(sight_.keys, at, AnyKey)) return Goal{key->transform().position(), false};
  if (auto* door = Nearest(sight_.doors, at, OpenDoor))
    return Goal{door->transform().position(), true};
  if (const game::NavigationManager* nav = sight_.navigation.get();
      nav && nav->isActiveAndEnabled()) {
    const int i = nav->passTargerts;
    if (i >= 0 && i < static_cast<int>(nav->targets.size()) && nav->targets[i] &&
        nav->targets[i]->activeInHierarchy())
      return Goal{nav->targets[i]->transform().position(), false};
    if (nav->distPoint >= 0 && nav->distPoint < static_cast<int>(nav->destinationPoint.size()) &&
        nav->destinationPoint[nav->distPoint])
      return Goal{nav->destinationPoint[nav->distPoint]->transform().position(), true};
  }
  return std::nullopt;
}

void LevelBot::SetStick(glm::vec3 direction) {
  direction = Flat(direction);
  const float length = glm::length(direction);
  if (length < 1e-4f) return StopWalking();
  direction /= length;
  glm::vec3 ahead = Flat(sight_.Ahead());
  if (glm::length(ahead) < 1e-4f) ahead = {0, 0, 1};
  ahead = glm::normalize(ahead);
  const glm::vec3 right(ahead.z, 0, -ahead.x);
  sight_.input->move = {glm::dot(direction, right), glm::dot(direction, ahead)};
}

void LevelBot::StopWalking() {
  if (sight_.input) sight_.input->move = {0, 0};
}

void LevelBot::WalkTo(glm::vec3 goal, bool look_along) {
  const glm::vec3 at = sight_.PlayerPosition();
  if (glm::length(Flat(goal - path_goal_)) > 1 || Now() >= next_plan_) {
    path_goal_ = goal;
    next_plan_ = Now() + kPlanEvery;
    path_.clear();
    corner_ = 0;
    try {
      sl::NavigationSystem& navigation = sl::NavigationSystem::Of(engine_);
      // Off the mesh (ground it was not built on) the bot walks straight.
      const std::optional<sl::NavMeshPoint> here = navigation.NearestPoint(at);
      if (here && FlatDistance(here->position, at) < 0.5f &&
          std::abs(here->position.y - at.y) < 1.0f)
        path_ = navigation.FindPath(at, goal).corners;
    } catch (const std::exception&) {
      path_.clear();  // no mesh to walk
    }
  }
  glm::vec3 next = goal;
  while (corner_ < path_.size() && FlatDistance(path_[corner_], at) < kCornerReached) ++corner_;
  // Past the path's end (a goal off the mesh, or out of its reach), straight on.
  if (corner_ < path_.size()) next = path_[corner_];
  if (FlatDistance(goal, at) < kGoalReached) return StopWalking();

  // Caught on something: a short step aside, then on again.
  if (glm::length(Flat(at - progress_at_)) > 0.3f) {
    progress_at_ = at;
    progress_time_ = Now();
  } else if (Now() - progress_time_ > 1.5) {
    unstick_until_ = Now() + 0.6;
    unstick_side_ = -unstick_side_;
    progress_time_ = Now();
    next_plan_ = 0;
  }
  glm::vec3 direction = next - at;
  if (Now() < unstick_until_) {
    const glm::vec3 d = glm::normalize(Flat(direction) + glm::vec3(0, 0, 1e-4f));
    direction = glm::vec3(d.z, 0, -d.x) * unstick_side_ - d * 0.3f;
  }
  SetStick(direction);
  if (look_along) LookAlong(next - at);
}

float LevelBot::AimError(glm::vec3 point) const {
  const glm::vec3 to = point - sight_.Eye();
  const float length = glm::length(to);
  if (length < 1e-4f) return 0;
  const float c = std::clamp(glm::dot(sight_.Ahead(), to / length), -1.0f, 1.0f);
  return std::acos(c) * kDegrees;
}

void LevelBot::Aim(glm::vec3 point, float lift_degrees) {
  const glm::vec3 to = point - sight_.Eye();
  if (glm::length(to) < 1e-3f) return;
  const glm::vec3 ahead = sight_.Ahead();
  const float dt = std::max(1e-3f, static_cast<float>(engine_.time().deltaTime));
  const float turn = turn_speed_ * dt;
  const float yaw = std::clamp(Wrap(Heading(to) - Heading(ahead)), -turn, turn);
  const float pitch = std::clamp(Pitch(to) - lift_degrees - Pitch(ahead), -turn, turn);
  sl::TouchLook* look = hand_.look();
  if (!look) return;
  const glm::vec2 s = look->rotationSensitivity;
  if (s.x <= 0 || s.y <= 0) return;
  // Dragging right turns right; dragging up looks up (the pitch is down positive).
  hand_.Look({yaw / s.x, -pitch / s.y});
}

void LevelBot::LookAlong(glm::vec3 direction) {
  direction = Flat(direction);
  if (glm::length(direction) < 1e-3f) return;
  // Level, a little down, so that a foe crouched ahead comes under the crosshair.
  Aim(sight_.Eye() + glm::normalize(direction) * 10.0f + glm::vec3(0, -0.35f, 0));
}

bool LevelBot::Tap(sl::Control* control) {
  if (!control || Now() < next_button_) return false;
  if (hand_.holding()) {
    hand_.Release();
    next_button_ = Now() + kButtonGap;
    return false;
  }
  if (!hand_.Tap(*control)) return false;
  next_button_ = Now() + kButtonGap;
  return true;
}

void LevelBot::ReleaseUnless(const sl::Control* keep) {
  if (hand_.holding() && !(keep && hand_.Holds(*keep))) hand_.Release();
}

void LevelBot::PressFire(bool fire) {
  const bool automatic_mode = sight_.levelManager && sight_.levelManager->isAutoFiring;
  sl::Control* button = controls_.Find("ISFireStart");
  if (automatic_mode || !button) {
    // The crosshair fires by itself while it tracks an enemy.
    if (button && hand_.Holds(*button)) hand_.Release();
    return;
  }
  const sl::Weapon* weapon = sight_.weapons ? sight_.weapons->current() : nullptr;
  if (!fire || (weapon && !weapon->CanShoot())) {
    if (hand_.Holds(*button)) hand_.Release();
    return;
  }
  if (hand_.Holds(*button)) {
    // A weapon that fires once a press is pressed again once it has fired.
    const bool fired = weapon && weapon->ammo < fire_ammo_at_press_;
    if (weapon && !weapon->automatic &&
        (fired || Now() - fire_pressed_at_ > 1.5 / std::max(0.1f, weapon->fireRate)))
      hand_.Release();
    return;
  }
  if (hand_.holding()) hand_.Release();
  if (hand_.Hold(*button)) {
    fire_pressed_at_ = Now();
    fire_ammo_at_press_ = weapon ? weapon->ammo : 0;
  }
}

bool LevelBot::HandleWeapon(bool target_visible, float distance) {
  sl::Weapon* weapon = sight_.weapons ? sight_.weapons->current() : nullptr;
  if (!weapon || sight_.weapons->switching()) return false;
  if (weapon->weaponName() == game::GamePlayerInput::kGrenadeThrow) return false;
  // An empty clip: a reload when there is a spare one, another weapon when not.
  if (!weapon->reloading() && weapon->ammo < weapon->ammoPerShot) {
    if (weapon->CanReload()) {
      sl::Control* reload = controls_.Find("IsWeaponReload");
      Tap(reload);
      return reload != nullptr;
    } else if (Now() >= next_switch_) {
      static constexpr const char* kSwitches[] = {"BtnOnWeapon1EquipClick",
                                                  "BtnOnWeapon2EquipClick", "NWeapon", "PWeapon"};
      for (int tries = 0; tries < 4; ++tries) {
        sl::Control* c = controls_.Find(kSwitches[switch_turn_++ % 4]);
        if (c && hand_.CanPress(*c) && Tap(c)) {
          next_switch_ = Now() + 1.0;
          break;
        }
      }
    }
    return false;
  }
  // A clip topped up while nothing is in sight.
  if (!target_visible && !weapon->reloading() && weapon->CanReload() &&
      weapon->ammo * 3 < weapon->clipSize) {
    Tap(controls_.Find("IsWeaponReload"));
    return true;
  }
  // The scope for distant targets, and out of it close up.
  if (sight_.levelManager) {
    const bool zoomed = sight_.levelManager->isZoom;
    const bool want = target_visible && weapon->canZoom &&
                      (zoomed ? distance > kUnzoomDistance : distance > kZoomDistance);
    if (want != zoomed) {
      sl::Control* zoom = controls_.Find("ISZoom");
      Tap(zoom);
      return zoom != nullptr;
    }
  }
  return false;
}

void LevelBot::Fight(const SeenEnemy& enemy, bool visible) {
  const float distance = glm::length(enemy.AimPoint() - sight_.Eye());
  // Until its reaction time is over, the human goes on as before it saw the foe.
  if (!visible || !Ready(enemy)) {
    PressFire(false);
    WalkTo(enemy.Feet(), true);
    HandleWeapon(false, distance);
    return;
  }
  // A button the weapon needs (the scope, a reload) comes before the next shot.
  const bool weapon_first = HandleWeapon(true, distance);
  // A group close together, or a big foe, at a throw's distance: a grenade.
  if (sight_.grenades && Now() >= next_grenade_ && distance > kGrenadeMin &&
      distance < kGrenadeMax) {
    int near = 0;
    for (const SeenEnemy& other : sight_.enemies)
      if (other.Alive() && glm::length(other.Feet() - enemy.Feet()) < 4) ++near;
    const bool worth = near >= 2 || (enemy.health && enemy.health->health >= 150);
    sl::Control* button = controls_.Find("ThrowGrande");
    if (worth && button && hand_.CanPress(*button) && !hand_.holding() && Tap(button)) {
      ++report_.grenades;
      grenade_until_ = Now() + kThrowHold;
      grenade_at_ = enemy.Feet();
      next_grenade_ = Now() + kGrenadeGap;
    }
  }
  const sl::Weapon* weapon = sight_.weapons ? sight_.weapons->current() : nullptr;
  const float reach = weapon ? EngageDistance(*weapon) : kEngageDistance;
  if (distance > reach) {
    WalkTo(enemy.Feet(), false);
    if (reach < kEngageDistance) {
      // Out of a spread weapon's reach its rounds would scatter round the
      // foe: the crosshair is held on the ground short of it (automatic fire
      // would fire at whatever it tracks) until the foe is close enough.
      const glm::vec3 eye = sight_.Eye();
      const glm::vec3 ground = eye + (enemy.Feet() - eye) * 0.5f;
      Aim({ground.x, std::min(ground.y, enemy.Feet().y), ground.z});
      PressFire(false);
      return;
    }
  } else {
    StopWalking();
  }
  const glm::vec3 aim = AimAt(enemy);
  Aim(aim);
  const float tolerance = std::max(1.2f, std::atan2(0.25f, distance) * kDegrees);
  PressFire(!weapon_first && AimError(aim) < tolerance);
}

const game::AmmunitionCrate* LevelBot::CrateToFetch() const {
  if (crates_given_up_ || !sight_.weapons) return nullptr;
  // Due once the weapon in hand and those of the HUD's slot buttons (what
  // the player carries into the fight) are each on their last clip.
  std::vector<const sl::Weapon*> carried{sight_.weapons->current()};
  if (const game::SwtichingWeaponsScript* slots = sight_.slots.get())
    for (const std::string* name : {&slots->equipWeapon1_Name, &slots->equipWeapon2_Name})
      carried.push_back(sight_.weapons->WeaponAt(sight_.weapons->IndexOf(*name)));
  bool firearm = false;
  for (const sl::Weapon* weapon : carried) {
    if (!weapon || !game::AmmunitionCrate::TakesClips(*weapon)) continue;
    if (weapon->clips > 0) return nullptr;
    firearm = true;
  }
  if (!firearm) return nullptr;
  const bool enemies_left = (sight_.placement && sight_.placement->remainingEnemy > 0) ||
                            std::any_of(sight_.enemies.begin(), sight_.enemies.end(),
                                        [](const SeenEnemy& e) { return e.Alive(); });
  if (!enemies_left) return nullptr;
  return Nearest(sight_.crates, sight_.PlayerPosition(), AnyCrate);
}

void LevelBot::FetchCrate(const game::AmmunitionCrate& crate, const SeenEnemy* target,
                          bool visible) {
  const sl::Weapon* weapon = sight_.weapons ? sight_.weapons->current() : nullptr;
  float distance = 0;
  bool shoot = false;
  if (target && visible) {
    distance = glm::length(target->AimPoint() - sight_.Eye());
    shoot = weapon && distance <= EngageDistance(*weapon) && Ready(*target);
  }
  const bool weapon_first = HandleWeapon(shoot, distance);
  WalkTo(crate.transform().position(), !shoot);
  if (!shoot) return PressFire(false);
  const glm::vec3 aim = AimAt(*target);
  Aim(aim);
  const float tolerance = std::max(1.2f, std::atan2(0.25f, distance) * kDegrees);
  PressFire(!weapon_first && AimError(aim) < tolerance);
}

bool LevelBot::PlantOrDetonate() {
  // A plant button shown for a place the player stands in: held until planted.
  for (const sl::Ref<game::BombAdjuster>& place : sight_.bombPlaces) {
    if (!place || !place->entity().activeInHierarchy()) continue;
    if (!place->level_UI || !place->level_UI->activeInHierarchy()) continue;
    sl::Control* button = controls_.Find("OnButtonDown", &place->entity());
    if (!button) continue;
    StopWalking();
    if (hand_.Holds(*button)) return true;
    ReleaseUnless(nullptr);
    hand_.Hold(*button);
    return true;
  }
  for (const sl::Ref<game::BombTriggerScript>& detonation : sight_.detonations) {
    if (!detonation || !detonation->entity().activeInHierarchy()) continue;
    if (!detonation->bombTriggerUI || !detonation->bombTriggerUI->activeInHierarchy()) continue;
    sl::Control* button = controls_.Find("OnBombTrigger", &detonation->entity());
    if (!button) continue;
    StopWalking();
    Tap(button);
    return true;
  }
  return false;
}

bool LevelBot::BeforeFrame() {
  if (done_) return false;
  if (!started_ || Now() >= next_scan_) {
    Rescan();
    next_scan_ = Now() + kScanEvery;
    if (!started_) {
      if (!sight_.placement || !sight_.input || !sight_.player || !sight_.view) return true;
      started_ = true;
      start_time_ = Now();
      report_.lowestHealth = sight_.Health();
    }
  }
  if (!sight_.input || !sight_.player) return true;
  UpdateVisibility();

  if (Now() < grenade_until_) {
    // The throw leaves 0.5 s after the press: the lob held until it is away.
    const float d = FlatDistance(grenade_at_, sight_.PlayerPosition());
    const float lift = 0.5f * std::asin(std::min(1.0f, kGravity * d / 144.0f)) * kDegrees;
    StopWalking();
    Aim(grenade_at_, lift);
    PressFire(false);
    return true;
  }
  if (PlantOrDetonate()) return true;

  const SeenEnemy* target = ChooseTarget();
  const game::AmmunitionCrate* crate = CrateToFetch();
  if (!crate) {
    fetching_since_ = -1;
  } else if (fetching_since_ < 0) {
    fetching_since_ = Now();
  } else if (Now() - fetching_since_ > kCrateWalkLimit) {
    crates_given_up_ = true;
    crate = nullptr;
  }
  if (crate) {
    const bool visible =
        target && visible_[static_cast<std::size_t>(target - sight_.enemies.data())] != 0;
    FetchCrate(*crate, target, visible);
    return true;
  }
  if (target) {
    const std::size_t i = static_cast<std::size_t>(target - sight_.enemies.data());
    Fight(*target, visible_[i] != 0);
    return true;
  }
  PressFire(false);
  HandleWeapon(false, 0);
  if (std::optional<Goal> goal = ChooseGoal()) {
    const glm::vec3 at = sight_.PlayerPosition();
    if (goal->stand && FlatDistance(goal->position, at) < kGoalReached) {
      StopWalking();
    } else {
      WalkTo(goal->position, true);
    }
  } else {
    StopWalking();
  }
  return true;
}

void LevelBot::AfterFrame() {
  if (done_) return;
  ++frames_;
  if (!started_) return;
  report_.seconds = Now() - start_time_;
  report_.lowestHealth = std::min(report_.lowestHealth, sight_.Health());

  // Rounds fired: the clip of the weapon in hand going down.
  bool fired = false;
  if (const sl::Weapon* weapon = sight_.weapons ? sight_.weapons->current() : nullptr) {
    const std::string& name = weapon->weaponName();
    if (name == last_weapon_ && weapon->ammo < last_ammo_ &&
        name != game::GamePlayerInput::kGrenadeThrow) {
      report_.shots += last_ammo_ - weapon->ammo;
      fired = true;
    }
    last_weapon_ = name;
    last_ammo_ = weapon->ammo;
  }
  // Hits: each frame in which the player's round (the player's rounds fly at
  // once) or grenade lowered an enemy's health, its death frame included;
  // what the enemies' own rounds do to one another is not the player's.
  const bool grenade_out = Now() < grenade_until_ + kGrenadeFuse;
  for (Watched& w : watched_) {
    const bool hurt = w.health ? w.health->health < w.last - 1e-4f : w.last > 0;
    if (hurt && (fired || grenade_out)) ++report_.hits;
    w.last = w.health ? w.health->health : 0;
  }
  watched_.erase(
      std::remove_if(watched_.begin(), watched_.end(), [](const Watched& w) { return !w.health; }),
      watched_.end());

  const bool dead = sight_.PlayerDead();
  if (dead && !was_dead_) ++report_.deaths;
  was_dead_ = dead;
  if (sight_.Completed()) {
    report_.completed = true;
    report_.reason.clear();
  } else if (dead) {
    report_.reason = "player died";
  } else if (report_.seconds >= limit_ ||
             static_cast<double>(frames_) * engine_.time().unscaledDeltaTime >= limit_ + 30) {
    // Frame time counts too, so that a stopped clock cannot hold the bot.
    report_.reason = "time ran out";
  } else {
    return;
  }
  done_ = true;
  StopWalking();
  hand_.Release();
}

}  // namespace bot

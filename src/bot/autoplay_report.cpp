/*
 * Finds what still stands between a level and its end, and writes an autoplay run's result as one
 * text line or as JSON. LeftOver takes the level's totals and remaining counts from the placement
 * manager, then walks the active scene for living enemies, pending generators and bombs, asking
 * the navigation mesh whether the player can reach each. The resulting LevelLeft is plain data,
 * which the two report writers append when the report carries one.
 */
#include "bot/autoplay_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "bot/level_sight.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_generator.h"
#include "mission/level_placement_manager.h"
#include "objectives/bomb_adjuster.h"
#include "objectives/bomb_trigger_script.h"
#include "platform/core/engine.h"
#include "platform/navigation/navigation_system.h"
#include "platform/tactical/agent_health.h"

namespace bot {
namespace {

// How near the end of a complete path must come to what it leads to: an
// enemy on a crate, off the mesh, is still reached from the ground beside it.
constexpr float kReachedWithin = 2;
// How near the mesh the player must stand to be on it, across and up or down.
constexpr float kOnMeshWithin = 0.5f, kOnMeshHeight = 1;

// The precision comes from the argument, so 2.5 with two decimals gives "2.50". Text beyond 63
// characters is cut to fit the buffer.
std::string Number(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Centimetres at most, without trailing zeros (and no -0): 100, -14, 0.1.
std::string Short(float value) {
  // Adding 0.0 turns a negative zero into a plain one: -0.004 rounds to -0 and ends as "0". The
  // two fixed decimals guarantee a point, so stripping zeros stops there and 100 goes from
  // "100.00" to "100." to "100".
  std::string text = Number(std::round(value * 100.0) / 100.0 + 0.0, 2);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // Six characters and the terminator fit in the eight. The cast in the test above keeps bytes
      // from 0x80 up, negative where char is signed, out of this branch, so UTF-8 names pass
      // through unchanged.
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// A line is one line: a name's control characters are written as escapes.
std::string LineText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\x%02x", c);
      out += esc;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The separator lets one function serve both reports: a space for the text line, a comma and space
// for the inside of a JSON array.
std::string Position(glm::vec3 p, const char* between) {
  return Short(p.x) + between + Short(p.y) + between + Short(p.z);
}

// An empty optional means the question could not be asked, which is kept apart from a definite no;
// JsonReach writes it as null.
std::string Reach(const std::optional<bool>& reachable) {
  return !reachable ? "reach unknown" : *reachable ? "reachable" : "not reachable";
}

std::string JsonReach(const std::optional<bool>& reachable) {
  return !reachable ? "null" : *reachable ? "true" : "false";
}

// The object's path as a script names it: where siblings share its name, the
// index among those not being destroyed (`Trooper[1]`), so that a copy the
// generator made can be told from the next.
std::string ScriptPathOf(sl::Engine& engine, const sl::Entity& e) {
  std::vector<const sl::Entity*> siblings;
  if (const sl::Entity* parent = e.parent()) {
    for (std::size_t i = 0; i < parent->childCount(); ++i) siblings.push_back(parent->child(i));
  } else {
    // Root objects have no parent to list them, so the active scene's roots and the kept objects'
    // roots are counted as one row of siblings, in that order.
    for (const auto& root : engine.activeScene().roots()) siblings.push_back(root.get());
    for (const auto& root : engine.keptObjects().roots()) siblings.push_back(root.get());
  }
  std::size_t index = 0, sharing = 0;
  for (const sl::Entity* s : siblings) {
    // Objects being destroyed take no index. With three siblings named Trooper, the first being
    // destroyed, the second becomes Trooper[0] and the third Trooper[1].
    if (s->name() != e.name() || s->destroyRequested()) continue;
    if (s == &e) index = sharing;
    ++sharing;
  }
  std::string name = e.name();
  if (sharing > 1) name += "[" + std::to_string(index) + "]";
  // Recurses up to the root, so each ancestor that shares its name with a sibling gets its own
  // index too.
  return e.parent() ? ScriptPathOf(engine, *e.parent()) + "/" + name : name;
}

class LeftOver {
 public:
  // Without a placement manager the result keeps its defaults and Look returns it without a walk.
  LeftOver(sl::Engine& engine, int level) : engine_(engine) {
    sight_.Scan(engine);
    placement_ = sight_.placement.get();
    if (!placement_) return;
    const auto& enemies = placement_->EnemiesInlevel;
    const auto& bombs = placement_->bombInLevel;
    // Levels count from 1 and the tables from 0, so level 3 reads entry 2. Testing for at least 1
    // first keeps zero and negative levels from turning into huge indexes, and the smaller table
    // size guards both reads.
    if (level >= 1 && static_cast<std::size_t>(level) <= std::min(enemies.size(), bombs.size())) {
      const auto index = static_cast<std::size_t>(level) - 1;
      left_.known = true;
      left_.enemies = enemies[index];
      left_.bombs = bombs[index];
      set_ = placement_->entity().child(index);
    }
    // The remaining counts are read even when the tables do not hold the level.
    left_.enemiesLeft = placement_->remainingEnemy;
    left_.bombsLeft = placement_->remainingBomb;
  }

  // Each walk appends to the same lists, so a LeftOver is good for one call; WhatIsLeft builds a
  // new one each time.
  LevelLeft Look() {
    if (!placement_) return left_;
    for (const auto& root : engine_.activeScene().roots()) Visit(*root);
    // Bomb objects can still be in the scene when the count has run out; they are no longer left
    // to do, so the list is emptied.
    if (left_.bombsLeft <= 0) left_.unexploded.clear();
    return left_;
  }

 private:
  void Visit(sl::Entity& e) {
    // Returning here skips the whole subtree, so children of an object being destroyed are not
    // listed either.
    if (e.destroyRequested()) return;
    // The other levels' sets are not this level's.
    if (e.parent() == &placement_->entity() && &e != set_) return;
    if (const auto* ai = e.GetComponent<game::EnemyAI>()) Agent(e, *ai);
    if (const auto* generator = e.GetComponent<game::EnemyGenerator>();
        generator && (!e.activeInHierarchy() || generator->runningSequences() > 0))
      Generator(e, *generator);
    if (e.GetComponent<game::BombAdjuster>()) Bomb(e, false);
    if (e.GetComponent<game::BombTriggerScript>()) Bomb(e, true);
    // Inactive children are visited as well, which is how sleeping enemies and hidden bombs get
    // into the report.
    for (std::size_t i = 0; i < e.childCount(); ++i) Visit(*e.child(i));
  }

  void Agent(sl::Entity& e, const game::EnemyAI& ai) {
    auto* health = e.GetComponent<sl::AgentHealth>();
    if (!health) health = e.GetComponentInChildren<sl::AgentHealth>(true);
    // With a health component, an agent stands only while its death has not started and its health
    // is above zero. Without one, the AI's own dead flag decides.
    const bool standing = health ? !health->deathStarted() && health->health > 0 : !ai.dead();
    if (!standing) return;
    LeftEnemy enemy;
    enemy.path = ScriptPathOf(engine_, e);
    enemy.position = e.transform().position();
    enemy.awake = e.activeInHierarchy();
    enemy.reachable = Reachable(enemy.position);
    left_.standing.push_back(std::move(enemy));
  }

  // A generator makes its agents at the end of its one sequence: asleep, or
  // awake with the sequence still waiting, its agents are still to come. Once
  // made they are found as agents.
  void Generator(sl::Entity& e, const game::EnemyGenerator& generator) {
    LeftEnemy enemy;
    enemy.path = ScriptPathOf(engine_, e);
    enemy.generator = true;
    enemy.awake = e.activeInHierarchy();
    // A spawn point, when set, replaces the generator's own place, so the reach below is asked for
    // that spot.
    enemy.position = generator.spawnPoint ? generator.spawnPoint->transform().position()
                                          : e.transform().position();
    enemy.reachable = Reachable(enemy.position);
    left_.standing.push_back(std::move(enemy));
  }

  // The flag tells which component led here; an object carrying both is listed twice, once of each
  // kind.
  void Bomb(sl::Entity& e, bool detonation) {
    LeftBomb bomb;
    bomb.path = ScriptPathOf(engine_, e);
    bomb.detonation = detonation;
    bomb.position = e.transform().position();
    bomb.shown = e.activeInHierarchy();
    bomb.reachable = Reachable(bomb.position);
    left_.unexploded.push_back(std::move(bomb));
  }

  // Asked of the mesh as it stands (queried, never changed).
  std::optional<bool> Reachable(glm::vec3 to) {
    // Gives no value when there is no input, the mesh is empty, the player is off it or a query
    // throws. False is kept for a path that was asked for and falls short.
    if (!sight_.input) return std::nullopt;
    try {
      sl::NavigationSystem& navigation = sl::NavigationSystem::Of(engine_);
      const glm::vec3 from = sight_.PlayerPosition();
      // A player off the mesh (on ground it was not built on) has no path to ask about.
      if (navigation.mesh().empty()) return std::nullopt;
      const std::optional<sl::NavMeshPoint> here = navigation.NearestPoint(from);
      // Across and height are measured apart: a player 0.3 to the side and 0.8 above the nearest
      // point counts as on the mesh, one 1.2 above does not.
      if (!here ||
          glm::length(glm::vec2(here->position.x - from.x, here->position.z - from.z)) >
              kOnMeshWithin ||
          std::abs(here->position.y - from.y) > kOnMeshHeight)
        return std::nullopt;
      // A complete path may still end away from the target: stopping 1.5 short counts as reached,
      // 2.5 does not.
      const sl::NavMeshPath path = navigation.FindPath(from, to);
      return path.complete && !path.corners.empty() &&
             glm::distance(path.corners.back(), to) <= kReachedWithin;
    } catch (const std::exception&) {
      return std::nullopt;  // no mesh could be built
    }
  }

  sl::Engine& engine_;
  LevelSight sight_;
  const game::LevelPlacementManager* placement_ = nullptr;
  // The child of the placement object that holds this level. While it is null, Visit skips all of
  // that object's children.
  const sl::Entity* set_ = nullptr;
  LevelLeft left_;
};

std::string LeftLine(const LevelLeft& left) {
  std::string line = "; left " + std::to_string(left.enemiesLeft) + " of " +
                     std::to_string(left.enemies) + " enemies, " + std::to_string(left.bombsLeft) +
                     " of " + std::to_string(left.bombs) + " bombs";
  if (!left.known) line += " (the level's tables do not hold it)";
  std::string items;
  for (const LeftEnemy& e : left.standing)
    items += (items.empty() ? "" : ", ") + std::string(e.generator ? "generator " : "enemy ") +
             LineText(e.path) + " at " + Position(e.position, " ") + " (" +
             (e.awake ? "awake" : "asleep") + ", " + Reach(e.reachable) + ")";
  for (const LeftBomb& b : left.unexploded)
    items += (items.empty() ? "" : ", ") +
             std::string(b.detonation ? "detonation " : "bomb place ") + LineText(b.path) + " at " +
             Position(b.position, " ") + " (" + (b.shown ? "shown" : "hidden") + ", " +
             Reach(b.reachable) + ")";
  return items.empty() ? line : line + ": " + items;
}

// Names go through JsonText, while positions, counts and truth values stay unquoted. Empty lists
// are still written, as [].
std::string LeftJson(const LevelLeft& left) {
  std::string standing, unexploded;
  for (const LeftEnemy& e : left.standing)
    standing += std::string(standing.empty() ? "" : ", ") + "{\"path\": " + JsonText(e.path) +
                ", \"kind\": " + (e.generator ? "\"generator\"" : "\"agent\"") +
                ", \"position\": [" + Position(e.position, ", ") +
                "], \"awake\": " + (e.awake ? "true" : "false") +
                ", \"reachable\": " + JsonReach(e.reachable) + "}";
  for (const LeftBomb& b : left.unexploded)
    unexploded += std::string(unexploded.empty() ? "" : ", ") + "{\"path\": " + JsonText(b.path) +
                  ", \"kind\": " + (b.detonation ? "\"detonation\"" : "\"bomb place\"") +
                  ", \"position\": [" + Position(b.position, ", ") +
                  "], \"shown\": " + (b.shown ? "true" : "false") +
                  ", \"reachable\": " + JsonReach(b.reachable) + "}";
  return std::string("{\"known\": ") + (left.known ? "true" : "false") +
         ", \"enemies\": " + std::to_string(left.enemies) +
         ", \"enemiesLeft\": " + std::to_string(left.enemiesLeft) +
         ", \"bombs\": " + std::to_string(left.bombs) +
         ", \"bombsLeft\": " + std::to_string(left.bombsLeft) + ", \"standing\": [" + standing +
         "], \"unexploded\": [" + unexploded + "]}";
}

}  // namespace

LevelLeft WhatIsLeft(sl::Engine& engine, int level) {
  return LeftOver(engine, level).Look();
}

// The reason appears only for a run that was not completed. Health is rounded down, so 0.6 shows
// as 0 and not as 1.
std::string AutoplayReport::Line() const {
  std::string line = "autoplay " + std::to_string(env) + " " + std::to_string(level) + ": ";
  line += completed ? "completed" : "not completed (" + reason + ")";
  line += " in " + Number(seconds, 2) + " s; " + Plural(shots, "shot", "shots") + ", " +
          Plural(hits, "hit", "hits") + ", " + Plural(grenades, "grenade", "grenades") +
          ", lowest health " + Number(std::floor(lowestHealth), 0) + ", " +
          Plural(deaths, "death", "deaths");
  if (left) line += LeftLine(*left);
  return line;
}

// Unlike the text line, this writes the reason for completed runs too. The "left" key is omitted,
// not null, when the report holds no such data.
std::string AutoplayReport::Json() const {
  return "{\"env\": " + std::to_string(env) + ", \"level\": " + std::to_string(level) +
         ", \"completed\": " + (completed ? "true" : "false") +
         ", \"reason\": " + JsonText(reason) + ", \"seconds\": " + Number(seconds, 2) +
         ", \"shots\": " + std::to_string(shots) + ", \"hits\": " + std::to_string(hits) +
         ", \"grenades\": " + std::to_string(grenades) +
         ", \"lowestHealth\": " + Number(std::floor(lowestHealth), 0) +
         ", \"deaths\": " + std::to_string(deaths) +
         (left ? ", \"left\": " + LeftJson(*left) : std::string()) + "}";
}

}  // namespace bot

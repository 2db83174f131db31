#pragma once
// What the bot reports of one level it played, and, when it did not complete
// the level, what was left of it.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace sl {
class Engine;
}

namespace bot {

// One of the level's counted enemies still standing: an agent whose death
// counts down the level's enemies, or a generator whose agents are still to
// come (asleep, or awake and waiting to make them), whose first agent the
// level's count already holds.
struct LeftEnemy {
  std::string path;  // as a script names it, with an index where siblings share the name
  bool generator = false;
  glm::vec3 position{0};  // its feet; a generator's spawn point
  bool awake = false;     // active in the hierarchy: its group was woken
  // A complete path on the navigation mesh from the player to within 2 m of
  // it; none when the mesh could not be asked (no mesh, or the player stands
  // off it: more than 0.5 m across or 1 m up or down from its nearest point).
  std::optional<bool> reachable;
};

// A place of the level's bombs still to be set off: a bomb place not yet
// planted, or the detonation place.
struct LeftBomb {
  std::string path;
  bool detonation = false;
  glm::vec3 position{0};
  bool shown = false;  // active in the hierarchy (a detonation shows once the bombs are in)
  std::optional<bool> reachable;
};

// The level's own objective (its placement's tables for the level played)
// and what of it was left when the play ended.
struct LevelLeft {
  bool known = false;  // the level's tables held the level; else the counts are 0
  int enemies = 0;     // to kill, as the level starts
  int enemiesLeft = 0;
  int bombs = 0;  // to set off
  int bombsLeft = 0;
  std::vector<LeftEnemy> standing;
  std::vector<LeftBomb> unexploded;  // only while bombs are left
};

// Looks at the open level (level `level` of its placement) as the play ended.
LevelLeft WhatIsLeft(sl::Engine& engine, int level);

struct AutoplayReport {
  int env = 0;    // environment id 1 to 3; 0 for a level opened otherwise
  int level = 0;  // level number 1 to 10; 0 when not known
  bool completed = false;
  // Why not, when not: "time ran out", "player died", or what stopped the
  // menu's road ("level 4 of environment 2 is locked").
  std::string reason;
  double seconds = 0;  // simulated game time from the level's start to its end
  int shots = 0;       // rounds the player's weapons fired
  int hits = 0;        // each frame in which the player's round or grenade hurt an enemy
  int grenades = 0;    // hand grenades thrown
  float lowestHealth = 0;
  int deaths = 0;
  // What was left of a level played and not completed; none when completed
  // or when no level was reached.
  std::optional<LevelLeft> left;

  // "autoplay 2 4: completed in 41.25 s; 37 shots, 21 hits, 1 grenade, lowest health 64, 0 deaths",
  // and for a level not completed what was left after it: "; left 1 of 1 enemies, 0 of 0 bombs:
  // enemy "Levels/Level1/Sealed" at 0 0 20 (awake, not reachable)".
  std::string Line() const;
  // The same as one JSON object.
  std::string Json() const;
};

}  // namespace bot

#pragma once
// What the bot reports of one level it played.

#include <string>

namespace bot {

struct AutoplayReport {
  int env = 0;    // environment id 1 to 3; 0 for a level opened otherwise
  int level = 0;  // level number 1 to 10; 0 when not known
  bool completed = false;
  // Why not, when not: "time ran out", "player died", or what stopped the
  // menu's road ("level 4 of environment 2 is locked").
  std::string reason;
  double seconds = 0;  // simulated game time from the level's start to its end
  int shots = 0;       // rounds the player's weapons fired
  int hits = 0;        // each frame in which an enemy's health fell
  int grenades = 0;    // hand grenades thrown
  float lowestHealth = 0;
  int deaths = 0;

  // "autoplay 2 4: completed in 41.25 s; 37 shots, 21 hits, 1 grenade, lowest health 64, 0 deaths"
  std::string Line() const;
  // The same as one JSON object.
  std::string Json() const;
};

}  // namespace bot

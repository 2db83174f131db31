#pragma once
// One autoplay run: from the build's first scene along the menu's road into
// a level (MenuRoad), then the level played by the bot (LevelBot), frame by
// frame through the caller's frame runner (so a script's frame observer, the
// state hash lines, sees every frame).

#include <functional>

#include "bot/autoplay_report.h"
#include "bot/bot_skill.h"

namespace sl {
class Engine;
}

namespace bot {

struct AutoplayOptions {
  int env = 1;         // 1 to 3
  int level = 1;       // 1 to 10
  double limit = 180;  // simulated seconds of play in the level
  // Raise the environment's progress key to the level once the menu opens, so
  // that a fresh profile has the level unlocked (the QA profile).
  bool unlock = true;
  double roadLimit = 60;  // seconds of frame time the road may take
  Skill skill = Skill::kPerfect;
};

class AutoplaySession {
 public:
  using RunFrame = std::function<void()>;

  // The open scene is the build's first (loaded and run for a frame by the
  // caller). A road that stops short reports not completed with its fault.
  static AutoplayReport FromBoot(sl::Engine& engine, const RunFrame& frame,
                                 const AutoplayOptions& options);
  // Plays the level open now for up to `limit` simulated seconds.
  static AutoplayReport OpenLevel(sl::Engine& engine, const RunFrame& frame, double limit,
                                  Skill skill = Skill::kPerfect);
};

}  // namespace bot

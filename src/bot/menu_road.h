#pragma once
// The road from a launch to a level, taken as a player takes it: the consent
// screen's yes, the splash, then in the main menu the panels that lead to the
// environment's card and the level's button, each pressed where it is drawn
// (a button is known by the operation it is bound to: "OnEnvSelection" with
// the environment id, "GetClickLevelID" with the level number, and a panel's
// opener by the "Show" or "Toggle" bound to the panel). The level's scene
// then loads behind the loading screen.

#include <string>

#include "bot/bot_hand.h"

namespace sl {
class Control;
class Engine;
}  // namespace sl

namespace bot {

class MenuRoad {
 public:
  MenuRoad(sl::Engine& engine, int env, int level);

  // Before a frame: presses what leads on. Returns false once the road ends:
  // at the level (arrived()) or at a fault (fault()).
  bool BeforeFrame();
  bool arrived() const { return arrived_; }
  // Why the road stopped short, in one line; empty while none.
  const std::string& fault() const { return fault_; }
  // The main menu is open (the bot's session prepares the profile then).
  bool inMenu() const;

 private:
  bool Press(sl::Control& control);
  // The first control bound to `operation` that a finger can press now.
  sl::Control* Pressable(const char* operation) const;
  // Presses what opens the panel the control sits in (through the panels
  // that lead to that opener, `depth` deep at most); false when nothing does.
  bool Open(const sl::Control& control, int depth = 4);

  sl::Engine& engine_;
  int env_;
  int level_;
  BotHand hand_;
  bool arrived_ = false;
  std::string fault_;
  double next_press_ = 0;
};

}  // namespace bot

/*
 * Walks the menu towards one level by pressing its controls, at most one press a frame.
 * BeforeFrame keeps no step counter: it reads what is on screen afresh each time and picks the
 * press that fits, so a press refused or made too early is simply tried again on a later frame.
 * Open handles the case where the environment button is hidden. Arrival or a fault is final, and
 * every later call returns false.
 */
#include "bot/menu_road.h"

#include "bot/hud_controls.h"
#include "frontend/main_menu_manager.h"
#include "mission/game_player_input.h"
#include "mission/level_placement_manager.h"
#include "platform/core/engine.h"
#include "platform/ui/control.h"
#include "profile/user_stats_holder.h"

namespace bot {
namespace {

// Seconds of frame time between two presses: menus animate and load between them.
constexpr double kPressGap = 0.2;

}  // namespace

MenuRoad::MenuRoad(sl::Engine& engine, int env, int level)
    : engine_(engine), env_(env), level_(level), hand_(engine) {}

bool MenuRoad::inMenu() const {
  return engine_.FindObjectOfType<game::MainMenuManager>() != nullptr;
}

// Uses unscaled time, so the gap passes even when game time is stopped. After a press at 10.0 the
// next can land from 10.2; a tap that fails starts no gap.
bool MenuRoad::Press(sl::Control& control) {
  if (engine_.time().unscaledTime < next_press_ || !hand_.Tap(control)) return false;
  next_press_ = engine_.time().unscaledTime + kPressGap;
  return true;
}

sl::Control* MenuRoad::Pressable(const char* operation) const {
  for (sl::Control* c : HudControls::FindAllIn(engine_, operation))
    if (hand_.CanPress(*c)) return c;
  return nullptr;
}

// Looks for a control that shows a hidden panel around the given one, innermost panel first. Depth
// bounds the recursion, which two panels opening each other would otherwise keep going.
bool MenuRoad::Open(const sl::Control& control, int depth) {
  if (depth <= 0) return false;
  for (const sl::Entity* panel = &control.entity(); panel; panel = panel->parent()) {
    if (panel->activeSelf()) continue;
    for (const char* opens : {"Show", "Toggle"})
      for (sl::Control* opener : HudControls::FindAllIn(engine_, opens, panel)) {
        if (hand_.CanPress(*opener)) {
          // The result is dropped on purpose: a press held back by the gap still means a way
          // exists, and false would be taken for a dead end.
          Press(*opener);
          return true;
        }
        // The opener is itself hidden, so its own panels have to be opened first.
        if (!opener->entity().activeInHierarchy() && Open(*opener, depth - 1)) return true;
      }
  }
  return false;
}

bool MenuRoad::BeforeFrame() {
  if (arrived_ || !fault_.empty()) return false;
  const game::UserStatsHolder* holder = game::UserStatsHolder::Instance.get();
  // The level is open once its placement and its player are in play.
  if (engine_.FindObjectOfType<game::LevelPlacementManager>() &&
      engine_.FindObjectOfType<game::GamePlayerInput>()) {
    // An open level counts as arrival only if the stored selection matches both numbers.
    if (!holder || holder->selectedEnvID != env_ || holder->selectedLevelID != level_) {
      fault_ = "a level opened without the menu's choice of environment " + std::to_string(env_) +
               " level " + std::to_string(level_);
      return false;
    }
    arrived_ = true;
    return false;
  }
  if (engine_.loadPending()) return true;
  // Comes before the menu check, so a confirmation is answered wherever it appears outside an open
  // level.
  if (sl::Control* yes = Pressable("Yes")) {
    Press(*yes);
    return true;
  }
  if (!inMenu()) return true;  // the splash, or a load under way

  sl::Control* level = HudControls::FindIn(engine_, "GetClickLevelID", nullptr, level_);
  sl::Control* env = HudControls::FindIn(engine_, "OnEnvSelection", nullptr, env_);
  if (!level || !env) {
    // The environment is named first when both buttons are missing.
    fault_ = "the menu has no " + std::string(env ? "level " : "environment ") +
             std::to_string(env ? level_ : env_) + " button";
    return false;
  }
  // Until the wanted environment is selected, a visible level button is left alone, since it may
  // belong to another one.
  const bool env_chosen = holder && holder->selectedEnvID == env_;
  if (env_chosen && level->entity().activeInHierarchy() && level->isActiveAndEnabled()) {
    if (!level->interactable) {
      fault_ = "level " + std::to_string(level_) + " of environment " + std::to_string(env_) +
               " is locked";
      return false;
    }
    Press(*level);
    return true;
  }
  if (env->entity().activeInHierarchy() && env->isActiveAndEnabled()) {
    Press(*env);
    return true;
  }
  // Back out of a level selection showing another environment.
  if (!env_chosen && level->entity().activeInHierarchy()) {
    // With no back button to press, control falls through to Open.
    if (sl::Control* back = Pressable("BtnOnBack")) {
      Press(*back);
      return true;
    }
  }
  if (!Open(*env)) {
    fault_ = "nothing in the menu leads to environment " + std::to_string(env_);
    return false;
  }
  return true;
}

}  // namespace bot

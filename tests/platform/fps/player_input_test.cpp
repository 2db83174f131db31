/*
 * Checks how input flags turn into activity starts and stops once per engine step. The fixture
 * adds a recording start condition to five activities, so a test sets flags, steps the engine and
 * reads which starts were tried and in what order. A derived input class counts how often the hook
 * after the input steps runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/fps/player_input.h"

namespace sl {
namespace {

constexpr double kDt = 1.0 / 60;

// Records the order of activity tries and the game's extra step.
class RecordingInput : public PlayerInput {
  SL_COMPONENT(RecordingInput, PlayerInput)
  int extraSteps = 0;

 protected:
  // Counting the calls lets a test tell a frame whose input was handled from one that was skipped.
  void AfterInputSteps(PlayerEvents& /*player*/) override { ++extraSteps; }
};
SL_DEFINE_COMPONENT(RecordingInput, PlayerInput) {}

class PlayerInputTest : public ::testing::Test {
 protected:
  PlayerInputTest() {
    Entity& e = engine.CreateEntity("Player");
    e.SetActive(false);
    events = e.AddComponent<PlayerEvents>();
    input = e.AddComponent<RecordingInput>();
    e.SetActive(true);
    // Makes a start condition that notes its name and allows the start. It records tries, not
    // successes: the name is noted even if a later condition refuses.
    auto record = [this](const char* what) {
      return [this, what] {
        tries.push_back(what);
        return true;
      };
    };
    events->jump.startConditions.Add(record("jump"));
    events->crouch.startConditions.Add(record("crouch"));
    events->attack.startConditions.Add(record("attack"));
    events->reload.startConditions.Add(record("reload"));
    events->zoom.startConditions.Add(record("zoom"));
  }
  Engine engine;
  PlayerEvents* events = nullptr;
  RecordingInput* input = nullptr;
  std::vector<std::string> tries;
};

TEST_F(PlayerInputTest, FlagsBecomeActivityTriesInTheFixedOrder) {
  // All flags go up in the same frame, so the recorded order comes from the input component and
  // not from the order of these assignments.
  input->isZoom = input->isReload = input->isFire = input->isCrouch = input->isJump = true;
  engine.Step(kDt);
  EXPECT_EQ(tries, (std::vector<std::string>{"jump", "crouch", "attack", "reload", "zoom"}));
  EXPECT_TRUE(events->jump.active() && events->crouch.active() && events->attack.active() &&
              events->reload.active() && events->zoom.active());
  EXPECT_FALSE(input->isReload);  // a reload request is used once
  EXPECT_EQ(input->extraSteps, 1);

  // Dropping a flag stops its activity on the next step. Reload is different: its flag was already
  // cleared after one use, and its activity runs on until something else stops it.
  input->isJump = input->isCrouch = input->isFire = input->isZoom = false;
  engine.Step(kDt);
  EXPECT_FALSE(events->jump.active() || events->crouch.active() || events->attack.active() ||
               events->zoom.active());
  EXPECT_TRUE(events->reload.active());  // nothing asks a reload to stop
}

TEST_F(PlayerInputTest, RefusedReloadRequestIsDroppedAfterOneFrame) {
  events->reload.startConditions.Add([] { return false; });
  input->isReload = true;
  engine.Step(kDt);
  EXPECT_FALSE(input->isReload);
  EXPECT_FALSE(events->reload.active());
}

TEST_F(PlayerInputTest, NothingIsTriedWhileTimeStandsStillOrInputIsOff) {
  // The flag stays set through all three steps. The first is blocked by frozen time and the second
  // by the input switch; the third starts the attack, so the hook has run just once.
  input->isFire = true;
  engine.time().timeScale = 0;
  engine.Step(kDt);
  input->gameplayInputEnabled = false;
  engine.time().timeScale = 1;
  engine.Step(kDt);
  EXPECT_TRUE(tries.empty());
  EXPECT_EQ(input->extraSteps, 0);
  input->gameplayInputEnabled = true;
  engine.Step(kDt);
  EXPECT_TRUE(events->attack.active());
  EXPECT_EQ(input->extraSteps, 1);
}

}  // namespace
}  // namespace sl

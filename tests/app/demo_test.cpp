// The demo components of the test build (tests/support/demo).

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/core/engine.h"
#include "support/demo/blinker.h"
#include "support/demo/counter.h"
#include "support/demo/spinner.h"
#include "support/frames.h"

namespace sl::demo {
namespace {

using test::kFrame;

class Demo : public ::testing::Test {
 protected:
  void Frames(int n) { test::StepFrames(engine_, n); }
  Engine engine_;
};

// The frames are 1/60 s long, so the counts below place each check between two switches and never
// on one.
TEST_F(Demo, BlinkerSwitchesItsTargetEveryIntervalAndNotFasterAfterReEnabling) {
  auto root = std::make_unique<Entity>("Lamp");
  Entity& bulb = root->AddChild(std::make_unique<Entity>("Bulb"));
  auto* blinker = root->AddComponent<Blinker>();
  blinker->interval = 0.25f;
  blinker->target = &bulb;
  // Adopting moves the ownership, not the entity, so blinker and bulb stay valid. Interval and
  // target are set beforehand, ready for the first start.
  engine_.Adopt(std::move(root));  // at game time 0: switches at 0.25, 0.5, ...
  Frames(20);
  EXPECT_EQ(blinker->blinks, 1);
  EXPECT_FALSE(bulb.activeSelf());
  // Disabled, it stops blinking, although disabling alone keeps sequences.
  blinker->SetEnabled(false);
  // These frames pass 0.5 and 0.75, where a blinker still running would have switched twice.
  Frames(30);
  EXPECT_EQ(blinker->blinks, 1);
  // Enabled again at 0.833 s: one sequence, switching at 1.083 and 1.333.
  blinker->SetEnabled(true);
  // Now at 85 frames, 1.417 s. The old sequence running on beside the new one would have added
  // further switches to the 3.
  Frames(35);
  EXPECT_EQ(blinker->blinks, 3);
  EXPECT_FALSE(bulb.activeSelf());
}

TEST_F(Demo, SpinnerTurnsWithGameTime) {
  Entity& top = engine_.CreateEntity("Top");
  auto* spinner = top.AddComponent<Spinner>();
  spinner->degreesPerSecond = 90;
  engine_.Step(kFrame);  // first run and first turn
  engine_.time().timeScale = 0.5;
  Frames(60);
  // The first frame turns 90 / 60 = 1.5 degrees; 60 frames at half speed are 0.5 s of game time
  // and add 45.
  EXPECT_NEAR(spinner->angle, 1.5 + 45, 1e-3);
  EXPECT_NEAR(top.transform().eulerAngles().y, 1.5 + 45, 1e-2);
  spinner->SetSpeed(-180);
  engine_.time().timeScale = 1;
  Frames(60);
  // 46.5 - 180 is -133.5, which wraps to 226.5.
  EXPECT_NEAR(spinner->angle, 360 - 180 + 46.5, 1e-3);  // kept in [0, 360)
}

TEST_F(Demo, CounterTicksOnceAfterTheDelayAndAnswersHits) {
  Entity& e = engine_.CreateEntity("Counter");
  auto* counter = e.AddComponent<Counter>();
  counter->step = 4;
  counter->TickLater(0.1f);
  // Six frames add up to the 0.1 s delay, yet the tick comes only with the seventh.
  Frames(6);
  EXPECT_EQ(counter->count, 0);
  Frames(1);
  EXPECT_EQ(counter->count, 4);
  Frames(60);
  EXPECT_EQ(counter->count, 4);
  // The hit of 2.6 is rounded to 3, giving 4 + 3 = 7; cutting it off would give 6.
  EXPECT_TRUE(e.SendMessage(Counter::kHit.name, 2.6));
  EXPECT_EQ(counter->count, 7);
}

// Counting past either end of an int stays at that end instead of
// overflowing, whichever operation does the adding.
struct SaturationCase {
  // Becomes part of the test's name, so it must be unique and hold no spaces.
  const char* name;
  int count;
  int step;
  // A plain function pointer: the lambdas below convert to it because they capture nothing.
  void (*change)(Counter&);
  int want;
};

class CounterSaturation : public ::testing::TestWithParam<SaturationCase> {};

TEST_P(CounterSaturation, StaysAtTheEndOfTheIntRange) {
  Engine engine;
  auto* counter = engine.CreateEntity("Counter").AddComponent<Counter>();
  counter->count = GetParam().count;
  counter->step = GetParam().step;
  GetParam().change(*counter);
  EXPECT_EQ(counter->count, GetParam().want);
}

// AddUpToTheTop reaches INT_MAX exactly, with nothing to cut off. Converting -1e30 or a NaN to int
// is undefined in C++, so Hit has to deal with both before any conversion: the first ends at
// INT_MIN, the second leaves the 7 as it was.
INSTANTIATE_TEST_SUITE_P(
    Ends, CounterSaturation,
    ::testing::Values(
        SaturationCase{"AddOnePastTheTop", INT_MAX, 1, [](Counter& c) { c.Add(1); }, INT_MAX},
        SaturationCase{"AddOneBelowTheBottom", INT_MIN, 1, [](Counter& c) { c.Add(-1); }, INT_MIN},
        SaturationCase{"AddUpToTheTop", INT_MAX - 1, 1, [](Counter& c) { c.Add(1); }, INT_MAX},
        SaturationCase{"TickOnePastTheTop", INT_MAX, 1, [](Counter& c) { c.Tick(); }, INT_MAX},
        SaturationCase{"TickOneBelowTheBottom", INT_MIN, -1, [](Counter& c) { c.Tick(); }, INT_MIN},
        SaturationCase{"HitOnePastTheTop", INT_MAX, 1, [](Counter& c) { c.Hit(0.5f); }, INT_MAX},
        SaturationCase{"HugeHitBelowTheBottom", 0, 1, [](Counter& c) { c.Hit(-1e30f); }, INT_MIN},
        SaturationCase{"HitThatIsNotANumber", 7, 1, [](Counter& c) { c.Hit(std::nanf("")); }, 7}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sl::demo

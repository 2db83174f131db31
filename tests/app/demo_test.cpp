#include <gtest/gtest.h>

#include "app/demo/blinker.h"
#include "app/demo/counter.h"
#include "app/demo/spinner.h"
#include "platform/core/engine.h"

namespace sl::app {
namespace {

constexpr double kFrame = 1.0 / 60;

class Demo : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Step(kFrame);
  }
  Engine engine_;
};

TEST_F(Demo, BlinkerSwitchesItsTargetEveryIntervalAndNotFasterAfterReEnabling) {
  auto root = std::make_unique<Entity>("Lamp");
  Entity& bulb = root->AddChild(std::make_unique<Entity>("Bulb"));
  auto* blinker = root->AddComponent<Blinker>();
  blinker->interval = 0.25f;
  blinker->target = &bulb;
  engine_.Adopt(std::move(root));  // at game time 0: switches at 0.25, 0.5, ...
  Frames(20);
  EXPECT_EQ(blinker->blinks, 1);
  EXPECT_FALSE(bulb.activeSelf());
  // Disabled, it stops blinking, although disabling alone keeps sequences.
  blinker->SetEnabled(false);
  Frames(30);
  EXPECT_EQ(blinker->blinks, 1);
  // Enabled again at 0.833 s: one sequence, switching at 1.083 and 1.333.
  blinker->SetEnabled(true);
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
  EXPECT_NEAR(spinner->angle, 1.5 + 45, 1e-3);
  EXPECT_NEAR(top.transform().eulerAngles().y, 1.5 + 45, 1e-2);
  spinner->SetSpeed(-180);
  engine_.time().timeScale = 1;
  Frames(60);
  EXPECT_NEAR(spinner->angle, 360 - 180 + 46.5, 1e-3);  // kept in [0, 360)
}

TEST_F(Demo, CounterTicksOnceAfterTheDelayAndAnswersHits) {
  Entity& e = engine_.CreateEntity("Counter");
  auto* counter = e.AddComponent<Counter>();
  counter->step = 4;
  counter->TickLater(0.1f);
  Frames(6);
  EXPECT_EQ(counter->count, 0);
  Frames(1);
  EXPECT_EQ(counter->count, 4);
  Frames(60);
  EXPECT_EQ(counter->count, 4);
  EXPECT_TRUE(e.SendMessage(Counter::kHit.name, 2.6));
  EXPECT_EQ(counter->count, 7);
}

}  // namespace
}  // namespace sl::app

/*
 * Checks one-shot timers that run on an owner component. Each test asks for a callback after a
 * delay, steps the engine in frames of 1/60 s and counts the runs, covering scaled time, a zero
 * delay, a stopped sequence and an owner whose entity is switched off.
 */
#include <gtest/gtest.h>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/fps/framework_timer.h"
#include "support/frames.h"

namespace sl {
namespace {

constexpr double kDt = 1.0 / 60;

class TimerOwner : public Behaviour {
  SL_COMPONENT(TimerOwner, Behaviour)
};
SL_DEFINE_COMPONENT(TimerOwner, Behaviour) {}

TEST(FrameworkTimerTest, RunsTheStepOnceAfterTheDelayInGameTime) {
  Engine engine;
  auto* owner = engine.CreateEntity("o").AddComponent<TimerOwner>();
  int runs = 0;
  FrameworkTimer::After(*owner, 0.5, [&] { ++runs; });
  // 29 frames come to about 0.483 s, just short of the 0.5 s delay.
  sl::test::StepFrames(engine, 29, kDt);
  EXPECT_EQ(runs, 0);
  engine.time().timeScale = 0;  // stands still
  sl::test::StepFrames(engine, 60, kDt);
  EXPECT_EQ(runs, 0);
  engine.time().timeScale = 1;
  // The frozen frames add nothing, so these three bring game time to 32/60, about 0.533 s.
  sl::test::StepFrames(engine, 3, kDt);
  EXPECT_EQ(runs, 1);
  sl::test::StepFrames(engine, 60, kDt);
  EXPECT_EQ(runs, 1);
}

TEST(FrameworkTimerTest, ZeroDelayWaitsForAFrameAndStoppedOrDeactivatedStepsNeverRun) {
  Engine engine;
  Entity& e = engine.CreateEntity("o");
  auto* owner = e.AddComponent<TimerOwner>();
  int now = 0, stopped = 0, hidden = 0;
  FrameworkTimer::After(*owner, 0, [&] { ++now; });
  EXPECT_EQ(now, 0);
  owner->StopSequence(FrameworkTimer::After(*owner, 0.1, [&] { ++stopped; }));
  engine.Step(kDt);
  EXPECT_EQ(now, 1);
  FrameworkTimer::After(*owner, 0.1, [&] { ++hidden; });
  // Switching the entity off drops the pending step for good; switching it back on does not revive
  // it.
  e.SetActive(false);
  e.SetActive(true);
  sl::test::StepFrames(engine, 30, kDt);
  EXPECT_EQ(stopped, 0);
  EXPECT_EQ(hidden, 0);
}

}  // namespace
}  // namespace sl

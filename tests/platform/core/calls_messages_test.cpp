/*
 * Exercises delayed calls, messages sent by name, and searches for entities by tag, type, name and
 * path. Each test gets its own Engine from a fixture, so frame numbers start afresh and no entity
 * carries over. Delayed calls move forward only while StepFrames runs the engine, and Caller notes
 * the frame in which each operation ran. Message tests read the counters kept by Recorder and
 * Quiet components, while the search tests share one small tree with active, inactive and disabled
 * parts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recorder.h"
#include "support/frames.h"

namespace sl::test {
namespace {

using ::testing::ElementsAre;

constexpr OpName kPing{"Ping"};
constexpr OpName kDamage{"Damage"};

class Caller : public Behaviour {
  SL_COMPONENT(Caller, Behaviour)
  std::vector<std::string> calls;
  void A() { calls.push_back("A@" + std::to_string(Engine::Get().frame())); }
  void B() { calls.push_back("B@" + std::to_string(Engine::Get().frame())); }
  // Schedules itself again while it is running. If a zero delay counted as due at once, this would
  // loop forever inside a single frame.
  void Again() {
    calls.push_back("Again@" + std::to_string(Engine::Get().frame()));
    ScheduleCall(OpName{"Again"}, 0);
  }
};
SL_DEFINE_COMPONENT(Caller, Behaviour) {
  b.Operation("A", &Caller::A);
  b.Operation("B", &Caller::B);
  b.Operation("Again", &Caller::Again);
}

class CallsTest : public ::testing::Test {
 protected:
  CallsTest() : entity(engine.CreateEntity("e")), c(*entity.AddComponent<Caller>()) {}
  // Must stay declared before entity and c: members are initialised in declaration order, and both
  // references are made from this engine.
  Engine engine;
  Entity& entity;
  Caller& c;
};

TEST_F(CallsTest, DueCallsRunInDueOrderThenSchedulingOrder) {
  c.ScheduleCall(OpName{"B"}, 0.1);
  c.ScheduleCall(OpName{"A"}, 0.1);
  // Scheduled last but due first: 0.05 comes up at frame 3. The two calls of 0.1 tie at frame 6,
  // where B precedes A because it was scheduled earlier.
  c.ScheduleCall(OpName{"B"}, 0.05);
  StepFrames(engine, 10);
  EXPECT_THAT(c.calls, ElementsAre("B@3", "B@6", "A@6"));
}

TEST_F(CallsTest, ACallOfZeroDelayRunsNextFrameSoItCannotSpinWithinOne) {
  c.ScheduleCall(OpName{"Again"}, 0);
  StepFrames(engine, 3);
  EXPECT_THAT(c.calls, ElementsAre("Again@1", "Again@2", "Again@3"));
}

TEST_F(CallsTest, CallsSurviveDeactivationAndDisablingButNotDestruction) {
  c.ScheduleCall(OpName{"A"}, 0.1);
  c.SetEnabled(false);
  entity.SetActive(false);
  EXPECT_TRUE(c.IsCallScheduled(OpName{"A"}));
  StepFrames(engine, 7);
  EXPECT_THAT(c.calls, ElementsAre("A@6"));

  // The first call has already run, so this one is still waiting when the entity is destroyed.
  c.ScheduleCall(OpName{"A"}, 0.1);
  Ref<Caller> ref(&c);
  engine.DestroyNow(entity);
  EXPECT_FALSE(ref);
  StepFrames(engine, 10);  // the dropped call must not reach freed memory
  EXPECT_EQ(engine.delayedCalls().pending(), 0u);
}

TEST_F(CallsTest, TimeScaleZeroFreezesCalls) {
  c.ScheduleCall(OpName{"A"}, 0.1);
  engine.time().timeScale = 0;
  // Frozen frames take nothing off the delay of 0.1, so the call still needs its full six frames
  // once the scale is back at 1.
  StepFrames(engine, 100);
  EXPECT_TRUE(c.calls.empty());
  engine.time().timeScale = 1;
  StepFrames(engine, 6);
  EXPECT_EQ(c.calls.size(), 1u);
}

TEST_F(CallsTest, CancelAndIsScheduled) {
  c.ScheduleCall(OpName{"A"}, 0.1);
  c.ScheduleCall(OpName{"B"}, 0.1);
  EXPECT_TRUE(c.IsCallScheduled(OpName{"A"}));
  c.CancelCall(OpName{"A"});
  EXPECT_FALSE(c.IsCallScheduled(OpName{"A"}));
  EXPECT_TRUE(c.IsAnyCallScheduled());
  StepFrames(engine, 10);
  EXPECT_THAT(c.calls, ElementsAre("B@6"));
  EXPECT_FALSE(c.IsAnyCallScheduled());
  c.ScheduleCall(OpName{"A"}, 1);
  c.CancelAllCalls();
  // Seventy frames go well past the delay of 1, so the single entry left is the B from before, and
  // the cancelled A never ran.
  StepFrames(engine, 70);
  EXPECT_EQ(c.calls.size(), 1u);
}

TEST_F(CallsTest, SchedulingAnUnregisteredOperationIsAProgrammingError) {
  EXPECT_THROW(c.ScheduleCall(OpName{"Nope"}, 1), std::logic_error);
}

class MessagesTest : public ::testing::Test {
 protected:
  // The journal lives outside the fixture and would otherwise keep entries from an earlier test.
  void SetUp() override { Journal().clear(); }
  Engine engine;
};

TEST_F(MessagesTest, MessageReachesEveryComponentWithTheOperationEnabledOrNot) {
  Entity& e = engine.CreateEntity("target");
  auto* a = e.AddComponent<Recorder>();
  auto* b = e.AddComponent<Recorder>();
  auto* q = e.AddComponent<Quiet>();
  b->SetEnabled(false);
  EXPECT_TRUE(e.SendMessage(kDamage.name, Value(12.5)));
  EXPECT_DOUBLE_EQ(a->last_damage, 12.5);
  EXPECT_DOUBLE_EQ(b->last_damage, 12.5);
  EXPECT_TRUE(e.SendMessage(kPing.name));
  // One ping each from a, the disabled b, and q, which is of another class.
  EXPECT_EQ(a->pings + b->pings + q->pings, 3);
}

TEST_F(MessagesTest, InactiveObjectsReceiveNothingAndMissingReceiversAreSilent) {
  Entity& e = engine.CreateEntity("target");
  auto* r = e.AddComponent<Recorder>();
  e.SetActive(false);
  EXPECT_FALSE(e.SendMessage(kPing.name));
  EXPECT_EQ(r->pings, 0);
  e.SetActive(true);
  EXPECT_FALSE(e.SendMessage("Die"));  // nobody answers: no error, no log
  EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(MessagesTest, IntegerArgumentReachesARealParameter) {
  Entity& e = engine.CreateEntity("target");
  auto* r = e.AddComponent<Recorder>();
  e.SendMessage(kDamage.name, Value(7));
  EXPECT_DOUBLE_EQ(r->last_damage, 7);
  // An integer widens to the real parameter, but text does not convert, and the error reaches the
  // sender.
  EXPECT_THROW(e.SendMessage(kDamage.name, Value("lots")), ValueError);
}

class FindTest : public ::testing::Test {
 protected:
  // Deep is never deactivated itself; it is inactive through its parent Off. Of the two objects
  // tagged Player, only On can therefore be found by tag at first.
  void SetUp() override {
    Entity& root = engine.CreateEntity("Root");
    Entity& on = engine.CreateEntity("On", &root);
    on.SetTag("Player");
    on.AddComponent<Recorder>();
    Entity& off = engine.CreateEntity("Off", &root);
    off.SetTag("Enemy");
    Entity& deep = engine.CreateEntity("Deep", &off);
    deep.AddComponent<Recorder>();
    deep.SetTag("Player");
    off.SetActive(false);
    auto* disabled = engine.CreateEntity("Disabled", &root).AddComponent<Recorder>();
    disabled->SetEnabled(false);
  }
  Engine engine;
};

TEST_F(FindTest, TagAndTypeSearchesSkipInactiveObjectsPathsDoNot) {
  EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr);
  EXPECT_EQ(engine.FindAllWithTag("Player").size(), 1u);
  EXPECT_EQ(engine.FindWithTag("Player")->name(), "On");
  EXPECT_EQ(engine.FindByName("Deep"), nullptr);
  // Disabled components on active objects are found by type.
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 2u);
  ASSERT_NE(engine.FindPath("Root/Off/Deep"), nullptr);
  EXPECT_EQ(engine.FindPath("Root/Off/Deep")->Path(), "Root/Off/Deep");
  EXPECT_EQ(engine.FindPath("Root/Nope"), nullptr);
  // Activating Off brings Deep back with it, which raises the Player count from 1 to 2.
  engine.FindPath("Root/Off")->SetActive(true);
  EXPECT_EQ(engine.FindAllWithTag("Player").size(), 2u);
  EXPECT_EQ(engine.FindWithTag("Enemy")->name(), "Off");
}

TEST_F(FindTest, KeptObjectsAreFoundByPathAndTag) {
  Entity& keeper = engine.CreateEntity("Holder");
  keeper.SetTag("MainDataHolder");
  engine.KeepAcrossLoads(keeper);
  EXPECT_EQ(engine.FindPath("Holder"), &keeper);
  EXPECT_EQ(engine.FindWithTag("MainDataHolder"), &keeper);
}

}  // namespace
}  // namespace sl::test

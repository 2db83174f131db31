/*
 * Checks when sequences, which are coroutines owned by a component, resume and what ends them.
 * Stepper's coroutines add the current frame number to its marks at their steps, so the expected
 * lists read as frame numbers. A test starts a sequence on an owner, steps frames and compares the
 * marks; frame 0 means before the first step. Frames last 1/60 s unless a test passes another
 * length, so 0.1 s is 6 frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recorder.h"
#include "support/frames.h"

namespace sl::test {
namespace {

using ::testing::ElementsAre;

// Owns sequences and records when each step ran (frame numbers).
class Stepper : public Behaviour {
  SL_COMPONENT(Stepper, Behaviour)
  std::vector<std::uint64_t> marks;

  // Takes the frame from the engine that Engine::Get() returns, so a test that makes a second
  // engine relies on that one being current.
  void Mark() { marks.push_back(Engine::Get().frame()); }

  // Leaves one mark at the start and one after the wait, so a size of 1 means still waiting and 2
  // means finished.
  Sequence WaitThenMark(double seconds) {
    Mark();
    co_await WaitSeconds(seconds);
    Mark();
  }
  Sequence EveryFrame(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      Mark();
    }
  }
  // Never returns by itself; it ends when it is stopped or when its owner is deactivated or
  // destroyed.
  Sequence Forever(double period) {
    for (;;) {
      co_await WaitSeconds(period);
      Mark();
    }
  }
  Sequence Inner() {
    co_await WaitSeconds(0.1);
    Mark();
  }
  Sequence Outer() {
    co_await Inner();
    Mark();
    co_await Inner();
    Mark();
  }
  Sequence DeactivateSelfThenWait() {
    entity().SetActive(false);
    Mark();  // the current step finishes
    co_await WaitSeconds(0);
    Mark();  // never reached
  }
  Sequence PhysicsSteps(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextPhysicsStep();
      Mark();
    }
  }
  // An operation that returns a sequence for its caller to start.
  Sequence Countdown() { return WaitThenMark(0.25); }
};
SL_DEFINE_COMPONENT(Stepper, Behaviour) {
  b.Operation("Countdown", &Stepper::Countdown);
}

class SequenceTest : public ::testing::Test {
 protected:
  // The initializers depend on the order of the members: engine is declared first, so it exists
  // when entity and then s are bound to what it creates.
  SequenceTest() : entity(engine.CreateEntity("owner")), s(*entity.AddComponent<Stepper>()) {}
  Engine engine;
  Entity& entity;
  Stepper& s;
};

TEST_F(SequenceTest, StartedSequenceRunsAtOnceUpToItsFirstWait) {
  s.StartSequence(s.WaitThenMark(1));
  // The mark is 0 because the body ran inside StartSequence, before any frame.
  EXPECT_THAT(s.marks, ElementsAre(0u));
  EXPECT_EQ(s.runningSequences(), 1u);
}

TEST_F(SequenceTest, WaitOfZeroResumesNextFrameNeverTheSame) {
  StepFrames(engine, 1);
  // Started between frames 1 and 2.
  s.StartSequence(s.WaitThenMark(0));
  EXPECT_THAT(s.marks, ElementsAre(1u));
  StepFrames(engine, 1);
  EXPECT_THAT(s.marks, ElementsAre(1u, 2u));
}

TEST_F(SequenceTest, WaitsResumeInTheFirstFrameAtOrPastTheirEnd) {
  struct Case {
    double seconds;
    std::uint64_t frame;  // at 60 frames per second, started before frame 1
  };
  // Seconds times 60, rounded up: 0.01 s is 0.6 of a frame and ends in frame 1, 0.02 s is 1.2
  // frames and ends in frame 2. A wait of exactly 1/60 must not slip to frame 2 through rounding.
  // The 70 steps cover the longest wait, 60 frames.
  for (Case c : {Case{0.5, 30}, Case{1.0, 60}, Case{0.01, 1}, Case{1.0 / 60, 1}, Case{0.02, 2}}) {
    Engine e;
    auto& st = *e.CreateEntity("o").AddComponent<Stepper>();
    st.StartSequence(st.WaitThenMark(c.seconds));
    StepFrames(e, 70);
    ASSERT_EQ(st.marks.size(), 2u) << c.seconds;
    EXPECT_EQ(st.marks[1], c.frame) << "wait of " << c.seconds;
  }
}

TEST_F(SequenceTest, TimeScaleZeroFreezesWaits) {
  s.StartSequence(s.WaitThenMark(0.5));
  StepFrames(engine, 15);
  engine.time().timeScale = 0;
  StepFrames(engine, 600);
  EXPECT_EQ(s.marks.size(), 1u);
  engine.time().timeScale = 1;
  StepFrames(engine, 15);
  // 15 frames use up 0.25 s, the 600 frozen ones nothing, and 15 more the rest: 15 + 600 + 15 =
  // 630.
  EXPECT_THAT(s.marks, ElementsAre(0u, 630u));
}

TEST_F(SequenceTest, FrameWaitsResumeEveryFrameEvenAtTimeScaleZero) {
  engine.time().timeScale = 0;
  s.StartSequence(s.EveryFrame(3));
  StepFrames(engine, 5);
  EXPECT_THAT(s.marks, ElementsAre(1u, 2u, 3u));
}

TEST_F(SequenceTest, DeactivatingTheObjectEndsItsSequencesDisablingDoesNot) {
  s.StartSequence(s.Forever(0.1));
  s.SetEnabled(false);
  // 12 frames are 0.2 s, which makes two periods of 0.1 s and so two marks.
  StepFrames(engine, 12);
  EXPECT_EQ(s.marks.size(), 2u);  // still running while disabled
  entity.SetActive(false);
  EXPECT_EQ(s.runningSequences(), 0u);
  entity.SetActive(true);
  // Activating again must not revive the ended sequence; a live one would add ten marks in these
  // 60 frames.
  StepFrames(engine, 60);
  EXPECT_EQ(s.marks.size(), 2u);
}

TEST_F(SequenceTest, DeactivatingAParentEndsTheSequencesOfChildren) {
  Entity& child = engine.CreateEntity("child", &entity);
  auto& cs = *child.AddComponent<Stepper>();
  cs.StartSequence(cs.Forever(0.1));
  entity.SetActive(false);
  EXPECT_EQ(cs.runningSequences(), 0u);
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
  s.StartSequence(s.Forever(0.1));
  engine.DestroyNow(entity);
  EXPECT_EQ(engine.sequences().live(), 0u);
  StepFrames(engine, 30);  // and nothing resumes into freed memory
}

TEST_F(SequenceTest, SequenceOnAnInactiveObjectIsDroppedUnrun) {
  entity.SetActive(false);
  // Unlike on an active object, not even the part before the first wait runs, so there is no mark
  // and the handle is empty.
  auto handle = s.StartSequence(s.WaitThenMark(0));
  EXPECT_FALSE(handle);
  EXPECT_TRUE(s.marks.empty());
}

TEST_F(SequenceTest, SequenceDeactivatingItsOwnObjectFinishesTheStepThenEnds) {
  // The object goes inactive while its own coroutine is executing, so the coroutine cannot be torn
  // down until it reaches its next wait. The mark made after SetActive(false) proves that the step
  // ran on.
  s.StartSequence(s.DeactivateSelfThenWait());
  EXPECT_THAT(s.marks, ElementsAre(0u));
  EXPECT_EQ(s.runningSequences(), 0u);
  entity.SetActive(true);
  StepFrames(engine, 3);
  EXPECT_THAT(s.marks, ElementsAre(0u));
}

TEST_F(SequenceTest, NestedSequencesRunInsideTheirParent) {
  s.StartSequence(s.Outer());
  StepFrames(engine, 30);
  // Inner ends in frame 6 and Outer goes on in that same frame, hence the pair. The second Inner
  // starts its wait there and ends 6 frames later, in 12.
  EXPECT_THAT(s.marks, ElementsAre(6u, 6u, 12u, 12u));
  EXPECT_EQ(s.runningSequences(), 0u);
}

TEST_F(SequenceTest, StopSequenceEndsOnlyThatOne) {
  auto a = s.StartSequence(s.Forever(0.1));
  s.StartSequence(s.Forever(0.1));
  s.StopSequence(a);
  StepFrames(engine, 6);
  // Both sequences were due in frame 6, so a single mark shows that the other one went on.
  EXPECT_EQ(s.marks.size(), 1u);
  s.StopAllSequences();
  StepFrames(engine, 12);
  EXPECT_EQ(s.marks.size(), 1u);
}

TEST_F(SequenceTest, PhysicsStepWaitsResumeAfterEachStep) {
  engine.time().fixedDeltaTime = 0.02;
  s.StartSequence(s.PhysicsSteps(3));
  // 0.05 s holds two steps of 0.02 s with 0.01 s left over, so the third wait of the sequence is
  // still pending.
  StepFrames(engine, 1, 0.05);  // two steps in one frame
  EXPECT_THAT(s.marks, ElementsAre(1u, 1u));
  engine.time().timeScale = 0;
  StepFrames(engine, 5, 0.05);
  EXPECT_EQ(s.marks.size(), 2u);  // no physics steps while time stands still
}

TEST_F(SequenceTest, OperationReturningASequenceIsStartedByItsCallerOnAnOwner) {
  Entity& other = engine.CreateEntity("caller");
  auto& caller = *other.AddComponent<Stepper>();
  // The coroutine body belongs to `s` and marks there, while `caller` owns its running. 0.25 s is
  // 15 frames, so both marks are in after the steps.
  caller.StartSequence(s.Countdown());
  StepFrames(engine, 15);
  EXPECT_EQ(s.marks.size(), 2u);
  // Owned by the caller: it ends with the caller, not with `s`.
  caller.StartSequence(s.Countdown());
  other.SetActive(false);
  StepFrames(engine, 30);
  // Two marks from the first countdown and the starting mark of the second; the fourth would have
  // come had the sequence outlived its owner.
  EXPECT_EQ(s.marks.size(), 3u);
}

TEST_F(SequenceTest, ReflectedOperationReturningASequenceStartsIt) {
  const OperationInfo* op = Stepper::StaticClass().FindOperation("Countdown");
  ASSERT_NE(op, nullptr);
  // Calling s.Countdown() directly only creates the sequence, whereas the reflected call has no
  // caller to start it and so starts it on `s` itself.
  op->invoke(s, {});
  EXPECT_EQ(s.runningSequences(), 1u);
}

TEST_F(SequenceTest, ManySequencesWithMixedDurationsWakeInDueOrder) {
  // Different durations live in different queues; the order across them must
  // still follow due time.
  std::vector<int> order;
  // The coroutine reaches `order` through the lambda object, not through a copy in its own frame,
  // so `make` must stay alive until the sequences are done. The last is due in frame 18 of the 30
  // stepped. The parameters id and d are copied into the coroutine.
  auto make = [&](int id, double d) -> Sequence {
    co_await WaitSeconds(d);
    order.push_back(id);
  };
  s.StartSequence(make(1, 0.30));
  s.StartSequence(make(2, 0.10));
  s.StartSequence(make(3, 0.20));
  s.StartSequence(make(4, 0.10));
  StepFrames(engine, 30);
  // 2 and 4 are due at the same time, and the one started first wakes first.
  EXPECT_THAT(order, ElementsAre(2, 4, 3, 1));
}

}  // namespace
}  // namespace sl::test

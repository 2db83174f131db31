// Animators: transitions on bools, triggers, numbers and exit times, any-state
// transitions, animation events at their time once per loop and in order,
// nothing while disabled, inactive or at time scale 0, one module per Engine.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "animation_test_util.h"
#include "platform/animation/animation_system.h"

namespace sl::anim_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The controller most tests run. Its default state is second in the list, and Idle's events are
// written out of time order to show that they are sorted. Jump leaves by exit time alone, Sprint
// by a number, and Wave by an exit time together with a condition. Dead has no transitions of its
// own, so once there an animator stays until Play or a new controller moves it. Many tests count
// on these lengths and thresholds, so a change here shifts their numbers.
const char* const kSoldier = R"({
  "parameters": [
    {"name": "Run", "type": "bool"},
    {"name": "Jump", "type": "trigger"},
    {"name": "Die", "type": "trigger"},
    {"name": "Mode", "type": "int"},
    {"name": "Speed", "type": "float"},
    {"name": "Ready", "type": "bool", "initial": true}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Run", "clip": "run", "length": 0.5, "loop": true,
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "Run", "is": false}]}]},
    {"name": "Idle", "clip": "idle", "length": 1, "loop": true,
     "events": [{"time": 0.75, "operation": "Step", "argument": "c"},
                {"time": 0, "operation": "Step", "argument": "a"},
                {"time": 0.25, "operation": "Step", "argument": "b"}],
     "transitions": [
       {"to": "Run", "conditions": [{"parameter": "Run", "is": true}]},
       {"to": "Jump", "conditions": [{"parameter": "Jump"}]},
       {"to": "Sprint", "conditions": [{"parameter": "Speed", "greater": 2.5}]},
       {"to": "Wave", "conditions": [{"parameter": "Mode", "equals": 2},
                                     {"parameter": "Ready", "is": true}]}]},
    {"name": "Jump", "clip": "jump", "length": 0.5,
     "events": [{"time": 0.4, "operation": "Land"}],
     "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Sprint", "clip": "sprint", "length": 0.4, "loop": true,
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "Speed", "less": 1}]}]},
    {"name": "Wave", "clip": "wave", "length": 2,
     "transitions": [{"to": "Idle", "exitTime": 0.5,
                      "conditions": [{"parameter": "Mode", "notEquals": 2}]}]},
    {"name": "Dead", "clip": "death", "length": 1.5,
     "events": [{"time": 1.5, "operation": "Hit", "argument": 2.5}]}
  ],
  "anyState": [{"to": "Dead", "conditions": [{"parameter": "Die"}]}]
})";

// Shares no state or parameter name with the soldier, so anything left over after a swap would
// show. With no default named, it starts in Closed.
const char* const kDoor = R"({
  "parameters": [{"name": "isOpen", "type": "trigger"}],
  "states": [{"name": "Closed", "clip": "door_closed", "length": 1},
             {"name": "Open", "clip": "door_open", "length": 1}]
})";

// Holds one engine and one soldier under test; the three pointers refer to objects owned by the
// engine. Tests set parameters between frames and then step, since conditions are judged during a
// step.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : soldier(Controller(kSoldier, "Soldier")) { Make("Soldier"); }

  // A new soldier becomes the one under test.
  void Make(const std::string& name) {
    // Earlier soldiers are not removed: they stay in the engine and keep being stepped, while the
    // pointers move on to the new one.
    entity = &engine.CreateEntity(name);
    listener = entity->AddComponent<EventListener>();
    animator = entity->AddComponent<Animator>();
    // Set after the animator woke, as a scene file or a script would.
    animator->controller = soldier.get();
  }
  // The state after each of `n` frames.
  std::vector<std::string> StatesOver(int n) {
    // One entry a frame, so a state that is passed through between two checks still shows up in
    // the list.
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      engine.Step(kFrame);
      out.push_back(animator->currentStateName());
    }
    return out;
  }

  std::unique_ptr<AnimatorController> soldier;  // outlives the engine's objects
  Engine engine;
  Entity* entity = nullptr;
  EventListener* listener = nullptr;
  Animator* animator = nullptr;
};

// No frame has run yet: the first question put to the animator is enough to place it in its
// default state.
TEST_F(AnimatorTest, StartsInTheDefaultStateWithInitialParameters) {
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(animator->currentClipName(), "idle");
  EXPECT_DOUBLE_EQ(animator->currentClipLength(), 1.0);
  EXPECT_DOUBLE_EQ(animator->normalizedTime(), 0.0);
  EXPECT_TRUE(animator->GetBool("Ready"));
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_TRUE(animator->HasParameter("Mode"));
  EXPECT_FALSE(animator->HasParameter("Nope"));
}

TEST_F(AnimatorTest, ABoolLeadsThereAndBack) {
  animator->SetBool("Run", true);
  StepFrames(engine, 1);
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_DOUBLE_EQ(animator->currentClipLength(), 0.5);
  // A full second is two rounds of the 0.5 s looping clip; with the bool still true, the loop's
  // end alone must not lead out of Run.
  StepFrames(engine, 60);
  EXPECT_EQ(animator->currentStateName(), "Run");
  animator->SetBool("Run", false);
  StepFrames(engine, 1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

// Written in Update (frame step 4), read in LateUpdate (step 7): the animator
// took the transition in between, in step 6 of the same frame.
class RunSwitch : public Behaviour {
  SL_COMPONENT(RunSwitch, Behaviour)
  Animator* animator = nullptr;
  std::vector<std::string> seen;
  void Update() override {
    // The counter reads 3 during the third Update, so the third entry in `seen` is the first that
    // can say Run.
    if (Engine::Get().frame() == 3) animator->SetBool("Run", true);
  }
  void LateUpdate() override { seen.push_back(animator->currentStateName()); }
};
SL_DEFINE_COMPONENT(RunSwitch, Behaviour) {}

TEST_F(AnimatorTest, ATransitionIsTakenInTheFrameItsConditionComesTrue) {
  auto* sw = entity->AddComponent<RunSwitch>();
  sw->animator = animator;
  StepFrames(engine, 4);
  // Had the animator run before Update or after LateUpdate, the third entry would still be Idle
  // and the change would show one frame late.
  EXPECT_THAT(sw->seen, ElementsAre("Idle", "Idle", "Run", "Run"));
}

TEST_F(AnimatorTest, NumberAndCombinedConditions) {
  struct Case {
    const char* what;
    // A plain function pointer: the lambdas below capture nothing and act only on the animator
    // they are given.
    void (*set)(Animator&);
    const char* state;
  };
  // "greater" is strict, so 2.5 stays in Idle and 2.6 leaves. Wave needs both Mode 2 and Ready,
  // and Ready starts out true, so setting Mode alone is enough until Ready is cleared.
  const Case cases[] = {
      {"float at the threshold", [](Animator& a) { a.SetFloat("Speed", 2.5f); }, "Idle"},
      {"float above", [](Animator& a) { a.SetFloat("Speed", 2.6f); }, "Sprint"},
      {"int equal", [](Animator& a) { a.SetInteger("Mode", 2); }, "Wave"},
      {"int other", [](Animator& a) { a.SetInteger("Mode", 3); }, "Idle"},
      {"one of two conditions",
       [](Animator& a) {
         a.SetInteger("Mode", 2);
         a.SetBool("Ready", false);
       },
       "Idle"},
      {"wrong type changes nothing",
       [](Animator& a) {
         // A setter returns false for a missing name or a parameter of another type. SetTrigger on
         // Run must not turn that bool on, or the animator would leave Idle.
         EXPECT_FALSE(a.SetBool("Speed", true));
         EXPECT_FALSE(a.SetTrigger("Run"));
         EXPECT_FALSE(a.SetInteger("Nope", 1));
       },
       "Idle"},
  };
  for (const Case& c : cases) {
    // A new soldier for each case, so that no parameter or state carries over from the one before.
    Make(c.what);
    c.set(*animator);
    StepFrames(engine, 1);
    EXPECT_EQ(animator->currentStateName(), c.state) << c.what;
  }
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFires) {
  animator->SetTrigger("Jump");
  // GetBool also reads triggers, which lets a test see whether one is still waiting.
  EXPECT_TRUE(animator->GetBool("Jump"));
  std::vector<std::string> states = StatesOver(120);
  EXPECT_EQ(states.front(), "Jump");
  EXPECT_FALSE(animator->GetBool("Jump"));
  // Counts the frames where Jump begins. Over two seconds the soldier is back in Idle after about
  // half a second, so a trigger that was not used up would send it into Jump again.
  int entries = 0;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i] == "Jump" && (i == 0 || states[i - 1] != "Jump")) ++entries;
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(states.back(), "Idle");
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionUsesItOneTransitionAStep) {
  animator->SetBool("Run", true);
  StepFrames(engine, 1);
  animator->SetTrigger("Jump");
  StepFrames(engine, 10);
  EXPECT_EQ(animator->currentStateName(), "Run");  // Run has no use for Jump
  EXPECT_TRUE(animator->GetBool("Jump"));
  animator->SetBool("Run", false);
  // Both transitions could be taken at once, Run to Idle and then Idle to Jump, but a step takes
  // only one by condition, so Jump comes a frame later.
  EXPECT_THAT(StatesOver(2), ElementsAre("Idle", "Jump"));
  EXPECT_FALSE(animator->GetBool("Jump"));
}

TEST_F(AnimatorTest, AResetTriggerFiresNothing) {
  animator->SetTrigger("Jump");
  animator->ResetTrigger("Jump");
  StepFrames(engine, 5);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnExitTimeTransitionLeavesWhenTheClipHasPlayed) {
  animator->SetTrigger("Jump");
  StepFrames(engine, 29);  // 29/60 s of a 0.5 s clip
  EXPECT_EQ(animator->currentStateName(), "Jump");
  // The frame that enters Jump already counts in full towards it: 29 frames are 29/60 s, and
  // divided by the 0.5 s clip that is 29/30.
  EXPECT_NEAR(animator->normalizedTime(), 29.0 / 30, 1e-9);
  // Frame 30 lands on the exit point itself, where rounding may decide either way; by frame 31 the
  // state has surely changed.
  StepFrames(engine, 2);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // The part of the step after the exit point was spent in the new state.
  EXPECT_GT(animator->stateTime(), 0.0);
  EXPECT_LE(animator->stateTime(), 2 * kFrame + 1e-9);
  const std::vector<std::string> names = listener->Names();
  // Land sits at 0.4 s, before the exit point, and must be heard once even though the state is
  // left soon after.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Land"), 1);
}

TEST_F(AnimatorTest, TheRestOfAStepPastAnExitPointRunsInTheNewState) {
  animator->speed = 0.7f;  // exit points fall inside frames
  // Worked out from the same float as the animator's speed, since 0.7f is not exactly 0.7 and the
  // check below allows only 1e-9.
  const double step = 0.7f * kFrame;
  animator->SetTrigger("Jump");
  StepFrames(engine, 42);  // 42 steps: 0.49 s of the 0.5 s clip
  EXPECT_EQ(animator->currentStateName(), "Jump");
  // Drops Idle's first event and Jump's Land, leaving only what the crossing frame brings.
  listener->heard.clear();
  StepFrames(engine, 1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // 43 steps make about 0.5017 s, so about 0.0017 s is left over for Idle; a version that dropped
  // the rest would give 0, and one that restarted the step would give a full one.
  EXPECT_NEAR(animator->stateTime(), 43 * step - 0.5, 1e-9);
  EXPECT_THAT(listener->Names(), ElementsAre("Step a"));  // Idle's event at 0, on entry
}

// Wave's exit time of 0.5 on a 2 s clip lies at 1 s. It is the earliest moment to leave, not the
// only one: once it has passed, the transition is taken in the first step where its condition
// holds.
TEST_F(AnimatorTest, AnExitTimeWithAConditionWaitsForTheCondition) {
  animator->SetInteger("Mode", 2);
  StepFrames(engine, 1);
  ASSERT_EQ(animator->currentStateName(), "Wave");
  StepSeconds(engine, 1.5);  // past the exit point at 1 s; Mode still 2
  EXPECT_EQ(animator->currentStateName(), "Wave");
  animator->SetInteger("Mode", 0);
  StepFrames(engine, 1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnAnyStateTransitionLeavesEveryStateButNeverReentersItsTarget) {
  for (const char* start : {"Idle", "Run", "Jump", "Sprint"}) {
    // From the second round on, Play also brings the animator out of Dead, which no transition
    // leaves.
    ASSERT_TRUE(animator->Play(start));
    // Run and Speed are set to suit the starting state, so that its own transitions give it no
    // reason to leave and the move can only come from Die.
    animator->SetBool("Run", std::string(start) == "Run");
    animator->SetFloat("Speed", std::string(start) == "Sprint" ? 3.0f : 0.0f);
    animator->SetTrigger("Die");
    StepFrames(engine, 1);
    EXPECT_EQ(animator->currentStateName(), "Dead") << "from " << start;
    EXPECT_FALSE(animator->GetBool("Die"));
  }
  const double before = animator->stateTime();
  animator->SetTrigger("Die");
  StepFrames(engine, 30);
  EXPECT_EQ(animator->currentStateName(), "Dead");
  // Reentering would have set the state's time back to 0. It grows by 30 frames, half a second,
  // and the trigger stays set because no transition used it.
  EXPECT_NEAR(animator->stateTime(), before + 30 * kFrame, 1e-9);
  EXPECT_TRUE(animator->GetBool("Die"));
}

// From Idle both Run and Die would apply in the same step; the any-state list is looked at first,
// so Die wins.
TEST_F(AnimatorTest, AnyStateTransitionsAreTriedBeforeTheStatesOwn) {
  animator->SetBool("Run", true);
  animator->SetTrigger("Die");
  StepFrames(engine, 1);
  EXPECT_EQ(animator->currentStateName(), "Dead");
}

// Play needs no step and asks for no condition: the new state begins at time 0 in the call itself.
// An unknown name returns false and leaves the current state running.
TEST_F(AnimatorTest, PlayEntersAStateAtOnce) {
  StepFrames(engine, 10);
  EXPECT_TRUE(animator->Play("Wave"));
  EXPECT_EQ(animator->currentStateName(), "Wave");
  EXPECT_DOUBLE_EQ(animator->stateTime(), 0.0);
  EXPECT_FALSE(animator->Play("Nope"));
  EXPECT_EQ(animator->currentStateName(), "Wave");
}

// Two and a half rounds of the 1 s clip reach 2.25 s but not the event at 2.75 s, which makes
// eight events. The one at time 0 fires on entry and again at the start of each round.
TEST_F(AnimatorTest, EventsFireAtTheirTimeOncePerLoopInTimeOrder) {
  StepSeconds(engine, 2.5);
  EXPECT_THAT(listener->Names(), ElementsAre("Step a", "Step b", "Step c", "Step a", "Step b",
                                             "Step c", "Step a", "Step b"));
  // Game times in the order the events are heard: Idle is entered at 0, so each is the round's
  // number plus the event's time in the clip.
  const double when[] = {0, 0.25, 0.75, 1, 1.25, 1.75, 2, 2.25};
  for (std::size_t i = 0; i < listener->heard.size(); ++i) {
    // Heard in the frame whose step passed the event's time.
    EXPECT_GE(listener->heard[i].at, when[i] - 1e-9) << i;
    EXPECT_LT(listener->heard[i].at, when[i] + kFrame + 1e-9) << i;
  }
}

TEST_F(AnimatorTest, ALongStepFiresEveryEventItPassesInTimeOrder) {
  // 54 times 1/60 s is 0.9 s, so the first frame passes 0, 0.25 and 0.75. The second runs on to
  // 1.8 s and passes 1, 1.25 and 1.75, that is all three events of the next round.
  animator->speed = 54;  // 0.9 s of clip a frame
  StepFrames(engine, 1);
  EXPECT_THAT(listener->Names(), ElementsAre("Step a", "Step b", "Step c"));
  StepFrames(engine, 1);  // 0.9 to 1.8: over the loop's end
  EXPECT_THAT(listener->Names(),
              ElementsAre("Step a", "Step b", "Step c", "Step a", "Step b", "Step c"));
}

// The event lies exactly on the clip's last moment, 1.5 s, so the end must count as part of the
// clip. State time runs on afterwards without firing it again: 4 s is about 2.67 clip lengths.
TEST_F(AnimatorTest, AnEventAtTheEndOfAClipThatDoesNotLoopFiresOnceWithItsArgument) {
  animator->Play("Dead");
  StepSeconds(engine, 4);
  EXPECT_THAT(listener->Names(), ElementsAre("Hit 2.5"));
  EXPECT_NEAR(listener->heard[0].at, 1.5, kFrame + 1e-9);
  EXPECT_GT(animator->normalizedTime(), 2.0);  // the state holds its last pose
}

TEST_F(AnimatorTest, NothingMovesWhileTheAnimatorIsDisabledOrItsObjectInactive) {
  for (bool by_object : {false, true}) {
    StepFrames(engine, 10);
    const std::size_t heard = listener->heard.size();
    const double time = animator->stateTime();
    // Parameters can still be set while nothing runs; the trigger waits and is used in the first
    // frame after the animator is back.
    animator->SetTrigger("Jump");
    if (by_object)
      entity->SetActive(false);
    else
      animator->SetEnabled(false);
    StepSeconds(engine, 2);
    EXPECT_EQ(listener->heard.size(), heard) << by_object;
    EXPECT_EQ(animator->currentStateName(), "Idle") << by_object;
    EXPECT_DOUBLE_EQ(animator->stateTime(), time) << by_object;
    if (by_object)
      entity->SetActive(true);
    else
      animator->SetEnabled(true);
    StepFrames(engine, 1);
    EXPECT_EQ(animator->currentStateName(), "Jump") << by_object;
    // Returns to Idle so that the second round, through the object, starts from the same state as
    // the first.
    animator->Play("Idle");
  }
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesStatesTransitionsAndEvents) {
  StepFrames(engine, 1);
  // Forgets the event at 0 heard in the frame above, so that anything in the list afterwards came
  // while time stood still.
  listener->heard.clear();
  engine.time().timeScale = 0;
  animator->SetTrigger("Jump");
  const double time = animator->stateTime();
  StepSeconds(engine, 3);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_DOUBLE_EQ(animator->stateTime(), time);
  EXPECT_TRUE(listener->heard.empty());
  // The trigger set during the freeze was kept, so the first moving frame takes the transition.
  engine.time().timeScale = 1;
  StepFrames(engine, 1);
  EXPECT_EQ(animator->currentStateName(), "Jump");
}

// At this speed one step passes all three events, so c was already due when b's handler disabled
// the animator. It must be dropped, and the two further frames must add nothing.
TEST_F(AnimatorTest, AHandlerThatDisablesTheAnimatorStopsTheRestOfItsEvents) {
  animator->speed = 54;
  listener->disableOn = "b";
  StepFrames(engine, 3);
  EXPECT_THAT(listener->Names(), ElementsAre("Step a", "Step b"));
}

// No frame is needed between the change and the checks: the animator notices the new controller
// when it is next asked something. The old parameters go with the old controller, and with none
// set the state name is empty and the length 0.
TEST_F(AnimatorTest, ChangingTheControllerStartsOverInItsDefaultState) {
  auto door = Controller(kDoor, "Door");
  animator->SetBool("Run", true);
  StepFrames(engine, 1);
  animator->controller = door.get();
  EXPECT_EQ(animator->currentStateName(), "Closed");
  EXPECT_FALSE(animator->HasParameter("Run"));
  EXPECT_TRUE(animator->SetTrigger("isOpen"));
  animator->controller = nullptr;
  EXPECT_EQ(animator->currentStateName(), "");
  EXPECT_DOUBLE_EQ(animator->currentClipLength(), 0.0);
  StepFrames(engine, 1);  // no controller: nothing to run
}

// Hit takes a float and the text "hard" is not one. The error passes out through the engine's step
// to the caller, and its opening has to say which object, event, state and controller are at
// fault; what follows is left unchecked.
TEST_F(AnimatorTest, AnEventArgumentTheReceiverCannotTakeNamesTheEventAndObject) {
  auto bad = Controller(R"({"states": [{"name": "S", "clip": "s", "length": 1,
      "events": [{"time": 0.1, "operation": "Hit", "argument": "hard"}]}]})",
                        "Bad");
  animator->controller = bad.get();
  try {
    StepSeconds(engine, 0.5);
    FAIL() << "expected a ValueError";
  } catch (const ValueError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Soldier: animation event \"Hit\" of state \"S\" in "
                                    "controller \"Bad\": "));
  }
}

// A death clip that lays a body down: the model under the animator's object
// turns about its feet and rises off the ground, gathering speed (a quarter
// of the way at half the clip), gets there at the clip's end and is left
// alone after, while the animator's own object goes on turning as it likes.
TEST_F(AnimatorTest, APosedStateMovesItsObjectOverTheClipAndThenLeavesItBe) {
  const auto fall = Controller(R"({
    "parameters": [{"name": "Die", "type": "trigger"}],
    "states": [
      {"name": "Alive", "clip": "idle", "length": 1, "loop": true},
      {"name": "Dead", "clip": "fall", "length": 1,
       "pose": {"path": "Model", "rotation": [-90, 0, 0], "offset": [0, 0.2, 0]}},
      {"name": "Gone", "clip": "ghost", "length": 1, "pose": {"path": "Nowhere", "offset": [0, 9, 0]}}
    ],
    "anyState": [{"to": "Dead", "conditions": [{"parameter": "Die"}]}]})",
                               "Fall");
  Entity& model = engine.CreateEntity("Model", entity);
  // Starts off the centre to show that the pose's offset is added to where the model stood and
  // does not replace it: x stays 0.5 to the end.
  model.transform().SetLocalPosition({0.5f, 0, 0});
  Entity& head = engine.CreateEntity("Head", &model);
  head.transform().SetLocalPosition({0, 1.6f, 0});
  animator->controller = fall.get();
  engine.Step(kFrame);
  EXPECT_EQ(model.transform().localPosition(), glm::vec3(0.5f, 0, 0)) << "alive, it stands";

  const glm::quat lying = Transform::RotationFromEuler({-90, 0, 0});
  animator->SetTrigger("Die");
  // Progress is the square of the clip's share: at 0.5 it is 0.25, which gives 0.25 * 0.2 = 0.05
  // in height and 0.25 * 90 = 22.5 degrees.
  for (int i = 0; i < 30; ++i) engine.Step(kFrame);  // half the clip
  ASSERT_EQ(animator->currentStateName(), "Dead");
  EXPECT_NEAR(model.transform().localPosition().y, 0.05f, 0.005f) << "a quarter of the way";
  EXPECT_NEAR(glm::angle(model.transform().localRotation()), glm::radians(22.5f), 0.01f);
  // 70 frames in all, past the 60 of the clip, so the pose has reached its end.
  for (int i = 0; i < 40; ++i) engine.Step(kFrame);
  EXPECT_LT(glm::distance(model.transform().localPosition(), glm::vec3(0.5f, 0.2f, 0)), 1e-4f);
  // A quaternion and its negative are the same turn, hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(model.transform().localRotation(), lying)), 1.0f, 1e-5f);
  // The head was 1.6 above the model; laid flat that height turns sideways, and only the 0.2
  // offset is left.
  EXPECT_NEAR(head.transform().position().y, 0.2f, 1e-3f) << "its head on the ground";

  // Laid down, it is left where it is: what moves it later is not undone.
  model.transform().SetLocalPosition({3, 0.2f, 0});
  entity->transform().SetEulerAngles({0, 90, 0});
  for (int i = 0; i < 30; ++i) engine.Step(kFrame);
  EXPECT_EQ(model.transform().localPosition(), glm::vec3(3, 0.2f, 0));
  EXPECT_NEAR(entity->transform().eulerAngles().y, 90, 1e-3f);

  // A path that names nothing moves nothing.
  animator->Play("Gone");
  // 90 frames are 1.5 s, longer than Gone's 1 s clip, so a pose applied to the wrong object would
  // have shown fully by now.
  for (int i = 0; i < 90; ++i) engine.Step(kFrame);
  EXPECT_EQ(model.transform().localPosition(), glm::vec3(3, 0.2f, 0));
  EXPECT_EQ(entity->transform().localPosition(), glm::vec3(0));
}

// The module appears with an engine's first animator and is shared by the later ones. Its size
// counts animators and goes down as soon as an object is destroyed.
TEST_F(AnimatorTest, EachEngineHasOneAnimationModule) {
  AnimationSystem* module = engine.FindModule<AnimationSystem>();
  ASSERT_NE(module, nullptr);
  Make("Second");
  EXPECT_EQ(engine.FindModule<AnimationSystem>(), module);
  EXPECT_EQ(module->size(), 2u);
  {
    // A second engine living beside the first must get a module of its own, or animators of one
    // would be run by the other.
    Engine other;
    EXPECT_EQ(other.FindModule<AnimationSystem>(), nullptr);
    other.CreateEntity("Lone").AddComponent<Animator>();
    ASSERT_NE(other.FindModule<AnimationSystem>(), nullptr);
    EXPECT_NE(other.FindModule<AnimationSystem>(), module);
    EXPECT_EQ(other.FindModule<AnimationSystem>()->size(), 1u);
  }
  engine.DestroyNow(*entity);
  EXPECT_EQ(module->size(), 1u);
}

// Wakes the engine's first animator from inside a physics step.
class Spawner : public Behaviour {
  SL_COMPONENT(Spawner, Behaviour)
  AnimatorController* controller = nullptr;
  Animator* spawned = nullptr;
  void FixedUpdate() override {
    // Spawns once only, as FixedUpdate comes again with later physics steps.
    if (spawned) return;
    Entity& e = Engine::Get().CreateEntity("Spawned");
    e.AddComponent<EventListener>();
    spawned = e.AddComponent<Animator>();
    spawned->controller = controller;
  }
};
SL_DEFINE_COMPONENT(Spawner, Behaviour) {}

TEST(AnimationModuleTest, AnAnimatorThatWakesInAPhysicsStepRunsInThatFrame) {
  auto soldier = Controller(kSoldier, "Soldier");
  Engine engine;
  auto* spawner = engine.CreateEntity("Spawner").AddComponent<Spawner>();
  spawner->controller = soldier.get();
  // Matches the physics step to the frame, so that the single frame below contains a physics step
  // and the spawner gets its turn.
  engine.time().fixedDeltaTime = kFrame;
  StepFrames(engine, 1);
  ASSERT_NE(spawner->spawned, nullptr);
  // The module did not exist when the frame began, yet the animator must have played one full
  // frame and fired its event at 0. Were the module picked up only from the next frame on, the
  // time would be 0 and the list empty.
  EXPECT_NEAR(spawner->spawned->stateTime(), kFrame, 1e-9);
  EXPECT_THAT(spawner->spawned->entity().GetComponent<EventListener>()->Names(),
              ElementsAre("Step a"));
}

}  // namespace
}  // namespace sl::anim_test

/*
 * Runs short scripts through the fixture's Run and checks the exit code, both output streams and
 * the state left in the engine. A Run boots a scene, spends one frame on it, then carries out the
 * steps in order until one fails. The frame count carries on from one Run to the next within a
 * test, so a later expectation adds to the earlier total. Parameterised suites cover the error
 * texts, the field kinds and the steps that need an absent part; the single tests cover frame
 * counts, object lookup, messages and state kept across loads.
 */
#include "app/script/script_runner.h"

#include <gtest/gtest.h>

#include "app/exit_code.h"
#include "app/support/script_fixture.h"
#include "app/support/script_probe.h"
#include "support/demo/counter.h"
#include "support/demo/spinner.h"

namespace sl::app::test {
namespace {

// Both accessors look the object up afresh on each call, because a Run or a load can rebuild the
// scene and a stored reference would outlive its component. They dereference the component pointer
// unchecked, so use them only after a Run that leaves World/Probe in place.
class Runner : public ScriptFixture {
 protected:
  ScriptProbe& Probe() { return *Find("World/Probe").GetComponent<ScriptProbe>(); }
  Counter& ProbeCounter() { return *Find("World/Probe").GetComponent<Counter>(); }
};

// A comment is no step, so the summary counts 0 steps, yet the boot still runs one frame of 1/60
// s, printed as 0.0166667.
TEST_F(Runner, BootsTheFirstSceneOfTheBuild) {
  EXPECT_EQ(Run("# nothing but a comment\n"), kExitPassed) << Err();
  EXPECT_EQ(engine_.activeScene().name(), "Arena");
  EXPECT_EQ(engine_.frame(), 1u);
  EXPECT_EQ(Out(), "t.script: 0 steps passed in 1 frames (0.0166667 s)\n");
  EXPECT_EQ(Err(), "");
}

// With `load` as the first step the default scene is not built at all, and the frame count stays
// at 1 because the load takes the place of the boot frame instead of adding to it.
TEST_F(Runner, ALoadFirstReplacesTheBoot) {
  EXPECT_EQ(Run("load Yard\nexpect scene Yard"), kExitPassed) << Err();
  EXPECT_EQ(builds_.arena, 0);
  EXPECT_EQ(builds_.yard, 1);
  EXPECT_EQ(engine_.frame(), 1u);
}

// Arena is built twice, by the boot and again by name, as loading a scene builds it anew. The
// three frames are the boot frame plus one for each load.
TEST_F(Runner, LoadsByNameOrBuildIndex) {
  EXPECT_EQ(Run("expect scene Arena\nload 1\nexpect scene Yard\nload Arena\nexpect scene Arena"),
            kExitPassed)
      << Err();
  EXPECT_EQ(builds_.arena, 2);
  EXPECT_EQ(builds_.yard, 1);
  EXPECT_EQ(engine_.frame(), 3u);
}

// An unknown name and an unknown index give different messages. Err() holds the text of the latest
// Run only, so the second check does not see the first message.
TEST_F(Runner, FailsToLoadASceneTheBuildLacks) {
  EXPECT_EQ(Run("frames 2\nload Nowhere"), kExitFailed);
  EXPECT_EQ(Err(), "t.script:2: cannot load: scene \"Nowhere\" is not in the build\n");
  EXPECT_EQ(Run("load 7"), kExitFailed);
  EXPECT_EQ(Err(), "t.script:1: cannot load: no scene has build index 7\n");
}

// The scene's own error line is printed without the script's name and line in front, and the exit
// code differs from that of a failed step. The scene that was open before stays the active one.
TEST_F(Runner, ASceneThatFailsToBuildPrintsItsLineAndExits2) {
  EXPECT_EQ(Run("frames 1\nload Broken\nframes 1"), kExitMalformed);
  EXPECT_EQ(Err(), kBrokenSceneLine + "\n");
  EXPECT_EQ(engine_.activeScene().name(), "Arena");
}

TEST_F(Runner, FramesAndSecondsRunFixedFrames) {
  EXPECT_EQ(Run("frames 10"), kExitPassed) << Err();
  EXPECT_EQ(engine_.frame(), 11u);
  EXPECT_EQ(Run("seconds 0.5\nseconds 0.01\nseconds 0\nframes 0"), kExitPassed) << Err();
  // The second Run adds its boot frame, 30 frames for 0.5 s at 60 per second, and 1 for 0.01 s,
  // which is shorter than a frame but still runs a whole one. Zero seconds and zero frames add
  // nothing.
  EXPECT_EQ(engine_.frame(), 11u + 1 + 30 + 1);
  EXPECT_NEAR(engine_.time().unscaledDeltaTime, 1.0 / 60, 1e-12);
}

// At half time scale `seconds 1` still runs 60 frames, 61 with the boot. Game time gains 1/60 s in
// the boot frame at full scale, then 60 frames of 1/120 s, which is 0.5 s.
TEST_F(Runner, SecondsCountFrameTimeNotGameTime) {
  EXPECT_EQ(Run("call World/Probe ScriptProbe.SetTimeScale 0.5\nseconds 1"), kExitPassed) << Err();
  EXPECT_EQ(engine_.frame(), 61u);
  EXPECT_NEAR(engine_.time().time, 1.0 / 60 + 0.5, 1e-9);
}

TEST_F(Runner, WaitsForAnObjectToChangeState) {
  // The blinker switches the light every 0.5 s of game time from its start in
  // the boot frame, so in frames 31 and 61.
  EXPECT_EQ(Run("wait World/Lamp/Light inactive 1\nexpect active World/Lamp/Light no"), kExitPassed)
      << Err();
  EXPECT_EQ(engine_.frame(), 31u);
  // Each run boots anew; a wait for a state that already holds runs no frame.
  EXPECT_EQ(Run("wait World/Lamp/Light inactive 1\nwait World/Lamp/Light active 1\n"
                "wait World/Lamp/Light active 1"),
            kExitPassed)
      << Err();
  EXPECT_EQ(engine_.frame(), 31u + 61u);
}

// A limit of 0.2 s is 12 frames, 13 with the boot, and the 100 frames after it never run. A
// missing object is tolerated while waiting for active, since it may still appear, and is reported
// at the timeout. Waiting for inactive gives the lookup error instead, so a mistyped path cannot
// pass as inactive.
TEST_F(Runner, AWaitThatTimesOutFails) {
  EXPECT_EQ(Run("wait World/Lamp/Light inactive 0.2\nframes 100"), kExitFailed);
  EXPECT_EQ(Err(), "t.script:1: expected \"World/Lamp/Light\" inactive within 0.2 s, got active\n");
  EXPECT_EQ(engine_.frame(), 13u);
  EXPECT_EQ(Run("wait World/Ghost active 0.1"), kExitFailed);
  EXPECT_EQ(Err(),
            "t.script:1: expected \"World/Ghost\" active within 0.1 s, got no such object\n");
  EXPECT_EQ(Run("wait World/Ghost inactive 1"), kExitFailed);
  EXPECT_EQ(Err(), "t.script:1: no object \"World/Ghost\" in the open scene or the kept objects\n");
}

// Each word is converted to the type of its parameter: the quoted "a b" stays one argument, three
// numbers fill one vector, and an object path becomes a reference. The count of -3 is 2 - 5, so
// both calls reached the same component.
TEST_F(Runner, CallsOperationsWithConvertedArguments) {
  EXPECT_EQ(Run("call World/Probe Counter.Add 2\n"
                "call World/Probe Counter.Add -5\n"
                "call World/Probe ScriptProbe.Configure 3 2 true \"a b\"\n"
                "call World/Probe ScriptProbe.Place 1 -2 3.5\n"
                "call World/Probe ScriptProbe.Aim World/Door\n"),
            kExitPassed)
      << Err();
  EXPECT_EQ(ProbeCounter().count, -3);
  EXPECT_EQ(Probe().whole, 3);
  EXPECT_FLOAT_EQ(Probe().real, 2.0f);
  EXPECT_TRUE(Probe().flag);
  EXPECT_EQ(Probe().label, "a b");
  EXPECT_EQ(Probe().offset, glm::vec3(1, -2, 3.5f));
  EXPECT_EQ(Probe().other.get(), &Find("World/Door"));
}

// The call is due at 0.5 s of game time, so it has not run after 0.4 s and has run after 0.6 s.
// The margin of 0.1 s on either side keeps the test independent of the exact frame in which it
// fires.
TEST_F(Runner, CallRunsADelayedCallInGameTime) {
  EXPECT_EQ(Run("call World/Probe Counter.TickLater 0.5\n"
                "seconds 0.4\n"
                "expect field World/Probe Counter.count 0\n"
                "seconds 0.2\n"
                "expect field World/Probe Counter.count 1\n"),
            kExitPassed)
      << Err();
}

// The error text has no trailing newline; the test adds it before comparing the whole error
// output.
struct RunFailure {
  const char* script;
  const char* error;
};

class RunnerFails : public Runner, public ::testing::WithParamInterface<RunFailure> {};

// The output must be empty too: the summary line is printed only for a run that passes.
TEST_P(RunnerFails, WithFileLineAndExit1) {
  EXPECT_EQ(Run(GetParam().script), kExitFailed) << GetParam().script;
  EXPECT_EQ(Err(), std::string(GetParam().error) + "\n");
  EXPECT_EQ(Out(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RunnerFails,
    ::testing::Values(
        RunFailure{"call World/Nobody Counter.Add 1",
                   "t.script:1: no object \"World/Nobody\" in the open scene or the kept objects"},
        RunFailure{"call World/Lamp Counter.Add 1", "t.script:1: no Counter on \"World/Lamp\""},
        RunFailure{"call World/Probe ScriptProbe.Aim World/Nobody",
                   "t.script:1: no object \"World/Nobody\""},
        RunFailure{"call World/Probe ScriptProbe.Fail",
                   "t.script:1: step \"call\" failed: the probe broke"},
        RunFailure{"set World/Probe ScriptProbe.gear 6",
                   "t.script:1: ScriptProbe.gear: 6 is above the field's maximum 5"},
        RunFailure{"set World/Probe ScriptProbe.gear 0",
                   "t.script:1: ScriptProbe.gear: 0 is below the field's minimum 1"},
        RunFailure{"set World/Probe ScriptProbe.rate 0",
                   "t.script:1: ScriptProbe.rate: 0 is not above the field's exclusive minimum 0"},
        RunFailure{"set World/Probe ScriptProbe.rate -0.25",
                   "t.script:1: ScriptProbe.rate: -0.25 is not above the field's exclusive "
                   "minimum 0"},
        RunFailure{"set World/Probe ScriptProbe.numbers 4 -1 2",
                   "t.script:1: ScriptProbe.numbers[1]: -1 is below the field's minimum 0"},
        RunFailure{"set World/Probe ScriptProbe.counter World/Lamp",
                   "t.script:1: no Counter on \"World/Lamp\""},
        RunFailure{"move World/Nobody 1 2 3",
                   "t.script:1: no object \"World/Nobody\" in the open scene or the kept objects"},
        RunFailure{"message World/Lamp Hit 1",
                   "t.script:1: nothing on \"World/Lamp\" answers message \"Hit\" with an "
                   "argument"},
        RunFailure{"expect active World/Door yes",
                   "t.script:1: expected \"World/Door\" active, got inactive"},
        RunFailure{"expect active World/Probe no",
                   "t.script:1: expected \"World/Probe\" inactive, got active"},
        RunFailure{"expect active World/Hidden/Inner yes",
                   "t.script:1: expected \"World/Hidden/Inner\" active, got inactive"},
        RunFailure{"expect field World/Probe Counter.count 3",
                   "t.script:1: expected Counter.count on \"World/Probe\" to be 3, got 0"},
        RunFailure{"expect field World/Probe ScriptProbe.label \"x y\"",
                   "t.script:1: expected ScriptProbe.label on \"World/Probe\" to be \"x y\", "
                   "got \"\""},
        RunFailure{"expect field World/Probe ScriptProbe.other World/Door",
                   "t.script:1: expected ScriptProbe.other on \"World/Probe\" to be object "
                   "World/Door, got no object"},
        RunFailure{"expect scene Yard", "t.script:1: expected scene \"Yard\", got \"Arena\""},
        RunFailure{"expect timescale 0.5", "t.script:1: expected time scale 0.5, got 1"},
        RunFailure{"frames 3\nexpect scene Yard\ncall World/Probe Counter.Add 1",
                   "t.script:2: expected scene \"Yard\", got \"Arena\""}));

// The frame count of 4 is the boot plus `frames 3`. The count of 0 shows that the call after the
// failed step did not run either.
TEST_F(Runner, StopsAtTheFirstFailedStep) {
  EXPECT_EQ(Run("frames 3\nexpect scene Yard\ncall World/Probe Counter.Add 1\nframes 5"),
            kExitFailed);
  EXPECT_EQ(ProbeCounter().count, 0);
  EXPECT_EQ(engine_.frame(), 4u);
}

// `words` is the value as a script writes it, and may be several words for vectors and lists.
struct FieldCase {
  const char* field;
  const char* words;
  const char* close;  // a value that `expect field` takes as equal
  const char* other;  // one it does not
};

class RunnerFields : public Runner, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(RunnerFields, SetThenExpectEveryKind) {
  const auto& c = GetParam();
  const std::string path = "World/Probe ScriptProbe.";
  EXPECT_EQ(Run("set " + path + c.field + " " + c.words + "\nexpect field " + path + c.field + " " +
                c.words + "\nexpect field " + path + c.field + " " + c.close),
            kExitPassed)
      << c.field << ": " << Err();
  EXPECT_EQ(Run("set " + path + c.field + " " + c.words + "\nexpect field " + path + c.field + " " +
                c.other),
            kExitFailed)
      << c.field;
  EXPECT_TRUE(Err().starts_with("t.script:2: expected ScriptProbe." + std::string(c.field) +
                                " on \"World/Probe\" to be "))
      << Err();
}

// The real-number cases bracket the tolerance: 2.5 matches 2.5009 but not 2.502, and 0.001 matches
// 0.0011 but not 0.003. Integers are compared as numbers, so +7 equals 7, and lists must agree in
// length. `none` stands for an empty reference. Gear 1 and 5 sit on its limits and must be
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RunnerFields,
    ::testing::Values(FieldCase{"whole", "7", "+7", "8"}, FieldCase{"small", "-100", "-100", "100"},
                      FieldCase{"real", "2.5", "2.5009", "2.502"},
                      FieldCase{"flag", "true", "true", "false"},
                      FieldCase{"label", "\"two words\"", "\"two words\"", "two"},
                      FieldCase{"flat", "1 2", "1.0005 2", "1 2.01"},
                      FieldCase{"offset", "1 -2 3.5", "1 -2 3.5004", "1 2 3.5"},
                      FieldCase{"other", "World/Door", "World/Door", "World/Lamp"},
                      FieldCase{"other", "none", "none", "World/Lamp"},
                      FieldCase{"counter", "World/Door", "World/Door", "World/Probe"},
                      FieldCase{"numbers", "4 5 6", "4 5 6", "4 5"},
                      FieldCase{"numbers", "0", "0", "1"}, FieldCase{"gear", "1", "1", "2"},
                      FieldCase{"gear", "5", "5", "4"},
                      FieldCase{"rate", "0.001", "0.0011", "0.003"}));

// A list is refused as a whole: in `5 -5` the first element is valid, yet the field keeps {1, 2},
// so the limits are checked before anything is stored.
TEST_F(Runner, ASetOutsideTheLimitsLeavesTheFieldAsItWas) {
  EXPECT_EQ(Run("set World/Probe ScriptProbe.gear 3\nset World/Probe ScriptProbe.gear 9"),
            kExitFailed);
  EXPECT_EQ(Probe().gear, 3);
  EXPECT_EQ(Run("set World/Probe ScriptProbe.numbers 1 2\n"
                "set World/Probe ScriptProbe.numbers 5 -5"),
            kExitFailed);
  EXPECT_EQ(Probe().numbers, (std::vector<int>{1, 2}));
}

// The order matters: the light is placed first so that moving its parent afterwards carries it
// along. Swapping the steps would leave the light at (0, 5, 0).
TEST_F(Runner, MovesToAWorldPosition) {
  EXPECT_EQ(Run("move World/Lamp/Light 0 5 0\nmove World/Lamp 1 2 3"), kExitPassed) << Err();
  const glm::vec3 lamp = Find("World/Lamp").transform().position();
  EXPECT_NEAR(lamp.x, 1, 1e-5);
  EXPECT_NEAR(lamp.y, 2, 1e-5);
  EXPECT_NEAR(lamp.z, 3, 1e-5);
  // The light was put at (0, 5, 0) under a lamp at the world's (10, 0, 0), then
  // moved with its lamp by (-9, 2, 3).
  const glm::vec3 light = Find("World/Lamp/Light").transform().position();
  EXPECT_NEAR(light.x, -9, 1e-5);
  EXPECT_NEAR(light.y, 7, 1e-5);
  EXPECT_NEAR(light.z, 3, 1e-5);
}

// The argument 2.6 raises the count from 0 to 3, so it is not truncated to 2. The step to
// World/Door passes although the object is inactive, unlike a message that nothing on the target
// answers, which fails the step.
TEST_F(Runner, SendsMessages) {
  EXPECT_EQ(Run("message World/Probe Hit 2.6\nmessage World/Probe Ping\n"
                "message World/Door Hit 5\nexpect field World/Probe Counter.count 3"),
            kExitPassed)
      << Err();
  EXPECT_EQ(Probe().pings, 1);
  // A message to an inactive object does nothing, as in the engine.
  EXPECT_EQ(Find("World/Door").GetComponent<Counter>()->count, 0);
}

TEST_F(Runner, ExpectsActivityAndFindsInactiveObjects) {
  EXPECT_EQ(Run("expect active World/Probe yes\nexpect active World/Door no\n"
                "expect active World/Hidden/Inner no\nexpect active Spinner yes"),
            kExitPassed)
      << Err();
}

TEST_F(Runner, ExpectsTheTimeScaleWithinTolerance) {
  EXPECT_EQ(Run("expect timescale 1\ncall World/Probe ScriptProbe.SetTimeScale 0.5\n"
                "expect timescale 0.5\nexpect timescale 0.5009\nexpect timescale 0.4995"),
            kExitPassed)
      << Err();
  EXPECT_EQ(Run("expect timescale 0.502"), kExitFailed);
  EXPECT_EQ(Err(), "t.script:1: expected time scale 0.502, got 0.5\n");
}

// After the load the kept probe is still found under its old path, alongside the objects of the
// new scene.
TEST_F(Runner, FindsTheObjectsKeptAcrossLoads) {
  EXPECT_EQ(Run("call World/Probe ScriptProbe.Keep\nload Yard\nexpect scene Yard\n"
                "call World/Probe Counter.Add 4\nexpect field World/Probe Counter.count 4\n"
                "expect active Gate yes"),
            kExitPassed)
      << Err();
}

// The boot frame counts, so `frames 59` completes 60 frames, or 1 s, and the angle is 90. One more
// second at -45 per second brings it back to 45. In `Spinner Spinner.angle` the first word is the
// object and the second names the component.
TEST_F(Runner, DemoBehavioursRunUnderTheScript) {
  EXPECT_EQ(Run("frames 59\nexpect field Spinner Spinner.angle 90\n"
                "call Spinner Spinner.SetSpeed -45\nseconds 1\n"
                "expect field Spinner Spinner.angle 45\n"),
            kExitPassed)
      << Err();
}

class RunnerWithoutPart
    : public Runner,
      public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

// These steps are accepted when the script is read and fail only when reached: the three frames
// before them run, giving 4 with the boot, and the exit code is that of a failed step, not of a
// malformed script.
TEST_P(RunnerWithoutPart, FailsTheStepWhenItRuns) {
  const auto& [line, reason] = GetParam();
  EXPECT_EQ(Run(std::string("frames 3\n") + line + "\nframes 10"), kExitFailed);
  EXPECT_EQ(Err(), "t.script:2: " + std::string(reason) + "\n");
  EXPECT_EQ(engine_.frame(), 4u);
}

// The steps with a target name World/Probe, which exists in the boot scene, so a failed lookup
// cannot be the cause of the error.
INSTANTIATE_TEST_SUITE_P(
    Steps, RunnerWithoutPart,
    ::testing::Values(
        std::pair{"click World/Probe",
                  "step \"click\" needs the UI, which this build does not have"},
        std::pair{"down World/Probe", "step \"down\" needs the UI, which this build does not have"},
        std::pair{"up World/Probe", "step \"up\" needs the UI, which this build does not have"},
        std::pair{"toggle World/Probe on",
                  "step \"toggle\" needs the UI, which this build does not have"},
        std::pair{"slide World/Probe 0.5",
                  "step \"slide\" needs the UI, which this build does not have"},
        std::pair{"expect text World/Probe hi",
                  "step \"expect text\" needs the UI, which this build does not have"},
        std::pair{"expect fill World/Probe 1",
                  "step \"expect fill\" needs the UI, which this build does not have"},
        std::pair{"reply ok",
                  "step \"reply\" needs the advert bridge, which this build does not have"},
        std::pair{"expect platform-call ShowAd",
                  "step \"expect platform-call\" needs the advert bridge, which this build does "
                  "not have"}));

}  // namespace
}  // namespace sl::app::test

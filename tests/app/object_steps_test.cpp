// The steps on objects and their components, on the Range scene: world
// positions and rotations (Euler degrees, applied z, then x, then y),
// distances, enabled flags of behaviours and of components with a flag of
// their own, showing and hiding, absence, and the time scale. Each passes in
// its own form and fails with its one line.

#include <gtest/gtest.h>

#include "app/exit_code.h"
#include "app/support/range_run.h"

namespace sl::app::test {
namespace {

TEST(ObjectSteps, PositionsAreWorldPositionsWithinATolerance) {
  // The optional last number is the tolerance, 0.001 when left out. Base stands at z 4, so asking
  // for 4.01 is 0.01 away: it passes within 0.02 and fails within 0.005. Tower/Top is found by its
  // path and compared by its place in the world, not its offset from the tower.
  RunCases({
      {"expect position Base 3 0 4", kExitPassed, ""},
      {"expect position Tower/Top 3 3 0", kExitPassed, ""},
      {"expect position Base 3 0 4.01 0.02", kExitPassed, ""},
      {"expect position Base 3 0 4.5", kExitFailed,
       "t.script:1: expected \"Base\" at 3 0 4.5 (within 0.001), got 3 0 4 (0.5 away)"},
      {"expect position Base 3 0 4.01 0.005", kExitFailed,
       "t.script:1: expected \"Base\" at 3 0 4.01 (within 0.005), got 3 0 4 (0.01 away)"},
      {"move Base 1 2 3\nexpect position Base 1 2 3", kExitPassed, ""},
      {"expect position Nowhere 0 0 0", kExitFailed,
       "t.script:1: no object \"Nowhere\" in the open scene or the kept objects"},
  });
}

TEST(ObjectSteps, RotationsAreWorldRotationsComparedAsRotations) {
  // 450 and -270 are 90 with a full turn added or taken away, so they name the same rotation. In
  // the last case the shared yaw of 90 cancels out, leaving the angle between a pitch of 30 and a
  // roll of 30: twice the arc cosine of cos 15 squared, about 42.18 degrees.
  RunCases({
      // The tower's yaw, then the top's own pitch: Euler (30, 90, 0).
      {"expect rotation Tower/Top 30 90 0", kExitPassed, ""},
      {"expect rotation Tower 0 450 0", kExitPassed, ""},
      {"expect rotation Tower 0 -270 0", kExitPassed, ""},
      {"expect rotation Tower 0 91 0 1.5", kExitPassed, ""},
      {"expect rotation Tower 0 91 0", kExitFailed,
       "t.script:1: expected \"Tower\" rotated 0 91 0 (within 0.001 degrees), got 0 90 0 (1 "
       "degrees off)"},
      {"expect rotation Tower/Top 0 90 30", kExitFailed,
       "t.script:1: expected \"Tower/Top\" rotated 0 90 30 (within 0.001 degrees), got 30 90 0 "
       "(42.1812 degrees off)"},
  });
}

TEST(ObjectSteps, DistancesCompareByTheirOperator) {
  // Base lies 3 and 4 units along two axes from Origin, so the distance is exactly 5 and even ==
  // can be tested. Tower/Top is at 3 3 0, about 4.24 away. Swapping the two objects changes
  // nothing.
  RunCases({
      {"expect distance Origin Base == 5", kExitPassed, ""},
      {"expect distance Origin Base < 5.1", kExitPassed, ""},
      {"expect distance Base Origin <= 5", kExitPassed, ""},
      {"expect distance Origin Base >= 5", kExitPassed, ""},
      {"expect distance Origin Tower/Top > 4", kExitPassed, ""},
      {"expect distance Origin Base > 5", kExitFailed,
       "t.script:1: expected the distance from \"Origin\" to \"Base\" to be > 5, got 5"},
      {"expect distance Origin Base == 4.99", kExitFailed,
       "t.script:1: expected the distance from \"Origin\" to \"Base\" to be == 4.99, got 5"},
      {"expect distance Origin Ghost < 1", kExitFailed,
       "t.script:1: no object \"Ghost\" in the open scene or the kept objects"},
  });
}

TEST(ObjectSteps, EnabledFlagsAreReadAndSet) {
  // Crate's Counter starts disabled. The fourth case still finds it so after the second switched
  // it on, which shows that every case starts with a fresh scene. Switchboard keeps a flag of its
  // own, and the step must change the same one that the field step reads.
  RunCases({
      {"expect enabled Crate Counter no", kExitPassed, ""},
      {"enable Crate Counter on\nexpect enabled Crate Counter yes", kExitPassed, ""},
      {"expect enabled Probe Switchboard yes\nenable Probe Switchboard off\n"
       "expect enabled Probe Switchboard no\nexpect field Probe Switchboard.enabled false",
       kExitPassed, ""},
      {"expect enabled Crate Counter yes", kExitFailed,
       "t.script:1: expected Counter on \"Crate\" enabled, got disabled"},
      {"expect enabled Probe AudioSource no", kExitFailed,
       "t.script:1: expected AudioSource on \"Probe\" disabled, got enabled"},
      {"enable Origin Counter on", kExitFailed, "t.script:1: no Counter on \"Origin\""},
  });
}

TEST(ObjectSteps, ShowHideAndAbsence) {
  // Active means active together with all parents, so showing Tower/Top under a hidden Tower
  // leaves it inactive. An inactive object still exists and is not absent. A vanished one is
  // absent at once, before the next frame, and takes its children along.
  RunCases({
      {"hide Tower\nexpect active Tower/Top no\nshow Tower\nexpect active Tower/Top yes",
       kExitPassed, ""},
      {"hide Tower\nshow Tower/Top\nexpect active Tower/Top no", kExitPassed, ""},
      {"expect absent Ghost\nexpect absent Tower/Bottom", kExitPassed, ""},
      {"call Probe RangeProbe.Vanish\nexpect absent Probe\nframes 1\nexpect absent Probe",
       kExitPassed, ""},
      {"call Tower RangeProbe.Vanish\nexpect absent Tower/Top\nframes 1\nexpect absent Tower/Top",
       kExitPassed, ""},
      {"hide Tower/Top\nexpect absent Tower/Top", kExitFailed,
       "t.script:2: expected no object \"Tower/Top\", got one (inactive)"},
      {"expect absent Base", kExitFailed,
       "t.script:1: expected no object \"Base\", got one (active)"},
      {"show Ghost", kExitFailed,
       "t.script:1: no object \"Ghost\" in the open scene or the kept objects"},
  });
}

TEST(ObjectSteps, TheTimeScaleIsSetBetweenFrames) {
  // This test keeps its own run instead of using RunCases because it reads the engine's clock
  // afterwards.
  RangeRun run;
  ASSERT_EQ(run.Run("timescale 0.5\nexpect timescale 0.5\nseconds 1\ntimescale 0\nseconds 1\n"
                    "expect timescale 0"),
            kExitPassed)
      << run.err.str();
  // The boot frame adds 1/60, the first second at half scale 0.5 and the second at scale 0
  // nothing, about 0.516667 in all. That the last wait ends at all shows that "seconds" does not
  // count scaled time.
  EXPECT_NEAR(run.engine.time().time, 1.0 / 60 + 0.5, 1e-9) << "the boot frame, then half a second";
}

}  // namespace
}  // namespace sl::app::test

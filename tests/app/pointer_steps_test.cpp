// The steps at screen positions and the click, press and release by path, on
// the Range scene: each goes through the input and the UI's pointer to the
// topmost control or drag area under the finger, and runs its frames.

#include <gtest/gtest.h>

#include "app/exit_code.h"
#include "app/support/range_run.h"
#include "platform/fps/first_person_camera.h"

namespace sl::app::test {
namespace {

TEST(PointerSteps, PressAndReleaseLandOnTheTopmostControl) {
  RunCases({
      // Fire: (100, 100)-(300, 200); Cover, over it, from x 250.
      {"press 200 150\nexpect log down\nexpect field Crate Counter.count 0\nrelease 200 150\n"
       "expect log up\nexpect field Crate Counter.count 1",
       kExitPassed, ""},
      {"press 200 150\nrelease 1000 500\nexpect log up\nexpect field Crate Counter.count 0",
       kExitPassed, ""},
      {"press 280 150\nrelease 280 150\nexpect no-log down\nexpect field Crate Counter.count 0",
       kExitPassed, ""},
      {"press 2000 10", kExitFailed,
       "t.script:1: cannot press at (2000, 10): it is off the 1920 x 1080 screen"},
      {"press 10 -1", kExitFailed,
       "t.script:1: cannot press at (10, -1): it is off the 1920 x 1080 screen"},
      {"release 10 10", kExitFailed,
       "t.script:1: cannot release at (10, 10): the pointer is not held"},
      {"press 10 10\npress 20 20", kExitFailed,
       "t.script:2: cannot press at (20, 20): the pointer is already held (pressed on \"Look\")"},
  });
}

TEST(PointerSteps, ClickDownAndUpByPathAimAtTheRectangleCentre) {
  RunCases({
      {"click Hud/Fire\nexpect field Crate Counter.count 1\nexpect log down\nexpect no-log down",
       kExitPassed, ""},
      {"down Hud/Fire\nexpect log down\nframes 5\nup Hud/Fire\nexpect log up\n"
       "expect field Crate Counter.count 1",
       kExitPassed, ""},
      {"up Hud/Fire\nexpect no-log up", kExitPassed, ""},
      {"set Hud/Cover UiRect.offsetMin 150 100\nclick Hud/Fire", kExitFailed,
       "t.script:2: cannot click \"Hud/Fire\": \"Hud/Cover\" is over it at (200, 150)"},
      {"enable Hud/Fire Button off\ndown Hud/Fire", kExitFailed,
       "t.script:2: cannot press \"Hud/Fire\": its Button is disabled"},
  });
}

TEST(PointerSteps, EachGestureRunsItsFrames) {
  RangeRun run;
  ASSERT_EQ(run.Run("click Hud/Fire\npress 10 10\nrelease 10 10\ndrag 500 500 10 0 0.1"),
            kExitPassed)
      << run.err.str();
  // The boot frame, a tap, a press, a release, and a drag: its press, six
  // moves and its release.
  EXPECT_EQ(run.engine.frame(), 1u + 1 + 1 + 1 + 8);
}

TEST(PointerSteps, ADragOnTheLookAreaTurnsTheView) {
  RunCases({
      // One degree a pixel: 30 to the right turns yaw 30, 20 down pitches 20 down.
      {"drag 1000 500 30 -20 0.25\nexpect rotation Player/View 20 30 0", kExitPassed, ""},
      // Started on a button, the drag is the button's.
      {"drag 200 150 30 -20 0.25\nexpect rotation Player/View 0 0 0\nexpect log up", kExitPassed,
       ""},
      {"drag 1900 10 50 0 1", kExitFailed,
       "t.script:1: cannot drag from (1900, 10) to (1950, 10): it is off the 1920 x 1080 screen"},
      {"press 200 150\ndrag 10 10 5 5 1", kExitFailed,
       "t.script:2: cannot drag from (10, 10) to (15, 15): the pointer is already held (pressed on "
       "\"Hud/Fire\")"},
  });
}

}  // namespace
}  // namespace sl::app::test

// The written forms of the steps that read and change objects, sounds, the
// log, the player and the pointer: each is accepted in its forms, and a
// malformed one is refused before anything runs, with its line and exit 2.

#include <gtest/gtest.h>

#include "app/exit_code.h"
#include "app/support/range_run.h"

namespace sl::app::test {
namespace {

// Checks the grammar alone. A line may name an object that is not there or expect a value that
// does not hold, and the test still passes, because such a step is read, run and then fails, which
// is a different exit code from malformed. What the steps do when they run has to be tested
// elsewhere; a new written form of a step belongs in this list.
TEST(CheckStepsGrammar, EveryFormIsAccepted) {
  // Optional arguments appear both left out and given, and many rows sit on the edge of a rule
  // whose other side is refused in the next test: layer 31 against 32, a screen side of 16384
  // against 16385, a drag of 0 seconds against -1, MIN equal to MAX against MIN above it. Hash
  // digits may be in either case. An index may have a leading zero, as in "Slot[01]", and may
  // follow any name in a path, while "a[b]c" is an ordinary name because its brackets are not at
  // the end.
  for (const char* line : {"expect position Base 1 2 3",
                           "expect position Base 1 2 3 0.5",
                           "expect rotation Base 0 90 0",
                           "expect rotation Base 0 90 0 2",
                           "expect distance Base Origin < 3",
                           "expect distance Base Origin == 5",
                           "expect enabled Crate Counter yes",
                           "expect enabled Probe Switchboard no",
                           "enable Crate Counter off",
                           "show Base",
                           "hide Base",
                           "expect absent Ghost",
                           "timescale 0",
                           "timescale 2.5",
                           "expect animator Puppet Speed 0.5",
                           "expect animator Puppet Hits -2",
                           "expect animator Puppet Go true",
                           "expect animator-state Puppet Idle",
                           "expect sound beep",
                           "expect sound beep 3",
                           "expect no-sound beep",
                           "expect log \"two words\"",
                           "expect no-log x",
                           "expect platform-calls ADShowNative 0",
                           "expect activity SetWeapon no",
                           "expect item Medkit 2",
                           "press 10 20",
                           "release 10.5 20",
                           "drag 1 2 -3 4 0.5",
                           "drag 1 2 3 4 0",
                           "expect hash 0123456789abcdef",
                           "expect hash 0123456789ABCDEF",
                           "screenshot shots/frame.png",
                           "expect layout",
                           "expect layout 2400x1080",
                           "expect layout 1x16384",
                           "expect material Statue 0 _Progress < 1",
                           "expect material Statue 2 _Progress == -0.5",
                           "expect texture Statue 0 _MainTex grain",
                           "expect texture Statue 0 _MainTex none",
                           "expect layer Statue 31",
                           "expect component Statue Renderer no",
                           "expect count Rack/Slot 0",
                           "expect count Rack/Slot[2]/Peg 1",
                           "expect active Rack[0]/Slot[01] yes",
                           "show a[b]c",
                           "expect number Board/Score -5 5",
                           "expect number Board/Score 1 1",
                           "expect destination Walker 1 2 3",
                           "expect destination Walker 1 2 3 0.5",
                           "expect log hello 0",
                           "expect log \"two words\" 3",
                           "remember c Crate Counter.count",
                           "remember k Tower RangeProbe.chime",
                           "remember n Board/Score Text.text"}) {
    // A new engine for each line, since several of them change state: "timescale 0", "hide Base"
    // or "enable Crate Counter off" would otherwise carry over into the lines after them.
    RangeRun run;
    // The line is the whole script, so a malformed status can only come from the form under test.
    const int status = run.Run(line);
    // Not compared with kExitPassed on purpose: kExitFailed is a fine answer here, as it shows the
    // line got past the parser. The printed error names the rule that refused the form when the
    // check does fail.
    EXPECT_NE(status, kExitMalformed) << line << ": " << run.err.str();
  }
}

// Each row is a script, its exit code and the full error text. The text is part of what is tested:
// a changed usage line, argument name or limit in a step shows up here as a failing row. The rows
// need no matching objects for most rules, because arguments, class names, fields and remembered
// names are all checked while the script is read, before a scene object is looked up.
TEST(CheckStepsGrammar, MalformedFormsAreRefusedBeforeTheRun) {
  // The count in "got N" leaves out the step's own words: "expect distance Base < 3" has Base, <
  // and 3, so it got 3 of 4. "expect changed" has two count messages: none at all is "at least 1
  // argument", while 2 or 4 are "1 or 3", since OP and VALUE come together. Layer -1 fails as a
  // whole number and layer 32 as a layer, so the number is read before its range is checked.
  // Quotes make a word a text, which is why "true" and "1280x720" are refused when quoted. The
  // last row fails because no earlier line remembers c.
  const StepCase cases[] = {
      {"expect position Base 1 2", kExitMalformed,
       "t.script:1: step \"expect position\" takes 4 to 5 arguments (expect position PATH X Y Z "
       "[TOLERANCE]), got 3"},
      {"expect rotation Base 1 2 3 -1", kExitMalformed,
       "t.script:1: TOLERANCE must be a number >= 0, got \"-1\""},
      {"expect rotation Base 1 two 3", kExitMalformed,
       "t.script:1: Y must be a number, got \"two\""},
      {"expect distance Base Origin ~ 3", kExitMalformed,
       "t.script:1: expected < or <= or > or >= or ==, got \"~\""},
      {"expect distance Base < 3", kExitMalformed,
       "t.script:1: step \"expect distance\" takes 4 arguments (expect distance PATH PATH "
       "<|<=|>|>=|== VALUE), got 3"},
      {"expect enabled Crate Nope yes", kExitMalformed, "t.script:1: no component class \"Nope\""},
      {"expect enabled Crate UiRect yes", kExitMalformed,
       "t.script:1: UiRect has no enabled flag (it is no behaviour)"},
      {"enable Crate Counter yes", kExitMalformed, "t.script:1: expected on or off, got \"yes\""},
      {"show", kExitMalformed, "t.script:1: step \"show\" takes 1 argument (show PATH), got 0"},
      {"hide a//b", kExitMalformed, "t.script:1: object path \"a//b\" has an empty name in it"},
      {"timescale -1", kExitMalformed, "t.script:1: VALUE must be a number >= 0, got \"-1\""},
      {"expect animator Puppet Speed fast", kExitMalformed,
       "t.script:1: an animator parameter's value is true, false or a number, got \"fast\""},
      {"expect animator Puppet Go \"true\"", kExitMalformed,
       "t.script:1: an animator parameter's value is true, false or a number, got \"true\""},
      {"expect sound beep -1", kExitMalformed,
       "t.script:1: N must be a whole number >= 0, got \"-1\""},
      {"expect sound beep 1.5", kExitMalformed,
       "t.script:1: N must be a whole number >= 0, got \"1.5\""},
      {"expect no-sound beep 1", kExitMalformed,
       "t.script:1: step \"expect no-sound\" takes 1 argument (expect no-sound CLIP), got 2"},
      {"expect log", kExitMalformed,
       "t.script:1: step \"expect log\" takes 1 to 2 arguments (expect log TEXT [N]), got 0"},
      {"expect platform-calls ADShowNative", kExitMalformed,
       "t.script:1: step \"expect platform-calls\" takes 2 arguments (expect platform-calls "
       "METHOD N), got 1"},
      {"expect activity Fly yes", kExitMalformed,
       "t.script:1: expected Jump or Crouch or Attack or Reload or Zoom or SetWeapon or Dead, got "
       "\"Fly\""},
      {"expect item Medkit many", kExitMalformed,
       "t.script:1: N must be a whole number >= 0, got \"many\""},
      {"press 10", kExitMalformed,
       "t.script:1: step \"press\" takes 2 arguments (press X Y), got 1"},
      {"release x 10", kExitMalformed, "t.script:1: X must be a number, got \"x\""},
      {"drag 1 2 3 4 -1", kExitMalformed,
       "t.script:1: SECONDS must be a number of seconds from 0 to 315360000 (ten years), got "
       "\"-1\""},
      {"screenshot", kExitMalformed,
       "t.script:1: step \"screenshot\" takes 1 argument (screenshot PATH), got 0"},
      {"screenshot a.png b.png", kExitMalformed,
       "t.script:1: step \"screenshot\" takes 1 argument (screenshot PATH), got 2"},
      {"expect layout 2400", kExitMalformed,
       "t.script:1: a screen size is WxH in pixels, each from 1 to 16384, got \"2400\""},
      {"expect layout 0x1080", kExitMalformed,
       "t.script:1: a screen size is WxH in pixels, each from 1 to 16384, got \"0x1080\""},
      {"expect layout 16385x1080", kExitMalformed,
       "t.script:1: a screen size is WxH in pixels, each from 1 to 16384, got \"16385x1080\""},
      {"expect layout 1280x720x2", kExitMalformed,
       "t.script:1: a screen size is WxH in pixels, each from 1 to 16384, got \"1280x720x2\""},
      {"expect layout \"1280x720\"", kExitMalformed,
       "t.script:1: a screen size is WxH in pixels, each from 1 to 16384, got \"1280x720\""},
      {"expect layout 1280x720 2400x1080", kExitMalformed,
       "t.script:1: step \"expect layout\" takes 0 to 1 arguments (expect layout [WxH]), got 2"},
      {"expect hash 12345", kExitMalformed,
       "t.script:1: a state hash is 16 hexadecimal digits, got \"12345\""},
      {"expect hash 0123456789abcdeg", kExitMalformed,
       "t.script:1: a state hash is 16 hexadecimal digits, got \"0123456789abcdeg\""},
      {"expect hash -123456789abcdef", kExitMalformed,
       "t.script:1: a state hash is 16 hexadecimal digits, got \"-123456789abcdef\""},
      {"expect material Statue x _Progress == 1", kExitMalformed,
       "t.script:1: INDEX must be a whole number >= 0, got \"x\""},
      {"expect material Statue 0 _Progress ~ 1", kExitMalformed,
       "t.script:1: expected < or <= or > or >= or ==, got \"~\""},
      {"expect material Statue 0 _Progress == high", kExitMalformed,
       "t.script:1: VALUE must be a number, got \"high\""},
      {"expect material Statue 0 _Progress 1", kExitMalformed,
       "t.script:1: step \"expect material\" takes 5 arguments (expect material PATH INDEX "
       "PROPERTY <|<=|>|>=|== VALUE), got 4"},
      {"expect texture Statue 0 _MainTex", kExitMalformed,
       "t.script:1: step \"expect texture\" takes 4 arguments (expect texture PATH INDEX PROPERTY "
       "NAME), got 3"},
      {"expect texture Statue -1 _MainTex grain", kExitMalformed,
       "t.script:1: INDEX must be a whole number >= 0, got \"-1\""},
      {"expect layer Statue 32", kExitMalformed,
       "t.script:1: a layer is a whole number from 0 to 31, got \"32\""},
      {"expect layer Statue -1", kExitMalformed,
       "t.script:1: N must be a whole number >= 0, got \"-1\""},
      {"expect component Statue Nope yes", kExitMalformed,
       "t.script:1: no component class \"Nope\""},
      {"expect component Statue Renderer maybe", kExitMalformed,
       "t.script:1: expected yes or no, got \"maybe\""},
      {"expect count Rack/Slot[x] 1", kExitMalformed,
       "t.script:1: object path \"Rack/Slot[x]\": \"Slot[x]\" is no name with an index, which is "
       "a whole number from 0 to 999999999 in brackets after it (Trooper[1])"},
      {"expect count Rack/[1] 1", kExitMalformed,
       "t.script:1: object path \"Rack/[1]\": \"[1]\" is no name with an index, which is a whole "
       "number from 0 to 999999999 in brackets after it (Trooper[1])"},
      {"show Rack/Slot[-1]", kExitMalformed,
       "t.script:1: object path \"Rack/Slot[-1]\": \"Slot[-1]\" is no name with an index, which "
       "is a whole number from 0 to 999999999 in brackets after it (Trooper[1])"},
      {"hide Slot[]", kExitMalformed,
       "t.script:1: object path \"Slot[]\": \"Slot[]\" is no name with an index, which is a "
       "whole number from 0 to 999999999 in brackets after it (Trooper[1])"},
      {"expect active Slot[1000000000] yes", kExitMalformed,
       "t.script:1: object path \"Slot[1000000000]\": \"Slot[1000000000]\" is no name with an "
       "index, which is a whole number from 0 to 999999999 in brackets after it (Trooper[1])"},
      {"expect count Rack/Slot many", kExitMalformed,
       "t.script:1: N must be a whole number >= 0, got \"many\""},
      // A path in a value is checked as a step's own.
      {"set Look TouchLook.camera Player/View[x]", kExitMalformed,
       "t.script:1: TouchLook.camera: object path \"Player/View[x]\": \"View[x]\" is no name "
       "with an index, which is a whole number from 0 to 999999999 in brackets after it "
       "(Trooper[1])"},
      {"expect number Board/Score 999 500", kExitMalformed,
       "t.script:1: MIN must not be above MAX, got 999 and 500"},
      {"expect number Board/Score 500", kExitMalformed,
       "t.script:1: step \"expect number\" takes 3 arguments (expect number PATH MIN MAX), got 2"},
      {"expect number Board/Score five 9", kExitMalformed,
       "t.script:1: MIN must be a number, got \"five\""},
      {"expect destination Walker 1 2", kExitMalformed,
       "t.script:1: step \"expect destination\" takes 4 to 5 arguments (expect destination PATH "
       "X Y Z [TOLERANCE]), got 3"},
      {"expect destination Walker 1 2 3 -1", kExitMalformed,
       "t.script:1: TOLERANCE must be a number >= 0, got \"-1\""},
      {"expect log hello -1", kExitMalformed,
       "t.script:1: N must be a whole number >= 0, got \"-1\""},
      {"expect log hello 1 2", kExitMalformed,
       "t.script:1: step \"expect log\" takes 1 to 2 arguments (expect log TEXT [N]), got 3"},
      {"remember c Crate", kExitMalformed,
       "t.script:1: step \"remember\" takes 3 arguments (remember NAME PATH TYPE.FIELD), got 2"},
      {"remember c Crate Counter", kExitMalformed,
       "t.script:1: expected TYPE.FIELD (a class and a member joined by '.'), got \"Counter\""},
      {"remember c Crate Counter.total", kExitMalformed,
       "t.script:1: Counter has no field \"total\""},
      {"remember c Look TouchLook.camera", kExitMalformed,
       "t.script:1: TouchLook.camera is a reference to a FirstPersonCamera, which remember cannot "
       "keep (it keeps numbers, flags, texts, vectors, assets and lists of them)"},
      {"expect same", kExitMalformed,
       "t.script:1: step \"expect same\" takes 1 argument (expect same NAME), got 0"},
      {"expect same c d", kExitMalformed,
       "t.script:1: step \"expect same\" takes 1 argument (expect same NAME), got 2"},
      {"expect changed", kExitMalformed,
       "t.script:1: step \"expect changed\" takes at least 1 argument (expect changed NAME [OP "
       "VALUE]), got 0"},
      {"expect changed c <", kExitMalformed,
       "t.script:1: step \"expect changed\" takes 1 or 3 arguments (expect changed NAME [OP "
       "VALUE]), got 2"},
      {"expect changed c < 0 1", kExitMalformed,
       "t.script:1: step \"expect changed\" takes 1 or 3 arguments (expect changed NAME [OP "
       "VALUE]), got 4"},
      {"expect changed c ~ 1", kExitMalformed,
       "t.script:1: expected < or <= or > or >= or ==, got \"~\""},
      {"expect changed c < x", kExitMalformed, "t.script:1: VALUE must be a number, got \"x\""},
      {"expect same c", kExitMalformed,
       "t.script:1: nothing was remembered as \"c\" on an earlier line"},
  };
  // The rows do not depend on each other, so one can be added or moved freely. The checks are
  // EXPECT, not ASSERT: a failing row is reported with its script and the loop goes on to the
  // rest.
  for (const StepCase& c : cases) {
    // A new engine for each row, so that the frame count checked at the end starts from 0 and no
    // error text is left over from the row before.
    RangeRun run;
    // A good step first: a malformed line refuses the whole script, unrun.
    EXPECT_EQ(run.Run(std::string("frames 3\n") + c.script), c.exit) << c.script;
    // A copy, because the table is const and the line number inside the text has to change before
    // the comparison.
    std::string line = c.err;
    line.replace(line.find(":1:"), 3, ":2:");
    // The whole of standard error is compared, final newline included, so a second message or any
    // extra output fails the row. The good first step must therefore cause no message of its own.
    EXPECT_EQ(run.err.str(), line + "\n") << c.script;
    // Zero rules out more than the 3 frames of the good step: a script that starts and fails at
    // its first step has already counted a boot frame, as the autoplay test shows with its 1. So
    // the refusal must come before the engine takes any frame, not merely before the bad line is
    // reached.
    EXPECT_EQ(run.engine.frame(), 0u) << c.script << ": nothing ran";
  }
}

}  // namespace
}  // namespace sl::app::test

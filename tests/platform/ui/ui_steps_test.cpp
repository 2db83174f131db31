// The automation script's UI steps on the fixture menu: each drives the
// control the way a finger would, and each failure is one line naming the
// object and the reason.

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/exit_code.h"
#include "app/script/script_parser.h"
#include "app/script/script_runner.h"
#include "platform/core/content.h"
#include "platform/ui/button.h"
#include "ui_probe.h"

namespace sl::ui_test {
namespace {

using Calls = std::vector<std::string>;

// Scripts run against the application's full step table, so the steps are found and parsed by the
// same names as in a real run.
class UiStepsTest : public ::testing::Test {
 protected:
  UiStepsTest() : steps(app::Application::AllSteps()) {
    Content::Load(engine, std::filesystem::path(STRIKELINE_TEST_DIR) / "fixtures" / "content");
  }
  int Run(const std::string& text) {
    err.str("");
    const app::Script script = app::ScriptParser(steps).Parse("t.script", "load Menu\n" + text);
    return app::ScriptRunner(engine, steps, 1.0 / 60).Run(script, out, err);
  }
  // Looked up on each call because every run reloads the scene and with it the probe. Do not hold
  // the returned reference across another Run.
  const Calls& ProbeCalls() { return engine.FindPath("Menu")->GetComponent<UiProbe>()->calls; }
  Engine engine;
  app::StepTable steps;
  std::ostringstream out, err;
};

TEST_F(UiStepsTest, StepsDriveTheControlsAndReadLabelsAndFills) {
  // The fill 0.2505 passes against 0.25, so the comparison allows a small difference. "slide 70"
  // ends at the slider's maximum of 60, which makes the following "slide 60" no change; "toggle
  // off" is none either, as the toggle starts off. Releasing over the hidden button passes without
  // an event.
  ASSERT_EQ(Run("expect fill Canvas/Bar 1\n"
                "click Canvas/Play\n"
                "expect fill Canvas/Bar 0.25\n"
                "expect fill Canvas/Bar 0.2505\n"
                "expect text Canvas/Cash <b>500</b>\n"
                "expect text Canvas/Count 3个剩余\n"
                "expect text Over 75\n"
                "toggle Canvas/Sound off\n"
                "toggle Canvas/Sound on\n"
                "slide Canvas/Zoom 70\n"
                "slide Canvas/Zoom 60\n"
                "down Canvas/Play\n"
                "up Canvas/Play\n"
                "up Canvas/Hidden\n"),
            app::kExitPassed)
      << err.str();
  EXPECT_EQ(ProbeCalls(), (Calls{"Hit", "Note play", "SetCount 2", "SetFlag true", "SetLevel 60",
                                 "Hit", "Note play", "SetCount 2"}))
      << "a click is a finger's tap, its press first; no event for a toggle or slider value it "
         "already had; a release after a press clicks";
}

// All cases share one engine, and its pointer is not reset by loading the scene. A failing step
// must therefore leave the pointer up, or the next click or press would fail for being held
// instead of for its own reason.
TEST_F(UiStepsTest, AFailingStepIsOneLineWithTheObjectAndTheReason) {
  struct Case {
    const char* step;
    const char* line;
  };
  // The coordinates in the last cases are anchors times the 1920 x 1080 screen. Anchors 1.1 to 1.2
  // across give 2112 to 2304 with the centre at 2208, past the right edge; 0.1 to 0.2 upwards give
  // 108 to 216 with the centre at 162. With both horizontal anchors at 0.1 the rectangle starts
  // and ends at 192.
  const Case cases[] = {
      {"click Canvas/Locked", "cannot click \"Canvas/Locked\": its Button is not interactable"},
      {"click Canvas/Hidden", "cannot click \"Canvas/Hidden\": it is not active in the hierarchy"},
      {"click Canvas/Off", "cannot click \"Canvas/Off\": its Button is disabled"},
      {"click Canvas/Cash", "no Button on \"Canvas/Cash\""},
      {"click Canvas/Nowhere",
       "no object \"Canvas/Nowhere\" in the open scene or the kept objects"},
      {"down Canvas/Locked", "cannot press \"Canvas/Locked\": its Button is not interactable"},
      {"down Canvas/Cash", "no control (Button, Toggle or Slider) on \"Canvas/Cash\""},
      {"up Canvas/Bar", "no control (Button, Toggle or Slider) on \"Canvas/Bar\""},
      {"toggle Canvas/Zoom on", "no Toggle on \"Canvas/Zoom\""},
      {"slide Canvas/Sound 1", "no Slider on \"Canvas/Sound\""},
      {"expect text Canvas/Cash 500",
       "expected text \"500\" on \"Canvas/Cash\", got \"<b>500</b>\""},
      {"expect text Canvas/Play x", "no label (Text, RichText or Text3D) on \"Canvas/Play\""},
      {"expect fill Canvas/Bar 0.5", "expected fill 0.5 on \"Canvas/Bar\", got 1"},
      {"expect fill Over 1", "no Image on \"Over\""},
      {"set Canvas/Locked UiRect.anchorMin 0.2 0.1\nclick Canvas/Play",
       "cannot click \"Canvas/Play\": \"Canvas/Locked\" is over it at (384, 162)"},
      {"set Canvas/Play UiRect.anchorMax 0.1 0.2\nclick Canvas/Play",
       "cannot click \"Canvas/Play\": its rectangle (192, 108)-(192, 216) has no size"},
      {"set Canvas/Play UiRect.anchorMin 1.1 0.1\nset Canvas/Play UiRect.anchorMax 1.2 0.2\n"
       "down Canvas/Play",
       "cannot press \"Canvas/Play\": the centre of its rectangle, (2208, 162), is off the 1920 x "
       "1080 screen"},
  };
  for (const Case& c : cases) {
    const std::string step = c.step;
    const int line = 2 + static_cast<int>(std::count(step.begin(), step.end(), '\n'));
    EXPECT_EQ(Run(step + "\n"), app::kExitFailed) << c.step;
    // Comparing the whole stream also proves that nothing else was reported.
    EXPECT_EQ(err.str(), "t.script:" + std::to_string(line) + ": " + std::string(c.line) + "\n")
        << c.step;
    EXPECT_TRUE(ProbeCalls().empty()) << c.step;
  }
}

// The engine has one pointer, and it outlives a scene load.
TEST_F(UiStepsTest, APointerThatIsDownCannotPressAgain) {
  // The press at 10, 10 is on no control, so the message names none. The failed run leaves the
  // pointer down.
  EXPECT_EQ(Run("press 10 10\ndown Canvas/Sound\n"), app::kExitFailed);
  EXPECT_EQ(err.str(), "t.script:3: cannot press \"Canvas/Sound\": the pointer is already held\n");
  EXPECT_EQ(Run("release 10 10\ndown Canvas/Play\nclick Canvas/Play\n"), app::kExitFailed);
  EXPECT_EQ(err.str(),
            "t.script:4: cannot click \"Canvas/Play\": the pointer is already held (pressed on "
            "\"Canvas/Play\")\n");
  // The refused click adds neither a second press nor a release to the journal.
  EXPECT_EQ(ProbeCalls(), Calls{"Hit"});
}

}  // namespace
}  // namespace sl::ui_test

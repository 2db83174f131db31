// The automation script's advert steps: `reply` sends the simulated service's
// reply between frames; `expect platform-call` looks at the calls received
// since the previous such check.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/application.h"
#include "app/exit_code.h"
#include "app/script/script_error.h"
#include "app/script/script_parser.h"
#include "app/script/script_runner.h"
#include "platform/android/android_activity.h"
#include "reply_probe.h"

namespace sl::android_test {
namespace {

// One engine serves all the runs of a test, so calls recorded in one Run are still there for the
// next, while each test starts with a fresh record.
class AdvertStepsTest : public ::testing::Test {
 protected:
  AdvertStepsTest() : steps(app::Application::AllSteps()) {
    engine.RegisterScene("Adverts", [](Scene& scene) {
      scene.CreateRoot("AdEmpty").AddComponent<ReplyProbe>();
      // A root without components: a reply aimed here finds its object but no operation to take
      // the text.
      scene.CreateRoot("Other");
    });
    // The scripts below call AdEmpty with no load step, which works because this scene is already
    // up when their first step runs.
    engine.SetBuildList({"Adverts"});
  }
  int Run(const std::string& text) {
    // Emptied on each run, since the tests compare the whole error text with what the latest
    // script wrote.
    err.str("");
    // The parser throws on a malformed script, so such a text never gets as far as the runner. The
    // name given here is the prefix of every expected message.
    const app::Script script = app::ScriptParser(steps).Parse("t.script", text);
    return app::ScriptRunner(engine, steps, 1.0 / 60).Run(script, out, err);
  }
  // Dereferences both lookups unchecked, so call it only after a run has brought the scene up.
  ReplyProbe& Bridge() { return *engine.FindPath("AdEmpty")->GetComponent<ReplyProbe>(); }

  Engine engine;
  app::StepTable steps;
  std::ostringstream out, err;
};

TEST_F(AdvertStepsTest, ReplyReachesTheBridgeAtOnceWithoutRunningAFrame) {
  // An ASSERT, so that a failed script ends the test before Bridge() looks for the object.
  ASSERT_EQ(Run("reply Reward\n"
                "reply \"closed: fail\"\n"),
            app::kExitPassed)
      << err.str();
  // The quotes make one text of words with a space between them and are not part of what arrives.
  EXPECT_EQ(Bridge().replies, (std::vector<std::string>{"Reward", "closed: fail"}));
  // If each reply step cost a frame, the counter would stand at 3 here.
  EXPECT_EQ(engine.frame(), 1u) << "only the boot frame ran";
}

TEST_F(AdvertStepsTest, AReplyThatReachesNoOneFailsTheStep) {
  // The service belongs to the engine, so an address set before the run holds during it.
  AndroidActivity::Of(engine).service().SetReplyTarget("Other", "ReceiveRewardFromAndroid");
  EXPECT_EQ(Run("reply Reward\n"), app::kExitFailed);
  EXPECT_EQ(err.str(),
            "t.script:1: the advert reply \"Reward\" reached no one: no active root object "
            "\"Other\" answers ReceiveRewardFromAndroid with a text\n");
}

TEST_F(AdvertStepsTest, ACheckSeesTheCallsSinceThePreviousCheckOnly) {
  EXPECT_EQ(Run("call AdEmpty ReplyProbe.AskWith ADShowReward Reward\n"
                "call AdEmpty ReplyProbe.Ask ADShowChaPing\n"
                "expect platform-call ADShowChaPing\n"
                "expect platform-call ADShowReward\n"),
            app::kExitFailed);
  EXPECT_EQ(err.str(),
            "t.script:4: expected platform call ADShowReward since the last check, got none\n")
      << "the first check took both calls";
}

TEST_F(AdvertStepsTest, ACheckWithAnArgumentWantsThatArgument) {
  ASSERT_EQ(Run("call AdEmpty ReplyProbe.AskWith ADShowReward Reward\n"
                "expect platform-call ADShowReward Reward\n"
                "call AdEmpty ReplyProbe.AskWith ADShowReward Coins\n"
                "expect platform-call ADShowReward\n"),
            app::kExitPassed)
      << err.str() << "without ARG any argument matches";

  // The run above ended with a check, so this window holds just the two calls made here. The
  // message lists them in call order, with the argument in brackets where there was one.
  EXPECT_EQ(Run("call AdEmpty ReplyProbe.AskWith ADShowReward Coins\n"
                "call AdEmpty ReplyProbe.Ask ADShowBanner\n"
                "expect platform-call ADShowReward Reward\n"),
            app::kExitFailed);
  EXPECT_EQ(err.str(),
            "t.script:3: expected platform call ADShowReward(\"Reward\") since the last check, got "
            "ADShowReward(\"Coins\"), ADShowBanner\n");
}

TEST_F(AdvertStepsTest, AFailedCheckAlsoStartsTheNextWindow) {
  EXPECT_EQ(Run("call AdEmpty ReplyProbe.Ask ADShowBanner\n"
                "expect platform-call ADShowChaPing\n"),
            app::kExitFailed);
  // The same engine goes on: the banner call was looked at by the failed check.
  EXPECT_EQ(Run("load Adverts\n"
                "expect platform-call ADShowBanner\n"),
            app::kExitFailed);
  // Had the failed check left its window open, the banner call would have been found here and the
  // script would have passed.
  EXPECT_EQ(err.str(),
            "t.script:2: expected platform call ADShowBanner since the last check, got none\n");
}

TEST_F(AdvertStepsTest, ACountChecksThatACallDidNotHappen) {
  // An empty err means the run must write nothing. In the first case a count of 0 holds on an
  // empty window, then two native calls give exactly 2 with the banner left out, and the last 0
  // holds because the check before it emptied the window.
  struct Case {
    const char* script;
    int exit;
    const char* err;
  };
  // Each case ends with a check, so the next one starts with no call unseen.
  const Case cases[] = {
      {"expect platform-calls ADShowNative 0\n"
       "call AdEmpty ReplyProbe.Ask ADShowNative\n"
       "call AdEmpty ReplyProbe.Ask ADShowNative\n"
       "call AdEmpty ReplyProbe.Ask ADShowBanner\n"
       "expect platform-calls ADShowNative 2\n"
       "expect platform-calls ADShowNative 0\n",
       app::kExitPassed, ""},
      {"call AdEmpty ReplyProbe.Ask ADShowNative\n"
       "call AdEmpty ReplyProbe.Ask ADShowBanner\n"
       "expect platform-calls ADShowNative 0\n",
       app::kExitFailed,
       "t.script:3: expected 0 platform calls ADShowNative since the last check, got 1 "
       "(received: ADShowNative, ADShowBanner)\n"},
      {"expect platform-calls ADShowChaPing 1\n", app::kExitFailed,
       "t.script:1: expected 1 platform call ADShowChaPing since the last check, got 0\n"},
      // One window for both checks: the count sees nothing the check before it saw.
      {"call AdEmpty ReplyProbe.Ask ADShowNative\n"
       "expect platform-call ADShowNative\n"
       "expect platform-calls ADShowNative 1\n",
       app::kExitFailed,
       "t.script:3: expected 1 platform call ADShowNative since the last check, got 0\n"},
  };
  // The cases share one engine and run in this order, so a new case has to end with a check too.
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.script), c.exit) << c.script << err.str();
    EXPECT_EQ(err.str(), c.err) << c.script;
  }
}

// Only the parser is called: a wrong number of words or a negative count is refused before any
// step could act.
TEST_F(AdvertStepsTest, TheStepsAreCheckedBeforeTheRun) {
  for (const char* bad : {"reply\n", "reply a b\n", "expect platform-call\n",
                          "expect platform-call A b c\n", "expect platform-calls A\n",
                          "expect platform-calls A -1\n", "expect platform-calls A 1 2\n"}) {
    // `reply a b` fails for its extra word, while a count of -1 fails as a value; 0 is accepted,
    // as the count test above shows.
    EXPECT_THROW(app::ScriptParser(steps).Parse("t.script", bad), app::ScriptError) << bad;
  }
}

}  // namespace
}  // namespace sl::android_test

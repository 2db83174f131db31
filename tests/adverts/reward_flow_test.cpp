// Rewarded adverts: the pending reward action, the reward and loop dialogs,
// and the whole flow through the simulated advert service.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adverts/ad_empty.h"
#include "bridge_fixture.h"
#include "platform/ui/text.h"

namespace game::test {
namespace {

using Texts = std::vector<std::string>;
// Both paths start below the bridge's own entity and must match the tree that BridgeTree builds.
const char* const kRewardDialog = "CustomCanvas/Panel/RewardDialog";
const char* const kLoopDialog = "CustomCanvas/Panel/LoopDialog";

// Starts each test with a bridge already awake and a counter that shows how often a reward was
// paid. Most checks call the bridge directly and run no frames, which keeps the simulated service
// from answering in between.
class RewardFlowTest : public BridgeFixture {
 protected:
  // The base class is built first, so the engine exists by now. This is the first bridge in it and
  // so does not destroy itself as a later copy, which is what allows the result to be
  // dereferenced.
  RewardFlowTest() : bridge(*MakeBridge()) {}
  AdEmpty::RewardAction Counting() {
    return [this] { ++rewards; };
  }
  bool Shown(const char* path) { return At(bridge, path).activeSelf(); }
  std::string DialogText() {
    return At(bridge, kRewardDialog).FindChild("Text_Dialog")->GetComponent<sl::Text>()->text;
  }

  AdEmpty& bridge;
  int rewards = 0;
};

// No frame runs, so the two replies given by hand are the only ones. The first pays and clears the
// action; the second finds nothing to run, and the count stays at 1.
TEST_F(RewardFlowTest, TheAddMoneyPathAsksAtOnceAndPaysOncePerRequest) {
  bridge.ShowRewardPanel("", Counting());
  EXPECT_EQ(Calls(), (Texts{"ADShowReward(\"Reward\")"}));
  EXPECT_FALSE(Shown(kRewardDialog));
  EXPECT_EQ(timeScale(), 1) << "no dialog, no pause";

  bridge.ReceiveRewardFromAndroid("Reward");
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(bridge.onReward) << "cleared after it ran";
  bridge.ReceiveRewardFromAndroid("Reward");
  EXPECT_EQ(rewards, 1) << "a second reply runs nothing";
  EXPECT_EQ(timeScale(), 1);
}

class NonRewardReply : public RewardFlowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NonRewardReply, GrantsNothingResumesTheGameAndKeepsTheAction) {
  bridge.ShowRewardPanel("观看广告增加金币", Counting());
  // Pauses the game first; at a time scale of 1 the check for resuming below would prove nothing.
  bridge.Btn_Yes();
  ASSERT_EQ(timeScale(), 0);
  bridge.ReceiveRewardFromAndroid(GetParam());
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_TRUE(bridge.onReward) << "the pending action stays";
  bridge.ReceiveRewardFromAndroid("Reward");
  EXPECT_EQ(rewards, 1) << "a later confirmed reward still pays";
}

// The reply must equal Reward to the letter: a different case, a trailing space or a longer word
// such as Rewarded or Rewardfail all count as no reward.
INSTANTIATE_TEST_SUITE_P(Replies, NonRewardReply,
                         ::testing::Values("fail", "ad_failed", "Rewardfail", "reward", "Reward ",
                                           "Rewarded", "", "0"));

TEST_F(RewardFlowTest, AConfirmedRewardWithNothingPendingOnlyResumes) {
  // Set by hand in place of a dialog's pause, so the reply has something to undo although there is
  // no action to run.
  engine.time().timeScale = 0;
  bridge.ReceiveRewardFromAndroid("Reward");
  EXPECT_EQ(timeScale(), 1);
  EXPECT_EQ(rewards, 0);
}

TEST_F(RewardFlowTest, TheRewardDialogShowsItsTextAndWaitsForThePlayer) {
  bridge.ShowRewardPanel("观看广告增加金币", Counting());
  EXPECT_TRUE(Shown(kRewardDialog));
  EXPECT_EQ(DialogText(), "观看广告增加金币");
  // The bridge's DialogText returns the text component, the fixture's returns its string; this
  // checks that both look at the same component in the tree.
  EXPECT_EQ(bridge.DialogText(),
            At(bridge, kRewardDialog).FindChild("Text_Dialog")->GetComponent<sl::Text>());
  EXPECT_TRUE(Calls().empty()) << "nothing is asked before the player says yes";
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(RewardFlowTest, YesPausesUntilTheReplyAndTheRewardPays) {
  bridge.ShowRewardPanel("观看广告增加金币", Counting());
  // Clicks the button rather than calling Btn_Yes, so the wiring between button and bridge is
  // tested as well.
  ButtonAt(bridge, std::string(kRewardDialog) + "/Frame/Button_Yes").Click();
  EXPECT_EQ(timeScale(), 0);
  EXPECT_FALSE(Shown(kRewardDialog));
  EXPECT_EQ(Calls(), (Texts{"ADShowReward(\"Reward\")"}));
  bridge.ReceiveRewardFromAndroid("Reward");
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(timeScale(), 1);
}

// Refusing does not drop the action: it stays pending, and a reward confirmed later still pays it.
TEST_F(RewardFlowTest, NoAsksForAnInterstitialKeepsPlayingAndKeepsTheAction) {
  bridge.ShowRewardPanel("观看广告增加金币", Counting());
  ButtonAt(bridge, std::string(kRewardDialog) + "/Frame/Button_No").Click();
  EXPECT_FALSE(Shown(kRewardDialog));
  EXPECT_EQ(Calls(), (Texts{"ADShowChaPing"}));
  EXPECT_EQ(timeScale(), 1);
  bridge.ReceiveRewardFromAndroid("Reward");
  EXPECT_EQ(rewards, 1) << "the pending action stayed set";
}

TEST_F(RewardFlowTest, NoOnOppoAsksForANativeAdvertInstead) {
  // The bridge is already awake here, so this works because the platform is read at the moment of
  // the click and not remembered from waking.
  AdEmpty::platform = platformName::OPPO;
  bridge.ShowRewardPanel("观看广告增加金币", Counting());
  ButtonAt(bridge, std::string(kRewardDialog) + "/Frame/Button_No").Click();
  EXPECT_EQ(Calls(), (Texts{"ADShowNative"}));
}

// The dialog is looked up by three showings and once directly. If each lookup added its own
// handler, a single click would send several requests instead of one.
TEST_F(RewardFlowTest, TheButtonsAreWiredOnceHoweverOftenTheDialogIsLookedUp) {
  for (int i = 0; i < 3; ++i) bridge.ShowRewardPanel("观看广告增加金币", Counting());
  EXPECT_EQ(bridge.RewardDialog(), &At(bridge, kRewardDialog));
  ButtonAt(bridge, std::string(kRewardDialog) + "/Frame/Button_Yes").Click();
  EXPECT_EQ(Calls().size(), 1u) << "one handler, one request";
}

// Called with a text alone, ShowRewardPanel does not wait for Yes: it opens the dialog and sends
// its request in the same call, without a pause. That makes two requests with the one before it.
// It also takes over the pending action, so the single reply pays nobody.
TEST_F(RewardFlowTest, TheDialogOnlyRequestShowsTheDialogAsksAtOnceAndGrantsNothing) {
  bridge.ShowRewardPanel("", Counting());
  bridge.ShowRewardPanel("观看广告增加生命值");
  EXPECT_TRUE(Shown(kRewardDialog));
  EXPECT_EQ(DialogText(), "观看广告增加生命值");
  EXPECT_EQ(Calls(), (Texts{"ADShowReward(\"Reward\")", "ADShowReward(\"Reward\")"}));
  EXPECT_EQ(timeScale(), 1);
  bridge.ReceiveRewardFromAndroid("Reward");
  EXPECT_EQ(rewards, 0) << "its own action replaced the earlier one, and grants nothing";
  EXPECT_FALSE(bridge.onReward);
}

// There is one slot for the action, not a queue: two requests and one reply run just the second
// action, and the first is lost.
TEST_F(RewardFlowTest, ASecondRequestBeforeTheReplyReplacesTheFirstAction) {
  int other = 0;
  bridge.ShowRewardPanel("", Counting());
  bridge.ShowRewardPanel("", [&] { ++other; });
  bridge.ReceiveRewardFromAndroid("Reward");
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(other, 1);
}

// While the first action runs, its own request stores a new one in the same slot. The bridge
// clears the slot after the run, which wipes the new action too; clearing before the run would
// leave it pending.
TEST_F(RewardFlowTest, AnActionThatAsksAgainIsClearedAfterItRan) {
  bridge.ShowRewardPanel("", [this] {
    ++rewards;
    bridge.ShowRewardPanel("", Counting());
  });
  bridge.ReceiveRewardFromAndroid("Reward");
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(bridge.onReward) << "run, then cleared";
}

// Adds two scenes, since the loop dialog depends on where the open scene stands in the build list:
// Consent is first, Level second. The bridge is made before either is loaded and is used
// afterwards, so it has to survive a scene change.
class LoopDialogTest : public RewardFlowTest {
 protected:
  LoopDialogTest() {
    engine.RegisterScene("Consent", [](sl::Scene& scene) { scene.CreateRoot("Screen"); });
    engine.RegisterScene("Level", [](sl::Scene& scene) { scene.CreateRoot("Floor"); });
    engine.SetBuildList({"Consent", "Level"});
  }
  void Open(const char* scene) {
    engine.LoadScene(scene);
    Frames(1);
  }
};

TEST_F(LoopDialogTest, DoesNothingInTheFirstSceneOfTheBuild) {
  Open("Consent");
  bridge.ShowLoopDialog();
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(Shown(kLoopDialog));
}

// The native advert is sent although the platform is VIVO, where the bridge otherwise holds such a
// request back.
TEST_F(LoopDialogTest, ElsewhereAsksForANativeAdvertOnAnyPlatformAndShows) {
  Open("Level");
  bridge.ShowLoopDialog();
  EXPECT_EQ(Calls(), (Texts{"ADShowNative"})) << "VIVO, yet applied";
  EXPECT_TRUE(Shown(kLoopDialog));
}

TEST_F(LoopDialogTest, YesPausesAsksForARewardThatGrantsNothingAndReplacesTheAction) {
  Open("Level");
  bridge.ShowRewardPanel("", Counting());
  bridge.ShowLoopDialog();
  ButtonAt(bridge, std::string(kLoopDialog) + "/Frame/Button_Yes").Click();
  EXPECT_EQ(timeScale(), 0);
  EXPECT_FALSE(Shown(kLoopDialog));
  EXPECT_EQ(Calls().back(), "ADShowReward(\"Reward\")");
  // Something is pending again, but no longer the counting action: the reply below runs it and the
  // count stays 0.
  EXPECT_TRUE(bridge.onReward);
  bridge.ReceiveRewardFromAndroid("Reward");
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(bridge.onReward);
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(LoopDialogTest, NoHidesItAndAsksForAnInterstitial) {
  Open("Level");
  bridge.ShowLoopDialog();
  ButtonAt(bridge, std::string(kLoopDialog) + "/Frame/Button_No").Click();
  EXPECT_FALSE(Shown(kLoopDialog));
  // The first call comes from showing the dialog, the second from the No button.
  EXPECT_EQ(Calls(), (Texts{"ADShowNative", "ADShowChaPing"}));
  EXPECT_EQ(timeScale(), 1);
}

// The whole road: the bridge asks the activity, the simulated service answers
// in unscaled time while the game stands still, and its reply reaches the
// bridge by the object's name.
TEST_F(RewardFlowTest, ThroughTheSimulatedServiceTheRewardPaysOnceAndTheGameResumes) {
  Frames(1);
  bridge.ShowRewardPanel("观看广告增加金币", Counting());
  bridge.Btn_Yes();
  const double paused_at = engine.time().time;
  // The answer is due after half a second of unscaled time, 30 frames of 1/60 s. After 29 frames,
  // about 0.483 s, the game must still be paused; the next frame brings the reply.
  Frames(29);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(timeScale(), 0);
  Frames(1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(timeScale(), 1);
  // Holds even after the frame that resumed the game, because that frame's game time was still
  // worked out at scale 0.
  EXPECT_DOUBLE_EQ(engine.time().time, paused_at) << "game time stood still until the reply";

  ASSERT_TRUE(service().Reply("Reward", engine.time().unscaledTime));
  EXPECT_EQ(rewards, 1) << "a second reply runs nothing";
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(RewardFlowTest, ThroughTheSimulatedServiceAFailureKeepsTheActionForTheNextReward) {
  service().SetAnswer(sl::AdvertAnswer::Fail);
  bridge.ShowRewardPanel("", Counting());
  // This path opens no dialog and so does not pause; the zero is set by hand to show that a failed
  // answer resumes the game too.
  engine.time().timeScale = 0;
  Frames(30);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_TRUE(bridge.onReward);

  service().SetAnswer(sl::AdvertAnswer::Manual);
  bridge.Btn_YesLoop();  // a new request replaces the kept action
  // Two seconds, four times the delay of an automatic answer, so a service that still replied by
  // itself would be caught.
  Frames(120);
  EXPECT_EQ(timeScale(), 0) << "a manual service waits";
  ASSERT_TRUE(service().Reply("Reward", engine.time().unscaledTime));
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(timeScale(), 1);
}

}  // namespace
}  // namespace game::test

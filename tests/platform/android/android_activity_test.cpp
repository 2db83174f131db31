// The activity bridge off the phone: static fields, recorded calls, the
// simulated service's answers in unscaled time, and replies delivered to a
// named root object like a message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "number_probe.h"
#include "platform/android/android_activity.h"
#include "platform/android/platform_call_error.h"
#include "reply_probe.h"
#include "support/frames.h"

namespace sl::android_test {
namespace {

// At this step 30 frames make 0.5 s, the service's reply delay, which the frame counts below are
// built on.
constexpr double kDt = 1.0 / 60;
using Texts = std::vector<std::string>;

class AndroidActivityTest : public ::testing::Test {
 protected:
  // Creates a new object on each call and never looks for an existing one, so two calls with one
  // name give two objects.
  ReplyProbe& Bridge(const std::string& name = "AdEmpty") {
    return *engine.CreateEntity(name).AddComponent<ReplyProbe>();
  }
  void Frames(int n) { sl::test::StepFrames(engine, n, kDt); }
  AndroidActivity& activity() { return AndroidActivity::Of(engine); }
  SimulatedAdvertService& service() { return activity().service(); }

  Engine engine;
};

TEST_F(AndroidActivityTest, StaticTextFieldsReadWhatTheyWereGivenAndNoneWhenUnset) {
  EXPECT_EQ(activity().GetStaticText("platformName"), std::nullopt);
  service().SetStaticText("platformName", "OPPO");
  EXPECT_EQ(activity().GetStaticText("platformName"), "OPPO");
  service().SetStaticText("platformName", std::nullopt);
  EXPECT_EQ(activity().GetStaticText("platformName"), std::nullopt);
  // Reads of an unset field are noted as well, and setting a field adds nothing: three reads,
  // three entries.
  EXPECT_EQ(service().staticReads(), (Texts{"platformName", "platformName", "platformName"}));
}

TEST_F(AndroidActivityTest, EveryCallIsRecordedInOrderWithItsArgumentAndClock) {
  Frames(3);
  activity().Call("ADShowChaPing");
  activity().Call("ADShowReward", "Reward");
  activity().Call("ADShowReward", "");
  const auto& calls = service().calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Describe(), "ADShowChaPing");
  EXPECT_EQ(calls[1].Describe(), "ADShowReward(\"Reward\")");
  EXPECT_EQ(calls[2].argument, "") << "an empty text is an argument, not none";
  // Three frames ran before the first call, so it carries frame 3 and about 0.05 s. The tolerance
  // allows for rounding as the frame times add up.
  EXPECT_EQ(calls[0].frame, 3u);
  EXPECT_NEAR(calls[0].unscaledTime, 3 * kDt, 1e-9);
}

TEST_F(AndroidActivityTest, FailingCallsAndReadsThrowAndAreStillRecorded) {
  service().SetFailing("DestroyNativeAd");
  // Methods and static fields are made to fail through the same switch, by name.
  service().SetFailing("platformName");
  EXPECT_THROW(activity().Call("DestroyNativeAd"), PlatformCallError);
  EXPECT_THROW(activity().GetStaticText("platformName"), PlatformCallError);
  EXPECT_NO_THROW(activity().Call("ADShowBanner"));
  service().SetFailing("DestroyNativeAd", false);
  EXPECT_NO_THROW(activity().Call("DestroyNativeAd"));
  // The failed call, the banner and the repeated call make 3, and the one read failed too. A
  // record kept only on success would show 2 and 0.
  EXPECT_EQ(service().calls().size(), 3u);
  EXPECT_EQ(service().staticReads().size(), 1u);
}

TEST_F(AndroidActivityTest, AFailedRewardRequestGetsNoReply) {
  ReplyProbe& bridge = Bridge();
  service().SetFailing("ADShowReward");
  EXPECT_THROW(activity().Call("ADShowReward", "Reward"), PlatformCallError);
  // 120 frames are 2 s, four times the reply delay, so a reply that was merely late would show up
  // as well.
  Frames(120);
  EXPECT_TRUE(bridge.replies.empty());
}

// One answer mode with the full list of replies it must lead to; an empty list means the bridge
// hears nothing.
struct AnswerCase {
  AdvertAnswer answer;
  std::vector<std::string> replies;  // after the delay
};

// Derives from the plain fixture to keep its helpers and adds the answer mode as the parameter.
class AutomaticAnswer : public AndroidActivityTest,
                        public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AutomaticAnswer, ComesAfterHalfASecondOfUnscaledTimeWhileTheGameIsPaused) {
  ReplyProbe& bridge = Bridge();
  service().SetAnswer(GetParam().answer);
  // Scaled time stands still from here on, so a delay counted in it would never run out and no
  // reply would come.
  engine.time().timeScale = 0;  // the game pauses while the advert shows
  activity().Call("ADShowReward", "Reward");
  // 29 frames are about 0.483 s, one frame short of the delay; the next frame reaches 0.5 s.
  Frames(29);
  EXPECT_TRUE(bridge.replies.empty()) << "not before 0.5 s";
  Frames(1);
  EXPECT_EQ(bridge.replies, GetParam().replies);
  Frames(120);
  EXPECT_EQ(bridge.replies, GetParam().replies) << "one reply per request";
  // Holds for the manual mode too: a request that gets no automatic answer leaves nothing waiting
  // in the queue.
  EXPECT_EQ(service().pendingReplies(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AutomaticAnswer,
    ::testing::Values(AnswerCase{AdvertAnswer::Reward, {"Reward"}},
                      AnswerCase{AdvertAnswer::Fail,
                                 {std::string(SimulatedAdvertService::kFailureReply)}},
                      AnswerCase{AdvertAnswer::Manual, {}}));

TEST_F(AndroidActivityTest, TheFailureReplyContainsFail) {
  EXPECT_NE(std::string(SimulatedAdvertService::kFailureReply).find("fail"), std::string::npos);
}

// The first request falls due at frame 30, the second, made at frame 12, at frame 42. The steps
// below stop at frames 30, 41 and 42, so a delay shared by both or restarted by the second request
// would fail. No mode is set, so this also relies on Reward being the default answer.
TEST_F(AndroidActivityTest, TwoRequestsGetTwoRepliesEachAfterItsOwnDelay) {
  ReplyProbe& bridge = Bridge();
  activity().Call("ADShowReward", "Reward");
  Frames(12);
  activity().Call("ADShowReward", "Reward");
  activity().Call("ADShowChaPing");  // only a rewarded advert is answered
  Frames(18);
  EXPECT_EQ(bridge.replies, (Texts{"Reward"}));
  Frames(11);
  EXPECT_EQ(bridge.replies, (Texts{"Reward"}));
  Frames(1);
  EXPECT_EQ(bridge.replies, (Texts{"Reward", "Reward"}));
}

TEST_F(AndroidActivityTest, TheAutomaticReplyIsRecordedWithTheTimeItWasSent) {
  ReplyProbe& bridge = Bridge();
  activity().Call("ADShowReward", "Reward");
  Frames(30);
  ASSERT_EQ(service().replies().size(), 1u);
  EXPECT_TRUE(service().replies()[0].delivered);
  // The request was made at time 0, so 0.5 s can only be the moment of sending.
  EXPECT_NEAR(service().replies()[0].unscaledTime, 30 * kDt, 1e-9);
  EXPECT_EQ(bridge.replies.size(), 1u);
}

TEST_F(AndroidActivityTest, AReplyGoesToTheFirstActiveRootOfThatNameAndAllItsReceivers) {
  Entity& hidden = engine.CreateEntity("AdEmpty");
  ReplyProbe& asleep = *hidden.AddComponent<ReplyProbe>();
  // This object was created first under the name, so a search that ignored the active state would
  // stop here and the reply would be lost.
  hidden.SetActive(false);
  Entity& nested_parent = engine.CreateEntity("Canvas");
  // Active and of the right name, but a child; it also comes before the live root in order of
  // creation.
  ReplyProbe& nested = *engine.CreateEntity("AdEmpty", &nested_parent).AddComponent<ReplyProbe>();
  Entity& live = engine.CreateEntity("AdEmpty");
  ReplyProbe& first = *live.AddComponent<ReplyProbe>();
  ReplyProbe& second = *live.AddComponent<ReplyProbe>();
  live.AddComponent<NumberProbe>();  // answers nothing: its operation takes a number

  // True although the NumberProbe on the same object took nothing: one receiver that accepts the
  // text is enough.
  EXPECT_TRUE(service().Reply("Reward", 0));
  EXPECT_EQ(first.replies, (Texts{"Reward"}));
  EXPECT_EQ(second.replies, (Texts{"Reward"}));
  EXPECT_TRUE(asleep.replies.empty()) << "inactive objects get no message";
  EXPECT_TRUE(nested.replies.empty()) << "only root objects are addressed";
}

TEST_F(AndroidActivityTest, RepliesReachTheObjectsKeptAcrossLoads) {
  engine.RegisterScene("Next", [](Scene& scene) { scene.CreateRoot("Other"); });
  ReplyProbe& bridge = Bridge();
  // Keeps the object, and with it the reference held here, alive through the load below.
  engine.KeepAcrossLoads(bridge.entity());
  // The request is made before the load and answered after it, so the waiting reply must not
  // depend on the scene that was active when it was asked for.
  activity().Call("ADShowReward", "Reward");
  engine.LoadScene("Next");
  Frames(30);
  EXPECT_EQ(engine.activeScene().name(), "Next");
  EXPECT_EQ(bridge.replies, (Texts{"Reward"}));
}

TEST_F(AndroidActivityTest, AReplyNoOneTakesIsRecordedAsUndelivered) {
  // The object and the operation name both match here; only the parameter type stands in the way.
  engine.CreateEntity("AdEmpty").AddComponent<NumberProbe>();
  EXPECT_FALSE(service().Reply("Reward", 0)) << "an operation that takes no text";
  // This probe could take the text but has the wrong name, so the automatic reply must not fall
  // back to it.
  engine.CreateEntity("Elsewhere").AddComponent<ReplyProbe>();
  activity().Call("ADShowReward", "Reward");
  Frames(30);
  // The direct reply above is entry 0 and the automatic one is entry 1, so a failed delivery is
  // noted for both ways of sending.
  ASSERT_EQ(service().replies().size(), 2u);
  EXPECT_FALSE(service().replies()[1].delivered);
  EXPECT_EQ(service().replies()[1].text, "Reward");
}

TEST_F(AndroidActivityTest, TheReplyAddressCanBeChanged) {
  ReplyProbe& bridge = Bridge("Adverts");
  service().SetReplyTarget("Adverts", "ReceiveRewardFromAndroid");
  EXPECT_TRUE(service().Reply("x_fail", 0));
  // The object still exists, so this shows that the operation name has to match as well as the
  // object name.
  service().SetReplyTarget("Adverts", "NoSuchOperation");
  EXPECT_FALSE(service().Reply("Reward", 0));
  EXPECT_EQ(bridge.replies, (Texts{"x_fail"}));
}

TEST_F(AndroidActivityTest, UncheckedCallsAreThoseSinceTheLastLook) {
  activity().Call("ADShowBanner");
  activity().Call("ADShowReward", "Reward");
  auto first = service().TakeUnchecked();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[1].Describe(), "ADShowReward(\"Reward\")");
  // Taking the calls moves the mark even when nothing new follows, so a second look at once is
  // empty.
  EXPECT_TRUE(service().TakeUnchecked().empty());
  activity().Call("ADShowChaPing");
  auto second = service().TakeUnchecked();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].method, "ADShowChaPing");
  EXPECT_EQ(service().calls().size(), 3u) << "the record keeps every call";
}

TEST(AdvertAnswerNames, ReadTheirOwnNamesOnly) {
  for (AdvertAnswer a : {AdvertAnswer::Reward, AdvertAnswer::Fail, AdvertAnswer::Manual})
    EXPECT_EQ(AdvertAnswerFromName(AdvertAnswerName(a)), a);
  // The match is exact: the enumerator's own spelling "Reward" is refused, and so is a name with a
  // letter too many.
  for (const char* bad : {"", "Reward", "rewards", "none"})
    EXPECT_EQ(AdvertAnswerFromName(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace sl::android_test

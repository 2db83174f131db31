// The advert bridge's creation, store-platform routing and activity calls.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "adverts/ad_empty.h"
#include "bridge_fixture.h"

namespace game::test {
namespace {

using Texts = std::vector<std::string>;

// Tests call the bridge's methods directly, or go through Invoke when the registered name is
// itself under test.
class AdEmptyTest : public BridgeFixture {
 protected:
  // Runs a registered operation by name, as UI bindings and scripts do.
  void Invoke(AdEmpty& bridge, const std::string& name, std::vector<sl::Value> args = {}) {
    // Looked up at run time, so a dropped or misspelt registration fails here with its name. The
    // assertion leaves Invoke only; the calling test carries on to its own checks.
    const sl::OperationInfo* op = AdEmpty::StaticClass().FindOperation(name);
    ASSERT_NE(op, nullptr) << name;
    op->invoke(bridge, args);
  }
};

// Loading another scene must leave the first bridge and its children in place, with Instance
// pointing at the same object. The last check compares a lookup by full path with one that starts
// from the bridge, so a path leading to some other tree would fail.
TEST_F(AdEmptyTest, TheFirstBridgeRegistersItselfAndSurvivesSceneLoads) {
  engine.RegisterScene("Next", [](sl::Scene& scene) { scene.CreateRoot("Floor"); });
  AdEmpty* bridge = MakeBridge();
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(AdEmpty::Instance.get(), bridge);
  EXPECT_EQ(LogLines(), (Texts{"awake()...", "赋值自身instance"}));
  engine.LoadScene("Next");
  Frames(2);
  EXPECT_EQ(engine.activeScene().name(), "Next");
  EXPECT_EQ(AdEmpty::Instance.get(), bridge);
  EXPECT_EQ(engine.FindPath("AdEmpty/CustomCanvas/Panel/RewardDialog"),
            bridge->entity().FindChild("CustomCanvas/Panel/RewardDialog"));
}

// The activity's text with the platform before and after the bridge awakes. In the rows that
// expect a change the two differ, and in the others `before` is not what the text might be
// mistaken for, so a wrong outcome shows.
struct PlatformCase {
  std::optional<std::string> field;  // none: the activity holds no text
  bool read_fails;
  platformName before;
  platformName after;
};

class PlatformRead : public AdEmptyTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(PlatformRead, SetsThePlatformFromTheActivityFieldOrLeavesIt) {
  const PlatformCase& c = GetParam();
  // Set before the bridge is made, because the bridge reads the activity's field as it awakes.
  AdEmpty::platform = c.before;
  service().SetStaticText("platformName", c.field);
  service().SetFailing("platformName", c.read_fails);
  ASSERT_NE(MakeBridge(), nullptr);
  EXPECT_EQ(AdEmpty::platform, c.after);
  EXPECT_EQ(AdEmpty::CurrentPlatform(), c.after);
  // Checked after CurrentPlatform(), so it also shows that asking for the platform reads nothing
  // more and that an empty or failing read is not tried again.
  EXPECT_EQ(service().staticReads(), (Texts{"platformName"}));
}

// The text must match exactly: "oppo" leaves VIVO as it was, and so does a missing text. An
// unknown name leaves MI. In the last row the text is valid and only the failing read keeps the
// old platform.
INSTANTIATE_TEST_SUITE_P(
    Fields, PlatformRead,
    ::testing::Values(PlatformCase{"MI", false, platformName::VIVO, platformName::MI},
                      PlatformCase{"OPPO", false, platformName::VIVO, platformName::OPPO},
                      PlatformCase{"VIVO", false, platformName::MI, platformName::VIVO},
                      PlatformCase{"oppo", false, platformName::VIVO, platformName::VIVO},
                      PlatformCase{"HUAWEI", false, platformName::MI, platformName::MI},
                      PlatformCase{std::nullopt, false, platformName::VIVO, platformName::VIVO},
                      PlatformCase{"OPPO", true, platformName::VIVO, platformName::VIVO}));

// Awaking leaves the log on, so the first banner line is written; the first frame then switches it
// off. The switch acts on the engine's whole log, which is why a direct Write adds nothing either.
TEST_F(AdEmptyTest, ItsFirstRunSwitchesTheDebugLogOffForEveryone) {
  AdEmpty* bridge = MakeBridge();
  bridge->ADShowBanner();
  EXPECT_EQ(LogLines().back(), "ADShowBanner");
  Frames(1);
  EXPECT_FALSE(engine.log().enabled());
  const std::size_t lines = LogLines().size();
  bridge->ADShowBanner();
  engine.log().Write("any other line");
  EXPECT_EQ(LogLines().size(), lines);
  EXPECT_EQ(Calls(), (Texts{"ADShowBanner", "ADShowBanner"})) << "the calls go on";
}

// A second bridge awakes while the first still holds Instance. The activity's text is changed in
// between, so a second read would show up as MI, and the reward action is left pending to prove
// that the newcomer does not clear it.
TEST_F(AdEmptyTest, ALaterBridgeDestroysItselfAndTheFirstKeepsItsStateAndPlatform) {
  service().SetStaticText("platformName", "OPPO");
  AdEmpty* first = MakeBridge();
  int rewards = 0;
  first->ShowRewardPanel("", [&] { ++rewards; });
  service().SetStaticText("platformName", "MI");
  engine.log().ClearLines();

  // Null because the bridge made here destroyed itself as it awoke, which the second log line
  // records.
  EXPECT_EQ(MakeBridge(), nullptr);
  EXPECT_EQ(LogLines(), (Texts{"awake()...", "销毁自身"}));
  EXPECT_EQ(AdEmpty::Instance.get(), first);
  EXPECT_EQ(AdEmpty::platform, platformName::OPPO) << "the platform is read once";
  EXPECT_EQ(service().staticReads().size(), 1u);
  EXPECT_EQ(engine.keptObjects().roots().size(), 1u);

  first->ReceiveRewardFromAndroid("Reward");
  EXPECT_EQ(rewards, 1) << "the pending action stayed with the first bridge";
}

// Reaches the same rule through scene loading: the Menu scene brings a bridge tree of its own, and
// only the kept bridge may remain. A leftover duplicate would share its name and could take the
// reply in its place.
TEST_F(AdEmptyTest, ALaterBridgeInALoadedSceneIsGoneAndTheFirstStillAnswers) {
  engine.RegisterScene("Menu", [](sl::Scene& scene) { scene.AddRoot(BridgeTree()); });
  AdEmpty* first = MakeBridge();
  int rewards = 0;
  first->ShowRewardPanel("", [&] { ++rewards; });
  engine.LoadScene("Menu");
  Frames(2);
  EXPECT_EQ(engine.FindObjectsOfType<AdEmpty>().size(), 1u);
  EXPECT_EQ(AdEmpty::Instance.get(), first);
  ASSERT_TRUE(service().Reply("Reward", 0)) << "the reply finds the kept bridge by name";
  EXPECT_EQ(rewards, 1);
}

// One request on one store platform, with the activity calls and log lines it must lead to, in
// order. Empty `calls` means that the request is refused.
struct RoutingCase {
  platformName platform;
  const char* operation;
  std::vector<sl::Value> args;
  Texts calls;
  Texts log;
};

class Routing : public AdEmptyTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(Routing, NativeAndInterstitialRequestsFollowTheStorePlatform) {
  AdEmpty* bridge = MakeBridge();
  // Set after MakeBridge, since awaking can overwrite the platform with the activity's text.
  AdEmpty::platform = GetParam().platform;
  // Drops the lines written while awaking, so the comparison covers the operation alone.
  engine.log().ClearLines();
  Invoke(*bridge, GetParam().operation, GetParam().args);
  EXPECT_EQ(Calls(), GetParam().calls);
  EXPECT_EQ(LogLines(), GetParam().log);
}

// Used for both calls and log lines, because a request that goes through logs the name of the
// method it calls.
const Texts kNative{"ADShowNative"};
const Texts kInterstitial{"ADShowChaPing"};
const char* const kRefused = "非小米平台，原生已禁用";
const char* const kConverted = "OPPO平台插屏自动转化为原生";

// ADShowNative(false) goes through on MI only, while true lets it through on VIVO and OPPO as
// well. An interstitial on OPPO becomes a native request, whose own line comes before the
// conversion line.
INSTANTIATE_TEST_SUITE_P(
    Platforms, Routing,
    ::testing::Values(
        RoutingCase{platformName::VIVO, "ADShowNative", {false}, {}, {kRefused}},
        RoutingCase{platformName::OPPO, "ADShowNative", {false}, {}, {kRefused}},
        RoutingCase{platformName::MI, "ADShowNative", {false}, kNative, kNative},
        RoutingCase{platformName::VIVO, "ADShowNative", {true}, kNative, kNative},
        RoutingCase{platformName::OPPO, "ADShowNative", {true}, kNative, kNative},
        RoutingCase{platformName::OPPO, "ADShowChaPing", {}, kNative, {"ADShowNative", kConverted}},
        RoutingCase{platformName::VIVO, "ADShowChaPing", {}, kInterstitial, kInterstitial},
        RoutingCase{platformName::MI, "ADShowChaPing", {}, kInterstitial, kInterstitial},
        // The class-level twins skip the routing.
        RoutingCase{platformName::VIVO, "ADShowNative_Static", {}, kNative, kNative},
        RoutingCase{platformName::OPPO, "ADShowChaPing_Static", {}, kInterstitial, kInterstitial}));

// An operation with its log line and activity method. The names can differ: ADShowMoreExciting
// calls MoreExciting, and Btn_CloseNativeAd logs CloseNativeAd but calls DestroyNativeAd.
struct ForwardCase {
  const char* operation;
  const char* log;  // empty: no line
  const char* method;
};

class Forwarding : public AdEmptyTest, public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(Forwarding, EachOperationWritesItsLineAndCallsItsActivityMethod) {
  AdEmpty* bridge = MakeBridge();
  AdEmpty::platform = platformName::OPPO;  // forwarders know no platform
  engine.log().ClearLines();
  Invoke(*bridge, GetParam().operation);
  EXPECT_EQ(Calls(), (Texts{GetParam().method}));
  // The first character of an empty `log` is the terminator, which counts as false, so ADShowQuit
  // expects no lines at all rather than one empty line.
  EXPECT_EQ(LogLines(), *GetParam().log ? Texts{GetParam().log} : Texts{});
}

// Each _Static operation expects the same line and method as its instance twin, so a change to one
// has to be made to both.
INSTANTIATE_TEST_SUITE_P(
    Operations, Forwarding,
    ::testing::Values(
        ForwardCase{"ADShowKaiPing", "ADShowKaiPing", "ADShowKaiPing"},
        ForwardCase{"ADShowBanner", "ADShowBanner", "ADShowBanner"},
        ForwardCase{"ADShowNative_IntervalTime", "ADShowNative_IntervalTime",
                    "ADShowNative_IntervalTime"},
        ForwardCase{"ADShowNative_IntervalNumber", "ADShowNative_IntervalNumber",
                    "ADShowNative_IntervalNumber"},
        ForwardCase{"ADShowQuit", "", "ADShowQuit"},
        ForwardCase{"ADShowMoreExciting", "ADShowMoreExciting", "MoreExciting"},
        ForwardCase{"ADShowMobileType", "ADShowMobileType", "ADShowMobileType"},
        ForwardCase{"YinSiZhengCe", "YinSiZhengCe", "YinSiZhengCe"},
        ForwardCase{"ADShowKaiPing_Static", "ADShowKaiPing", "ADShowKaiPing"},
        ForwardCase{"ADShowBanner_Static", "ADShowBanner", "ADShowBanner"},
        ForwardCase{"ADShowNative_IntervalTime_Static", "ADShowNative_IntervalTime",
                    "ADShowNative_IntervalTime"},
        ForwardCase{"ADShowNative_IntervalNumber_Static", "ADShowNative_IntervalNumber",
                    "ADShowNative_IntervalNumber"},
        ForwardCase{"ADShowQuit_Static", "", "ADShowQuit"},
        ForwardCase{"ADShowMoreExciting_Static", "ADShowMoreExciting", "MoreExciting"},
        ForwardCase{"ADShowMobileType_Static", "ADShowMobileType", "ADShowMobileType"},
        ForwardCase{"YinSiZhengCe_Static", "YinSiZhengCe", "YinSiZhengCe"},
        ForwardCase{"Btn_DisableShowBanner", "DisableShowBanner", "DisableShowBanner"},
        ForwardCase{"Btn_EnableShowBanner", "EnableShowBanner", "EnableShowBanner"},
        ForwardCase{"Btn_CloseNativeAd", "CloseNativeAd", "DestroyNativeAd"}));

TEST_F(AdEmptyTest, ARewardedAdvertCarriesItsAwardText) {
  AdEmpty* bridge = MakeBridge();
  engine.log().ClearLines();
  Invoke(*bridge, "ADShowReward", {"Coins"});
  // The recorded call includes its argument, so a lost award text fails here even when the right
  // method is called.
  EXPECT_EQ(Calls(), (Texts{"ADShowReward(\"Coins\")"}));
  EXPECT_EQ(LogLines(), (Texts{"ADShowReward:Coins"}));
}

// An exception from the activity must stop inside the bridge, whichever operation made the call,
// and must not keep the dialog from closing.
TEST_F(AdEmptyTest, PlatformFailuresAreCaughtAndDropped) {
  AdEmpty* bridge = MakeBridge();
  for (const char* method : {"ADShowReward", "ADShowChaPing", "ADShowNative", "DisableShowBanner",
                             "EnableShowBanner", "DestroyNativeAd", "ADShowQuit"})
    service().SetFailing(method);
  EXPECT_NO_THROW({
    bridge->Btn_DisableShowBanner();
    bridge->Btn_EnableShowBanner();
    bridge->Btn_CloseNativeAd();
    bridge->ADShowChaPing();
    bridge->ADShowNative(true);
    bridge->ADShowQuit();
    bridge->ShowRewardPanel("观看广告增加金币", [] {});
    bridge->Btn_Yes();
  });
  // The game goes on as without the advert: paused until a reply, dialog gone.
  EXPECT_EQ(timeScale(), 0);
  EXPECT_FALSE(At(*bridge, "CustomCanvas/Panel/RewardDialog").activeSelf());
  // Eight operations make seven calls, because ShowRewardPanel and Btn_Yes together request a
  // single advert.
  EXPECT_EQ(service().calls().size(), 7u) << "each call reached the platform side and failed";
}

// The platform is static, yet it is set and read through an instance like other fields. It travels
// as a plain number, 2 for OPPO, so reordering the enumerators would change what stored numbers
// mean.
TEST_F(AdEmptyTest, ThePlatformIsAFieldOfTheClassForScenesAndScripts) {
  AdEmpty* bridge = MakeBridge();
  const sl::FieldInfo* field = AdEmpty::StaticClass().FindField("platform");
  ASSERT_NE(field, nullptr);
  field->set(*bridge, sl::Value(2));
  EXPECT_EQ(AdEmpty::platform, platformName::OPPO);
  EXPECT_EQ(field->get(*bridge), sl::Value(2));
  for (const char* name : {"loopDialog", "rewardDialog", "canvas"})
    EXPECT_NE(AdEmpty::StaticClass().FindField(name), nullptr) << name;
}

TEST_F(AdEmptyTest, TheCanvasIsItsOwnChildAndIsKept) {
  AdEmpty* bridge = MakeBridge();
  sl::Entity& canvas = At(*bridge, "CustomCanvas");
  EXPECT_EQ(bridge->m_Canvas(), &canvas);
  // After the rename a new search for "CustomCanvas" would miss this child, so getting it again
  // shows that the first result was kept.
  canvas.SetName("Renamed");
  EXPECT_EQ(bridge->m_Canvas(), &canvas) << "looked up once";
}

TEST_F(AdEmptyTest, WithoutACanvasChildTheCanvasIsTheTaggedObject) {
  sl::Entity& tagged = engine.CreateEntity("HudCanvas");
  tagged.SetTag("CustomCanvas");
  auto root = std::make_unique<sl::Entity>("AdEmpty");
  // The Ref is taken before ownership moves to the engine and checked afterwards, since a bridge
  // can destroy itself as it awakes.
  sl::Ref<AdEmpty> bridge(root->AddComponent<AdEmpty>());
  engine.Adopt(std::move(root));
  ASSERT_TRUE(bridge);
  EXPECT_EQ(bridge->m_Canvas(), &tagged);
}

}  // namespace
}  // namespace game::test

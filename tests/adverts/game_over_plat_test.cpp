// The end-of-mission interstitial (GameOver) and the objects shown on one
// store platform only (plat).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adverts/game_over.h"
#include "adverts/plat.h"
#include "bridge_fixture.h"

namespace game::test {
namespace {

using Texts = std::vector<std::string>;

class GameOverTest : public BridgeFixture {
 protected:
  // An end-of-mission screen, hidden until the mission ends.
  sl::Entity& Screen() {
    // Hidden before the component is added, so that adding it does not already count as a showing.
    sl::Entity& screen = engine.CreateEntity("MissionFailed");
    screen.SetActive(false);
    screen.AddComponent<GameOver>();
    return screen;
  }
};

// No frame is run here: the request goes out within SetActive itself. Hiding the screen sends
// nothing, and the second showing adds a second call to the list, which keeps growing through the
// test.
TEST_F(GameOverTest, EachShowingOfTheScreenAsksForAnInterstitial) {
  ASSERT_NE(MakeBridge(), nullptr);
  sl::Entity& screen = Screen();
  EXPECT_TRUE(Calls().empty());
  // Drops what the bridge wrote while waking, so that the comparison below sees the two lines of
  // this showing alone.
  engine.log().ClearLines();
  screen.SetActive(true);
  EXPECT_EQ(Calls(), (Texts{"ADShowChaPing"}));
  EXPECT_EQ(LogLines(), (Texts{"游戏结束", "ADShowChaPing"}));
  screen.SetActive(false);
  screen.SetActive(true);
  EXPECT_EQ(Calls(), (Texts{"ADShowChaPing", "ADShowChaPing"}));
}

TEST_F(GameOverTest, OnOppoTheInterstitialBecomesANativeAdvert) {
  // Set before the bridge is made, because the bridge takes its platform from this text and no
  // later step here would tell it of a change.
  service().SetStaticText("platformName", "OPPO");
  ASSERT_NE(MakeBridge(), nullptr);
  Screen().SetActive(true);
  EXPECT_EQ(Calls(), (Texts{"ADShowNative"}));
}

struct PlatCase {
  const char* platform;
  bool visible;
};

class PlatTest : public BridgeFixture, public ::testing::WithParamInterface<PlatCase> {};

// The bridge is made before the badge so that it runs first in the shared frame. Whatever the
// platform, the badge stays visible until that frame, and its obj field then refers to the entity
// the component sits on.
TEST_P(PlatTest, ObjectsAreSeenOnOppoOnlyFromTheirFirstRun) {
  service().SetStaticText("platformName", GetParam().platform);
  ASSERT_NE(MakeBridge(), nullptr);
  engine.log().SetEnabled(true);
  sl::Entity& badge = engine.CreateEntity("OppoBadge");
  plat* p = badge.AddComponent<plat>();
  EXPECT_TRUE(badge.activeSelf()) << "nothing happens before its first run";
  // The bridge's first run turns the log off; the badge runs after it.
  Frames(1);
  EXPECT_EQ(badge.activeSelf(), GetParam().visible);
  EXPECT_EQ(p->obj.get(), &badge);
}

INSTANTIATE_TEST_SUITE_P(Platforms, PlatTest,
                         ::testing::Values(PlatCase{"OPPO", true}, PlatCase{"MI", false},
                                           PlatCase{"VIVO", false}, PlatCase{"", false}));

// With no bridge to read a platform, the value is the VIVO that the fixture's constructor set, so
// the badge hides.
TEST_F(BridgeFixture, PlatWritesItsLineWhenItHidesItsObject) {
  sl::Entity& badge = engine.CreateEntity("OppoBadge");
  badge.AddComponent<plat>();
  Frames(1);  // no bridge: the log stays on
  EXPECT_FALSE(badge.activeSelf());
  EXPECT_EQ(LogLines(), (Texts{"成功设置"}));
}

}  // namespace
}  // namespace game::test

// The main menu's add-money panel: 5000 cash for a confirmed rewarded advert,
// once per confirmation, nothing for a failed one, and paid all the same when
// the confirmation comes after the menu's scene is gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixture.h"

namespace game::test {
namespace {

using Texts = std::vector<std::string>;

// With manual answers an advert request stays open until the test sends a reply. Each test thus
// decides what has happened to the menu, the panel or the time scale before the answer arrives.
class MenuCashOfferTest : public MenuFixture {
 protected:
  MenuCashOfferTest() { service().SetAnswer(sl::AdvertAnswer::Manual); }
  bool PanelShown() { return At("Canvas/AddMoney").activeSelf(); }
  // The platform side's reply, between frames, as the script's `reply` sends it.
  bool Reply(const char* text) { return service().Reply(text, engine.time().unscaledTime); }
};

TEST_F(MenuCashOfferTest, AConfirmedAdvertPaysOnceAndClosesThePanel) {
  store.WriteInt("currentCash", 700);
  OpenMenu();
  menu().openStorePanel();
  EXPECT_TRUE(PanelShown());
  menu().addCash();
  EXPECT_EQ(Calls(), (Texts{"ADShowReward(\"Reward\")"}));
  EXPECT_EQ(engine.time().timeScale, 1) << "no dialog, no pause";
  // Sixty frames are one second, twice as long as the automatic service takes, so a payment not
  // tied to the reply would show up here.
  Frames(60);
  EXPECT_EQ(store.ReadInt("currentCash"), 700) << "nothing before the reply";

  ASSERT_TRUE(Reply("Reward"));
  EXPECT_EQ(store.ReadInt("currentCash"), 5700);
  EXPECT_EQ(CashLabel(), "5700");
  EXPECT_FALSE(PanelShown());
  // Reply still returns true, so the text was delivered. The balance stays at 5700 because the
  // first reply used up the request.
  ASSERT_TRUE(Reply("Reward"));
  EXPECT_EQ(store.ReadInt("currentCash"), 5700) << "a second reply pays nothing";
}

// Paying once holds per request, not per menu: three requests in the same menu give 5000, 10000
// and 15000. The panel is never opened here, so payment does not depend on it.
TEST_F(MenuCashOfferTest, EachRequestIsPaidOnce) {
  OpenMenu();
  for (int request = 1; request <= 3; ++request) {
    menu().addCash();
    ASSERT_TRUE(Reply("Reward"));
    EXPECT_EQ(store.ReadInt("currentCash"), 5000 * request);
  }
  EXPECT_EQ(CashLabel(), "15000");
}

class FailedAdvert : public MenuCashOfferTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailedAdvert, PaysNothingKeepsThePanelAndResumes) {
  store.WriteInt("currentCash", 300);
  OpenMenu();
  menu().openStorePanel();
  menu().addCash();
  // Stands in for a pause while the advert plays. It is set after the request, so only the reply
  // can bring the scale back to 1.
  engine.time().timeScale = 0;
  ASSERT_TRUE(Reply(GetParam()));
  EXPECT_EQ(store.ReadInt("currentCash"), 300);
  EXPECT_EQ(CashLabel(), "300");
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(engine.time().timeScale, 1) << "every reply resumes the game";
}

// "Rewarded" begins with the confirming text "Reward" but must not pay, so the reply has to match
// as a whole and not by its beginning.
INSTANTIATE_TEST_SUITE_P(Replies, FailedAdvert, ::testing::Values("ad_failed", "fail", "Rewarded"));

// At 1/60 second a frame, 29 frames fall just short of half a second and pay nothing, and the 30th
// reaches it. The last 60 frames show that no second payment follows.
TEST_F(MenuCashOfferTest, TheAutomaticServicePaysHalfASecondLater) {
  service().SetAnswer(sl::AdvertAnswer::Reward);
  OpenMenu();
  menu().addCash();
  Frames(29);
  EXPECT_EQ(store.ReadInt("currentCash"), 0);
  Frames(1);
  EXPECT_EQ(store.ReadInt("currentCash"), 5000);
  Frames(60);
  EXPECT_EQ(store.ReadInt("currentCash"), 5000);
}

// The request outlives the menu that made it. The reply adds 5000 to the stored 1000 with no label
// or panel to update, and a menu opened later reads 6000 from the store.
TEST_F(MenuCashOfferTest, TheRewardForAMenuThatIsGoneIsPaidAndTouchesNothingOfIt) {
  store.WriteInt("currentCash", 1000);
  OpenMenu();
  menu().openStorePanel();
  menu().addCash();
  Load("Elsewhere");  // the player left the menu while the advert played
  ASSERT_FALSE(MainMenuManager::Instance);
  ASSERT_TRUE(Reply("Reward"));
  EXPECT_EQ(store.ReadInt("currentCash"), 6000);
  EXPECT_EQ(engine.time().timeScale, 1);
  ASSERT_TRUE(Reply("Reward"));
  EXPECT_EQ(store.ReadInt("currentCash"), 6000) << "still paid once";
  Frames(3);
  OpenMenu();
  EXPECT_EQ(CashLabel(), "6000");
  EXPECT_FALSE(PanelShown());
}

// The second menu opened while the balance was still 0, and no frame runs after the reply. Its
// label can read 5000 only if the reply itself refreshes the menu that is open now.
TEST_F(MenuCashOfferTest, TheRewardForAGoneMenuShowsOnTheMenuOpenNow) {
  OpenMenu();
  menu().addCash();
  Load("Elsewhere");
  OpenMenu();  // left and came back before the reply
  ASSERT_TRUE(Reply("Reward"));
  EXPECT_EQ(store.ReadInt("currentCash"), 5000);
  EXPECT_EQ(CashLabel(), "5000") << "the balance shown is the balance";
  EXPECT_FALSE(PanelShown()) << "the new menu's panel was never opened";
}

// With the bridge gone, addCash makes no request and pays nothing, unlike quit, which still sends
// its call.
TEST_F(MenuCashOfferTest, WithoutABridgeNothingIsAsked) {
  OpenMenu();
  engine.DestroyNow(bridge().entity());
  menu().addCash();
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(store.ReadInt("currentCash"), 0);
}

}  // namespace
}  // namespace game::test

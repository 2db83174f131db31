// The main menu: what it shows when it opens, the three settings stored the
// moment they change, the back button's moves between panels, the start of a
// level behind the loading bar, and the quit request.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"

namespace game::test {
namespace {

using Texts = std::vector<std::string>;

// The helpers look their object up by path on each call, so they read the scene that is open now,
// even after a reload. A path that leads nowhere throws in At and fails the test there.
class MainMenuTest : public MenuFixture {
 protected:
  std::string Text(const std::string& path) { return At(path).GetComponent<sl::RichText>()->text; }
  sl::Image& Image(const std::string& path) { return *At(path).GetComponent<sl::Image>(); }
  bool Shown(const std::string& path) { return At(path).activeSelf(); }
  // Entry i is true when button i has exactly the kSelected colour. Comparing the whole vector
  // also catches a second button left highlighted, or none at all.
  std::vector<bool> Highlighted() {
    std::vector<bool> out;
    for (int i = 0; i < 3; ++i)
      out.push_back(Image("Canvas/MainPanel/Sensivity" + std::to_string(i)).color == kSelected);
    return out;
  }
  bool Muted(const std::string& path) { return At(path).GetComponent<sl::AudioSource>()->mute; }
};

// The keys are written before OpenMenu because the labels are checked straight after opening. A
// stored 12 has to read "10/10", the same as a stored 10, while 1 is shown as it is.
TEST_F(MainMenuTest, ProgressCountersShowTheStoredProgressCappedAtTen) {
  store.WriteInt("PoolEnvProgress", 1);
  store.WriteInt("TurrenEnvProgress", 10);
  store.WriteInt("ForestEnvProgress", 12);
  OpenMenu();
  EXPECT_EQ(Text("Canvas/MainPanel/Pool"), "1/10");
  EXPECT_EQ(Text("Canvas/MainPanel/Turren"), "10/10");
  EXPECT_EQ(Text("Canvas/MainPanel/Forest"), "10/10");
  // The menu() helper goes through Instance, so the other tests rely on it being the component on
  // this canvas.
  EXPECT_EQ(MainMenuManager::Instance.get(), At("Canvas").GetComponent<MainMenuManager>());
}

TEST_F(MainMenuTest, OpeningShowsTheStoredBalanceAndSettings) {
  store.WriteInt("currentCash", 2500);
  store.WriteInt("isAutoFire", 1);
  store.WriteInt("SoundInitialize", 1);  // the player turned sound off before
  store.WriteInt("isSound", 0);
  store.WriteInt("sensivity", 2);
  OpenMenu();
  EXPECT_EQ(CashLabel(), "2500");
  // Sprites are compared by pointer. The fixture's Sprite gives null for a name it did not create,
  // so only names listed in its constructor are useful here.
  EXPECT_EQ(Image("Canvas/MainPanel/AutoFire").overrideSprite, Sprite("on"));
  EXPECT_EQ(Image("Canvas/MainPanel/Sound").overrideSprite, Sprite("off"));
  // The stored value is an index from 0, so 2 highlights the third button alone.
  EXPECT_EQ(Highlighted(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(Muted("Music"));
  EXPECT_EQ(menu().tempEnvID, 0);
}

TEST_F(MainMenuTest, AMenuReachedFromAPausedLevelRuns) {
  // The time scale belongs to the engine, not to a scene, so this 0 outlasts the load and opening
  // the menu has to bring it back to 1.
  engine.time().timeScale = 0;
  OpenMenu();
  EXPECT_EQ(engine.time().timeScale, 1);
  // One more frame is run so that game time has a chance to move at the restored scale. At a scale
  // of 0 it would stay at 0.
  Frames(1);
  EXPECT_GT(engine.time().time, 0);
}

// Two presses take the setting from 0 to 1 and back to 0. Both sources are checked because one
// sits on the sound handler's own object and the other on an unrelated one, and a press has to
// reach both.
TEST_F(MainMenuTest, TheSoundButtonFlipsTheStoredSettingAndEverySource) {
  store.WriteInt("SoundInitialize", 1);  // "isSound" absent: reads 0, off
  OpenMenu();
  EXPECT_TRUE(Muted("Music"));
  menu().BtnOnSoundClick();
  EXPECT_EQ(store.ReadInt("isSound"), 1);
  EXPECT_EQ(Image("Canvas/MainPanel/Sound").overrideSprite, Sprite("on"));
  EXPECT_FALSE(Muted("Music"));
  EXPECT_FALSE(Muted("MMSoundManager"));
  menu().BtnOnSoundClick();
  EXPECT_EQ(store.ReadInt("isSound"), 0);
  EXPECT_EQ(Image("Canvas/MainPanel/Sound").overrideSprite, Sprite("off"));
  EXPECT_TRUE(Muted("Music"));
  EXPECT_TRUE(Muted("MMSoundManager"));
}

struct ToggleCase {
  int stored;
  int after;  // the stored value after one press
};

class FireModeButton : public MainMenuTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(FireModeButton, StoresTheOtherModeAtOnceAndShowsIt) {
  store.WriteInt("isAutoFire", GetParam().stored);
  OpenMenu();
  menu().BtnOnAutoFireClick();
  // The store is read with no frame in between, so a write put off to a later update would fail
  // here.
  EXPECT_EQ(store.ReadInt("isAutoFire"), GetParam().after);
  EXPECT_EQ(Image("Canvas/MainPanel/AutoFire").overrideSprite,
            Sprite(GetParam().after == 1 ? "on" : "off"));
}

// Anything but 1 counts as tap fire, so the press turns automatic fire on.
INSTANTIATE_TEST_SUITE_P(Stored, FireModeButton,
                         ::testing::Values(ToggleCase{1, 0}, ToggleCase{0, 1}, ToggleCase{2, 1},
                                           ToggleCase{-1, 1}));

// SensivityController both stores and highlights, while OnSensivityClick only moves the highlight.
// After the click on 1 the store therefore still holds the 0 written by the first call.
TEST_F(MainMenuTest, SensitivityIsStoredByItsButtonsAndOnlyHighlightedByTheClick) {
  store.WriteInt("sensivity", 2);
  OpenMenu();
  menu().SensivityController(0);
  EXPECT_EQ(store.ReadInt("sensivity"), 0);
  EXPECT_EQ(Highlighted(), (std::vector<bool>{true, false, false}));
  menu().OnSensivityClick(1);
  EXPECT_EQ(store.ReadInt("sensivity"), 0) << "highlighting stores nothing";
  EXPECT_EQ(Highlighted(), (std::vector<bool>{false, true, false}));
  // There are three buttons, 0 to 2, so 3 is one past the last. It matches none of them, and the
  // old highlight is cleared all the same.
  menu().OnSensivityClick(3);
  EXPECT_EQ(Highlighted(), (std::vector<bool>{false, false, false}));
}

struct BackCase {
  const char* name;
  const char* visible;  // the one panel shown before the press; "" for none
  Texts shownAfter;
  Texts hiddenAfter;
  bool menuMusic;  // the menu music starts
};

class BackButton : public MainMenuTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackButton, MovesBetweenThePanels) {
  OpenMenu();
  // Each panel is set explicitly, so exactly one is open before the press. An empty name equals
  // none of the four and closes them all, which is the "None" case.
  for (const char* panel : {"MainPanel", "EnvSelection", "LevelSelection", "Shop"})
    At(std::string("Canvas/") + panel).SetActive(std::string(panel) == GetParam().visible);
  At("Canvas/Setting").SetActive(std::string(GetParam().visible) == "MainPanel");
  // Cleared after the panels are switched, so that sounds from opening the menu or from the setup
  // are not counted as the back button's.
  Recorded().Clear();
  menu().BtnOnBack();
  for (const std::string& panel : GetParam().shownAfter)
    EXPECT_TRUE(Shown("Canvas/" + panel)) << panel;
  for (const std::string& panel : GetParam().hiddenAfter)
    EXPECT_FALSE(Shown("Canvas/" + panel)) << panel;
  EXPECT_EQ(Played("menu"), GetParam().menuMusic ? 1u : 0u);
}

// From the main panel, back opens the exit panel over it instead of leaving it. Levels goes up one
// step to the environments, not straight to the main panel. The closing lambda turns the first
// field into the test name, so each must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Panels, BackButton,
    ::testing::Values(
        BackCase{"Main", "MainPanel", {"Exit", "MainPanel", "Setting"}, {}, false},
        BackCase{"Environments", "EnvSelection", {"MainPanel", "Setting"}, {"EnvSelection"}, false},
        BackCase{"Levels", "LevelSelection", {"EnvSelection"}, {"LevelSelection", "Setting"}, true},
        BackCase{"Shop", "Shop", {"MainPanel", "Setting"}, {"Shop"}, true},
        BackCase{"None", "", {}, {"MainPanel", "EnvSelection", "Exit", "Setting"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, LeavingTheShopPutsBackTheMainBackground) {
  OpenMenu();
  At("Canvas/MainPanel").SetActive(false);
  At("Canvas/Shop").SetActive(true);
  // The fixture starts the background on "shop_bg". Without this check the last line could pass on
  // a background that had been "menu_bg" all along.
  ASSERT_EQ(Image("Canvas/Background").overrideSprite, Sprite("shop_bg"));
  menu().BtnOnBack();
  EXPECT_EQ(Image("Canvas/Background").overrideSprite, Sprite("menu_bg"));
}

// The bar shows the load's progress divided by 0.9, so progress of 0.3 gives 1/3 and 0.9 gives a
// full bar. The four fills are the one read before any frame plus one from each of the next three.
// The frame that switches scenes adds none.
TEST_F(MainMenuTest, ALevelStartsItsEnvironmentSceneBehindTheLoadingBar) {
  OpenMenu();
  menu().OnEnvSelection(2);
  EXPECT_EQ(menu().tempEnvID, 2);
  EXPECT_EQ(holder().selectedEnvID, 2);
  menu().GetClickLevelID(4);
  EXPECT_EQ(holder().selectedLevelID, 4);
  EXPECT_TRUE(Shown("Canvas/Loading"));
  ASSERT_TRUE(menu().asyncLoadLevel);
  // This reference points into the menu's scene and must not be used once that scene is replaced.
  sl::Image& bar = Image("Canvas/Loading/Bar");
  std::vector<float> fills{bar.fillAmount()};
  // The limit of ten entries ends the loop if the load stalls, so the test fails on the checks
  // below instead of hanging.
  while (engine.activeScene().name() == "MainMenu" && fills.size() < 10) {
    Frames(1);
    // The frame just run may have replaced the menu and destroyed the bar with it, so Instance is
    // tested before the bar is read.
    if (MainMenuManager::Instance) fills.push_back(bar.fillAmount());
  }
  EXPECT_EQ(engine.activeScene().name(), "2_scifi2");
  ASSERT_EQ(fills.size(), 4u) << "0, 0.3, 0.6 and 0.9 of the load, one frame each";
  EXPECT_FLOAT_EQ(fills[0], 0);
  EXPECT_NEAR(fills[1], 1.0 / 3, 1e-5);
  EXPECT_NEAR(fills[2], 2.0 / 3, 1e-5);
  EXPECT_FLOAT_EQ(fills[3], 1) << "full once the load reports 0.9";
  EXPECT_FALSE(MainMenuManager::Instance) << "the level replaced the menu";
  EXPECT_EQ(holder().selectedEnvID, 2) << "the choice holder carries the choice";
  EXPECT_EQ(holder().selectedLevelID, 4);
}

// The scene name alone cannot tell id 0, which loads "MainMenu" again, from id 3, which loads
// nothing and stays there. The loads flag separates the two.
struct SwitchCase {
  int envID;
  const char* scene;  // opened afterwards; "MainMenu" when none starts
  bool loads;
};

class GamePlaySwitch : public MainMenuTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(GamePlaySwitch, LoadsTheSceneOfTheEnvironmentId) {
  OpenMenu();
  menu().BtnGamePlaySwitch(GetParam().envID);
  // Checked before any frame runs: the request and the loading panel both have to appear within
  // the call itself.
  EXPECT_EQ(engine.loadPending(), GetParam().loads);
  EXPECT_EQ(Shown("Canvas/Loading"), GetParam().loads);
  // Enough for a whole load, which takes four frames in the loading bar test. Where nothing loads,
  // it gives a wrongly started load time to show.
  Frames(5);
  EXPECT_EQ(engine.activeScene().name(), GetParam().scene);
}

// Id 0 opens the menu again; "3_scifi3" is not in this build, so its level
// buttons leave the menu as it was.
INSTANTIATE_TEST_SUITE_P(
    Ids, GamePlaySwitch,
    ::testing::Values(SwitchCase{0, "MainMenu", true}, SwitchCase{1, "1_scifi1", true},
                      SwitchCase{2, "2_scifi2", true}, SwitchCase{3, "MainMenu", false},
                      SwitchCase{4, "MainMenu", false}, SwitchCase{-1, "MainMenu", false}));

// A newly opened menu has tempEnvID 0, so pressing a level first loads scene id 0. The level
// number is stored in the holder even so.
TEST_F(MainMenuTest, ALevelPressedWithoutAnEnvironmentChosenReopensTheMenu) {
  OpenMenu();
  menu().GetClickLevelID(1);
  EXPECT_EQ(holder().selectedLevelID, 1);
  EXPECT_TRUE(engine.loadPending()) << "environment id 0 is the menu's own scene";
}

TEST_F(MainMenuTest, QuitAsksTheAdvertBridgeAndLeavesClosingToThePlatform) {
  OpenMenu();
  // This has to follow OpenMenu, because the bridge's first run would switch the log off again.
  // Clearing then leaves only the lines written by the quit itself.
  engine.log().SetEnabled(true);  // the bridge's first run silenced it
  engine.log().ClearLines();
  menu().OnGameQuit();
  EXPECT_EQ(Calls(), (Texts{"ADShowQuit"}));
  EXPECT_EQ(engine.log().lines(), (Texts{"退出"}));
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

// Quit does not depend on the bridge object: with its entity destroyed, the same single call is
// still recorded by the activity's advert service.
TEST_F(MainMenuTest, QuitWithoutABridgeStillReachesTheActivity) {
  OpenMenu();
  engine.DestroyNow(bridge().entity());
  menu().OnGameQuit();
  EXPECT_EQ(Calls(), (Texts{"ADShowQuit"}));
}

// The checks cover the two effects a menu button could have outside the menu, a call to the
// platform and a scene load.
TEST_F(MainMenuTest, RateAndMoreGamesDoNothing) {
  OpenMenu();
  menu().BtnRateUs();
  menu().BtnMoreGame();
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(engine.loadPending());
}

}  // namespace
}  // namespace game::test

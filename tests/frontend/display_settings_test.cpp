// The display settings on the shipped content: the graphics quality and the
// frame-rate readout, chosen on the menu's settings panel or the level's
// pause panel, stored at once under the game's own keys, shown as stored each
// time a panel opens (a first run shows medium and no readout, and writes
// nothing), handed to the engine's graphics quality, and the readout on the
// level's HUD shown as stored.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "adverts/ad_empty.h"
#include "frontend/display_settings.h"
#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "platform/render/graphics_quality.h"
#include "platform/render/sprite.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "profile/user_stats_holder.h"

namespace game {
namespace {

// Drives the real menu and level scenes through their own buttons and checks that three things
// agree: what the store holds, what the panels show and what level the engine draws at. The
// fixture loads the content and the Consent scene; each test then loads the scene it needs,
// planting stored values first where it wants an earlier run's choices. Clicks step a frame before
// their results are read, while direct calls are checked at once. The last test uses no content
// and checks the table of graphics levels by itself.
constexpr double kDt = 1.0 / 60;
// Colours are compared exactly, so these must equal the panels' own values to the bit. Both panels
// share the selected colour; only their unselected ones differ.
const glm::vec4 kMenuSelected{1, 0.78f, 0.1f, 1};
const glm::vec4 kMenuUnselected{0.24f, 0.26f, 0.32f, 1};
const glm::vec4 kPauseUnselected{0.55f, 0.55f, 0.55f, 1};

class DisplaySettingsTest : public ::testing::Test {
 protected:
  DisplaySettingsTest() {
    AdEmpty::platform = platformName::VIVO;
    engine.log().SetSink([](std::string_view) {});
    sl::Content::Load(engine, STRIKELINE_CONTENT_DIR);
    Load("Consent");
  }
  void Load(const std::string& scene) {
    engine.LoadScene(scene);
    engine.Step(kDt);
    engine.Step(kDt);
  }
  // Throws instead of returning null, so callers may use the result unchecked and a wrong path
  // fails the test by name. Look an object up again after a Load.
  sl::Entity& At(const std::string& path) {
    sl::Entity* e = engine.FindPath(path);
    if (!e) throw std::runtime_error("no object at " + path);
    return *e;
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so the checks after a
  // refused click still run.
  void Click(const std::string& path) {
    ASSERT_TRUE(At(path).GetComponent<sl::Button>()->Click()) << path;
    engine.Step(kDt);
  }
  glm::vec4 Colour(const std::string& path) { return At(path).GetComponent<sl::Image>()->color; }
  // Which of a row of three buttons shows selected: 0, 1 or 2; -1 for none, 3 for several.
  int Selected(const std::string& row, glm::vec4 selected) {
    int found = -1;
    // With only button 1 lit, found goes from -1 to 1. With 0 and 2 lit it goes -1, 0, 3, and a
    // third match leaves it at 3.
    for (int i = 0; i < 3; ++i)
      if (Colour(row + std::to_string(i)) == selected) found = found < 0 ? i : 3;
    return found;
  }
  std::string FrameRateFace() {
    const sl::Sprite* face =
        At("MainCanvas/MainPanel/Settings/FrameRate").GetComponent<sl::Image>()->activeSprite();
    return face ? face->name() : "";
  }
  // Asks the engine itself, so a choice that was stored but never handed on fails here.
  sl::GraphicsLevel Drawn() { return sl::GraphicsQuality::Of(engine).level(); }
  void OpenLevel() {
    UserStatsHolder::Instance->selectedEnvID = 2;
    UserStatsHolder::Instance->selectedLevelID = 1;
    Load("2_scifi2");
  }

  // The order matters: members are destroyed in reverse, so the engine goes while the store and
  // its scope still stand.
  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
};

TEST_F(DisplaySettingsTest, TheMenusPanelShowsAFirstRunsDefaultsAndStoresWhatIsChosen) {
  Load("MainMenu");
  Click("MainCanvas/Setting");
  EXPECT_EQ(Selected("MainCanvas/MainPanel/Settings/Graphics", kMenuSelected), 1) << "medium";
  EXPECT_EQ(Colour("MainCanvas/MainPanel/Settings/Graphics0"), kMenuUnselected);
  EXPECT_EQ(FrameRateFace(), "toggle_off");
  EXPECT_EQ(store.ReadText("graphicsQuality"), "") << "showing writes nothing";
  EXPECT_EQ(store.ReadInt("showFrameRate"), 0);
  EXPECT_EQ(Drawn(), sl::GraphicsLevel::kMedium);

  Click("MainCanvas/MainPanel/Settings/Graphics0");
  EXPECT_EQ(store.ReadText("graphicsQuality"), "low");
  EXPECT_EQ(Selected("MainCanvas/MainPanel/Settings/Graphics", kMenuSelected), 0);
  EXPECT_EQ(Drawn(), sl::GraphicsLevel::kLow);
  EXPECT_FALSE(sl::GraphicsQuality::Of(engine).settings().shadows);
  Click("MainCanvas/MainPanel/Settings/Graphics2");
  EXPECT_EQ(store.ReadText("graphicsQuality"), "high");
  EXPECT_EQ(Drawn(), sl::GraphicsLevel::kHigh);
  Click("MainCanvas/MainPanel/Settings/FrameRate");
  EXPECT_EQ(store.ReadInt("showFrameRate"), 1);
  EXPECT_EQ(FrameRateFace(), "toggle_on");
  Click("MainCanvas/MainPanel/Settings/FrameRate");
  EXPECT_EQ(store.ReadInt("showFrameRate"), 0);
  EXPECT_EQ(FrameRateFace(), "toggle_off");
}

// One stored state and how it must look. shownLevel serves both as the GraphicsLevel's number and
// as the button's index, so the two orders must stay the same: low 0, medium 1, high 2.
struct Stored {
  const char* quality;
  int frameRate;
  int shownLevel;
  const char* face;
};

class ThePanelShowsWhatIsStored : public DisplaySettingsTest,
                                  public ::testing::WithParamInterface<Stored> {};

TEST_P(ThePanelShowsWhatIsStored, EachTimeItOpens) {
  // Written before the menu loads, as if left by an earlier run.
  store.WriteText("graphicsQuality", GetParam().quality);
  store.WriteInt("showFrameRate", GetParam().frameRate);
  Load("MainMenu");
  EXPECT_EQ(static_cast<int>(Drawn()), GetParam().shownLevel) << "from the menu's start";
  Click("MainCanvas/Setting");
  EXPECT_EQ(Selected("MainCanvas/MainPanel/Settings/Graphics", kMenuSelected),
            GetParam().shownLevel);
  EXPECT_EQ(FrameRateFace(), GetParam().face);
  Click("MainCanvas/MainPanel/Settings/Close");
  // Goes past the settings straight into the store, so a panel that kept its last choice instead
  // of reading again would fail below.
  store.WriteText("graphicsQuality", "low");  // changed elsewhere meanwhile
  Click("MainCanvas/Setting");
  EXPECT_EQ(Selected("MainCanvas/MainPanel/Settings/Graphics", kMenuSelected), 0);
  // A stored 7 must still be 7 here: it is shown as off but not tidied to 0.
  EXPECT_EQ(store.ReadInt("showFrameRate"), GetParam().frameRate) << "showing writes nothing";
}

// The "ultra" row holds values the game does not know: an unknown quality shows as medium, and a
// frame rate of 7 shows as off, since it is not 1.
INSTANTIATE_TEST_SUITE_P(Values, ThePanelShowsWhatIsStored,
                         ::testing::Values(Stored{"high", 1, 2, "toggle_on"},
                                           Stored{"low", 0, 0, "toggle_off"},
                                           Stored{"medium", 1, 1, "toggle_on"},
                                           Stored{"ultra", 7, 1, "toggle_off"},
                                           Stored{"", 0, 1, "toggle_off"}));

TEST_F(DisplaySettingsTest, TheLevelShowsTheReadoutAsStoredAndItsPausePanelChangesBoth) {
  store.WriteInt("showFrameRate", 1);
  store.WriteText("graphicsQuality", "high");
  OpenLevel();
  EXPECT_TRUE(At("MainCanvas/HUD/FrameRate").activeInHierarchy());
  EXPECT_EQ(Drawn(), sl::GraphicsLevel::kHigh);
  Click("MainCanvas/HUD/Pause");
  ASSERT_TRUE(At("MainCanvas/PausePanel").activeInHierarchy());
  EXPECT_EQ(Selected("MainCanvas/PausePanel/Graphics", kMenuSelected), 2);
  EXPECT_EQ(Colour("MainCanvas/PausePanel/Graphics0"), kPauseUnselected);
  auto* toggle = At("MainCanvas/PausePanel/FrameRateToggle").GetComponent<sl::Toggle>();
  EXPECT_TRUE(toggle->isOn());
  // No frame is stepped before the next two checks, so the store and the HUD must change within
  // this call.
  toggle->SetIsOn(false);  // its event stores it
  EXPECT_EQ(store.ReadInt("showFrameRate"), 0);
  // activeSelf asks for the readout's own switch, whatever its parents' state while the pause
  // panel is open.
  EXPECT_FALSE(At("MainCanvas/HUD/FrameRate").activeSelf());
  Click("MainCanvas/PausePanel/Graphics1");
  EXPECT_EQ(store.ReadText("graphicsQuality"), "medium");
  EXPECT_EQ(Drawn(), sl::GraphicsLevel::kMedium);
  EXPECT_EQ(Selected("MainCanvas/PausePanel/Graphics", kMenuSelected), 1);

  // The desktop's key goes through the live settings: stored, shown, and the
  // open panel's switch follows.
  ASSERT_TRUE(DisplaySettings::ToggleFrameRate());
  EXPECT_EQ(store.ReadInt("showFrameRate"), 1);
  EXPECT_TRUE(At("MainCanvas/HUD/FrameRate").activeSelf());
  EXPECT_TRUE(toggle->isOn());
  Click("MainCanvas/PausePanel/Resume");
  // The same key with the panel closed: the stored 1 goes back to 0.
  ASSERT_TRUE(DisplaySettings::ToggleFrameRate());
  EXPECT_FALSE(At("MainCanvas/HUD/FrameRate").activeSelf());
  EXPECT_EQ(store.ReadInt("showFrameRate"), 0);

  // The store now holds medium and 0 from the steps above. The toggle pointer belongs to the old
  // scene and must not be used from here on.
  OpenLevel();  // the next level reads it again
  EXPECT_FALSE(At("MainCanvas/HUD/FrameRate").activeInHierarchy());
  EXPECT_EQ(Drawn(), sl::GraphicsLevel::kMedium);
}

// Every level the quality names is one fixed description the renderer reads.
TEST(GraphicsQualityTest, EachLevelIsItsDescriptionAndItsName) {
  for (sl::GraphicsLevel level :
       {sl::GraphicsLevel::kLow, sl::GraphicsLevel::kMedium, sl::GraphicsLevel::kHigh}) {
    const sl::GraphicsSettings s = sl::GraphicsSettings::For(level);
    EXPECT_EQ(s.level, level);
    EXPECT_EQ(sl::GraphicsLevelNamed(sl::NameOf(level)), level);
    EXPECT_GE(s.renderScale, 0.5f);
    EXPECT_LE(s.renderScale, 1);
    EXPECT_GE(s.effectDensity, 0);
    EXPECT_LE(s.effectDensity, 1);
    // For example 1024 & 1023 is 0, but 1536 & 1535 is 1024. A size of 0 passes too.
    EXPECT_EQ(s.shadowMapSize & (s.shadowMapSize - 1), 0) << "a power of two";
  }
  const auto low = sl::GraphicsSettings::For(sl::GraphicsLevel::kLow);
  const auto medium = sl::GraphicsSettings::For(sl::GraphicsLevel::kMedium);
  const auto high = sl::GraphicsSettings::For(sl::GraphicsLevel::kHigh);
  EXPECT_FALSE(low.shadows);
  EXPECT_TRUE(medium.shadows && high.shadows);
  EXPECT_LT(low.renderScale, medium.renderScale);
  EXPECT_LT(medium.renderScale, high.renderScale);
  // Low is left out because it draws no shadows, so its map size does not matter.
  EXPECT_LT(medium.shadowMapSize, high.shadowMapSize);
  // High is not compared: the test lets it share medium's density.
  EXPECT_LT(low.effectDensity, medium.effectDensity);
  // Names match by exact case, and an unknown one gives no level rather than a default.
  EXPECT_EQ(sl::GraphicsLevelNamed("Medium"), std::nullopt);
  sl::Engine engine;
  EXPECT_EQ(sl::GraphicsQuality::Of(engine).settings(), medium) << "until the game sets it";
}

}  // namespace
}  // namespace game

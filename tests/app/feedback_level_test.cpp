// The feedback as the shipped templates wire it, on the level fixture's range
// (level 2 of environment 1, tap-to-fire): a shotgun's burst of damage
// numbers lies apart on every screen's shape, and the readout switched on
// mid-level reads the run's frame rate at once.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/content_folders.h"
#include "combat/swtiching_weapons_script.h"
#include "enemies/floating_text.h"
#include "frontend/display_settings.h"
#include "platform/core/engine.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_events.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/canvas_builder.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/ui_drift.h"
#include "profile/user_stats_holder.h"

namespace sl::app::test {
namespace {

// Runs the engine in-process at a fixed 60 steps a second, so waits are counted in frames and
// simulated time does not depend on the machine. Both tests start from scene 0, write the chosen
// environment and level into the UserStatsHolder found there, and only then load the level scene.
// Each installs a memory-backed store before its engine exists, then acts through the game's
// components and measures the laid-out canvas.
constexpr double kFrame = 1.0 / 60;

class FeedbackOnTheRange : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>();
    LoadContentFolders(*engine, {STRIKELINE_CONTENT_DIR, STRIKELINE_FIXTURE_CONTENT_DIR});
    engine->LoadScene(0);
    engine->Step(kFrame);
    auto* holder = engine->FindWithTag("MainDataHolder")->GetComponent<game::UserStatsHolder>();
    holder->selectedEnvID = 1;
    holder->selectedLevelID = 2;
    profile.WriteInt("isAutoFire", 0);
    engine->LoadScene("LevelFixture");
    Frames(30);
  }
  // The engine goes while the installed store is still in place; members are destroyed only after
  // TearDown.
  void TearDown() override { engine.reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(kFrame);
  }

  // Declaration order matters: the scope refers to the profile, so the profile is built before it
  // and destroyed after it.
  MemoryStore profile;
  StoreRegistry::Scope installed{profile};
  std::unique_ptr<Engine> engine;
};

TEST_F(FeedbackOnTheRange, AShotgunsBurstOfNumbersLiesApartOnEveryScreen) {
  engine->FindPath("MainCanvas/HUD")
      ->GetComponent<game::SwtichingWeaponsScript>()
      ->BtnOnWeapon2EquipClick();
  Frames(30);
  // The sights on the dummy's body, 8 m ahead: the pellets' spread keeps to it.
  engine->FindPath("Player/FirstPersonView")
      ->GetComponent<FirstPersonCamera>()
      ->SetEulerAngles({6, 90});
  Frames(1);
  PlayerEvents* player = PlayerEvents::Local();
  ASSERT_TRUE(player->attack.TryStart());
  player->attack.TryStop();
  std::vector<Entity*> popups;
  // No frame is stepped since the shot, so the numbers must already exist when TryStart returns.
  // The pointers are used again after 20 more frames, so the popups have to live longer than that.
  for (game::FloatingText* text : engine->FindObjectsOfType<game::FloatingText>())
    popups.push_back(&text->entity());
  ASSERT_GE(popups.size(), 4u) << "most of the eight pellets strike the body";
  for (Entity* popup : popups) ASSERT_NE(popup->GetComponent<UiDrift>(), nullptr);
  Frames(20);  // a third of a second of their rise
  for (const auto& [w, h] : {std::pair{1280, 720}, {2400, 1080}, {2048, 1536}}) {
    const ScreenLayout layout(w, h);
    for (std::size_t i = 0; i < popups.size(); ++i)
      for (std::size_t j = i + 1; j < popups.size(); ++j) {
        const ScreenRect a = layout.RectOf(*popups[i]), b = layout.RectOf(*popups[j]);
        // Two rectangles overlap only if they do so on both axes. The comparisons are strict, so
        // touching edges count as apart: spans 100 to 180 and 180 to 260 pass, since 180 < 180 is
        // false.
        EXPECT_FALSE(a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y &&
                     b.min.y < a.max.y)
            << "popups " << i << " and " << j << " at " << w << "x" << h << ": " << a.ToText()
            << " and " << b.ToText();
      }
  }
}

TEST(FeedbackInALevel, TheReadoutSwitchedOnReadsTheRunsRateAtOnce) {
  MemoryStore profile;
  StoreRegistry::Scope installed(profile);
  auto engine = std::make_unique<Engine>();
  LoadContentFolders(*engine, {STRIKELINE_CONTENT_DIR});
  engine->LoadScene(0);
  engine->Step(kFrame);
  auto* holder = engine->FindWithTag("MainDataHolder")->GetComponent<game::UserStatsHolder>();
  holder->selectedEnvID = 1;
  holder->selectedLevelID = 1;
  engine->LoadScene("1_scifi1");
  for (int i = 0; i < 90; ++i) engine->Step(kFrame);
  // No frame is stepped between this switch and the build below, so the text has to be right
  // without an update.
  ASSERT_TRUE(game::DisplaySettings::ToggleFrameRate());
  UiRectLayout layout;
  const CanvasBuilder builder(layout);
  std::string readout;
  // If the readout draws no text, the string stays empty and the comparison fails.
  for (const CanvasItem& item : builder.Build(*engine, {1920, 1080}).items)
    if (item.owner == engine->FindPath("MainCanvas/HUD/FrameRate") &&
        item.kind == CanvasItem::Kind::kText)
      readout = item.PlainText();
  EXPECT_EQ(readout, "60 FPS");
  engine.reset();
}

}  // namespace
}  // namespace sl::app::test

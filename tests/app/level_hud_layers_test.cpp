// The level HUD's layers on the game's own content (Pool, level 3): panels
// and dialogs stand over every HUD control, in what is drawn and in what a
// finger reaches, and the end screens put the scope and the HUD away.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/content_folders.h"
#include "mission/level_manager_script.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_builder.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/control.h"
#include "platform/ui/ui_pointer.h"
#include "profile/user_stats_holder.h"

namespace sl::app::test {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr glm::vec2 kScreen{1920, 1080};

class LevelHudLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>();
    LoadContentFolders(*engine, {STRIKELINE_CONTENT_DIR});
    engine->LoadScene(0);
    engine->Step(kFrame);
    auto* holder = engine->FindWithTag("MainDataHolder")->GetComponent<game::UserStatsHolder>();
    holder->selectedEnvID = 1;
    holder->selectedLevelID = 3;
    profile.WriteInt("isAutoFire", 0);
    engine->LoadScene("1_scifi1");
    Frames(30);
  }
  void TearDown() override { engine.reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(kFrame);
  }
  Entity& At(const std::string& path) { return *engine->FindPath("MainCanvas/" + path); }
  void Click(const std::string& path) {
    ASSERT_TRUE(At(path).GetComponent<Button>()->Click()) << path;
    Frames(1);
  }
  // The HUD's controls as a finger sees them: each active one with its centre.
  std::vector<Entity*> HudControls() {
    std::vector<Entity*> out;
    for (const char* root : {"HUD", "Grenade", "Scope"})
      for (Control* c : At(root).GetComponentsInChildren<Control>())
        if (c->isActiveAndEnabled()) out.push_back(&c->entity());
    return out;
  }
  static bool Under(const Entity* e, const Entity& root) {
    for (; e; e = e->parent())
      if (e == &root) return true;
    return false;
  }
  // The draw list's positions of the pictures named so.
  std::vector<std::size_t> Drawn(const CanvasDrawList& list, const std::string& picture) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < list.items.size(); ++i)
      if (list.items[i].image && list.items[i].image->name() == picture) at.push_back(i);
    return at;
  }
  CanvasDrawList Draw() { return CanvasBuilder(layout).Build(*engine, kScreen); }
  static bool Same(const CanvasItem& a, const CanvasItem& b) {
    return a.kind == b.kind && a.rect == b.rect && a.image == b.image && a.color == b.color &&
           a.PlainText() == b.PlainText();
  }

  MemoryStore profile;
  StoreRegistry::Scope installed{profile};
  std::unique_ptr<Engine> engine;
  UiRectLayout layout;
};

TEST_F(LevelHudLayers, PanelsAndDialogsStandOverEveryHudControl) {
  At("HUD/Zoom").GetComponent<Button>()->Click();  // the scope's slider is a control too
  Frames(2);
  const std::vector<Entity*> controls = HudControls();
  ASSERT_GT(controls.size(), 15u);
  ASSERT_TRUE(std::count(controls.begin(), controls.end(), &At("Grenade")));
  ASSERT_TRUE(std::count(controls.begin(), controls.end(), &At("Scope/ZoomSlider")));
  const CanvasDrawList play = Draw();
  ASSERT_EQ(Drawn(play, "grenade_button").size(), 1u);
  for (const char* panel : {"PausePanel", "WeaponPanel", "AddMoney", "MissionFailed"}) {
    SCOPED_TRACE(panel);
    Entity& shown = At(panel);
    shown.SetActive(true);
    for (Entity* c : controls) {
      const Entity* picked = UiPointer::Of(*engine).Pick(layout.RectOf(*c, kScreen).centre());
      EXPECT_TRUE(Under(picked, shown)) << c->Path() << " is pressed through it";
    }
    // What the panel adds is drawn after every HUD control: the draw list
    // with it shown differs from the list of the play alone only after them.
    const CanvasDrawList list = Draw();
    std::size_t first = 0;
    while (first < std::min(list.items.size(), play.items.size()) &&
           Same(list.items[first], play.items[first]))
      ++first;
    if (std::string(panel) != "MissionFailed") {  // which puts the HUD away
      EXPECT_LT(Drawn(play, "grenade_button").back(), first) << "the grenade button over it";
      EXPECT_LT(Drawn(play, "scope_overlay").back(), first) << "the scope over it";
      EXPECT_GT(list.items.size(), play.items.size());
    } else {
      EXPECT_TRUE(Drawn(list, "grenade_button").empty());
    }
    shown.SetActive(false);
  }
}

TEST_F(LevelHudLayers, APausedLevelOpensNoAdvertDialogAndPausingClosesAnOpenOne) {
  Click("HUD/Pause");
  ASSERT_EQ(engine->time().timeScale, 0);
  const glm::vec2 addCash = layout.RectOf(At("HUD/AddCash"), kScreen).centre();
  EXPECT_EQ(UiPointer::Of(*engine).Pick(addCash), &At("PausePanel/Shade"));
  Click("PausePanel/Resume");
  Click("HUD/AddCash");
  ASSERT_TRUE(At("AddMoney").activeSelf());
  EXPECT_EQ(UiPointer::Of(*engine).Pick(layout.RectOf(At("HUD/Pause"), kScreen).centre()),
            &At("AddMoney/Shade"));
  // A pause that comes anyway (the desktop's Esc presses the button itself)
  // closes the dialog: an advert's reply would set the time going under the
  // pause panel.
  Click("HUD/Pause");
  EXPECT_FALSE(At("AddMoney").activeSelf());
  EXPECT_TRUE(At("PausePanel").activeSelf());
}

TEST_F(LevelHudLayers, TheEndScreensPutTheScopeAndTheHudAway) {
  for (const char* screen : {"MissionComplete", "MissionFailed"}) {
    SCOPED_TRACE(screen);
    engine.reset();  // a level of its own for each screen
    SetUp();
    Click("HUD/Zoom");
    Frames(2);
    ASSERT_TRUE(At("Scope/Overlay").activeInHierarchy());
    At(screen).SetActive(true);
    Frames(2);
    for (const char* away : {"Scope", "HUD", "Grenade", "Objective", "Banner", "BombIcons"})
      EXPECT_FALSE(At(away).activeInHierarchy()) << away;
    EXPECT_FALSE(
        engine->FindWithTag("LevelManager")->GetComponent<game::LevelManagerScript>()->isZoom);
    const CanvasDrawList list = Draw();
    EXPECT_TRUE(Drawn(list, "scope_overlay").empty());
    EXPECT_TRUE(Drawn(list, "grenade_button").empty());
    EXPECT_FALSE(Drawn(list, "dialog_panel").empty());
  }
}

}  // namespace
}  // namespace sl::app::test

// The level's add-cash panel: 5000 cash for a confirmed rewarded advert,
// without leaving the level; once per confirmation, nothing for a failed one,
// and paid all the same when the confirmation comes after the level is gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adverts/ad_empty.h"
#include "frontend/main_menu_manager.h"
#include "mission/level_manager_script.h"
#include "platform/android/android_activity.h"
#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/rich_text.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60;
using Texts = std::vector<std::string>;

// Two small scenes, a level and a menu, each with its own AdEmpty and a closed AddMoney panel. The
// advert service waits for Reply, so a test picks both the outcome and the moment, even after a
// scene change.
class CashOfferTest : public ::testing::Test {
 protected:
  CashOfferTest() {
    // The platform is static and outlives the fixture, so it is set before each test and put back
    // after it.
    AdEmpty::platform = platformName::VIVO;
    engine.log().SetSink([](std::string_view) {});
    sl::AndroidActivity::Of(engine).service().SetAnswer(sl::AdvertAnswer::Manual);
    engine.RegisterScene("Level", [](sl::Scene& s) {
      s.CreateRoot("AdEmpty").AddComponent<AdEmpty>();
      sl::Entity& manager = s.CreateRoot("LevelManager");
      auto panel = std::make_unique<sl::Entity>("AddMoney");
      panel->SetActive(false);
      // AddChild takes the panel over and returns it, which gives the pointer the manager keeps.
      manager.AddComponent<LevelManagerScript>()->addMoney = &manager.AddChild(std::move(panel));
    });
    engine.RegisterScene("MainMenu", [](sl::Scene& s) {
      s.CreateRoot("AdEmpty").AddComponent<AdEmpty>();
      sl::Entity& canvas = s.CreateRoot("Canvas");
      auto* menu = canvas.AddComponent<MainMenuManager>();
      auto cash = std::make_unique<sl::Entity>("Cash");
      menu->currentTextTM = cash->AddComponent<sl::RichText>();
      canvas.AddChild(std::move(cash));
      auto panel = std::make_unique<sl::Entity>("AddMoney");
      panel->SetActive(false);
      menu->addMoney = &canvas.AddChild(std::move(panel));
    });
  }
  ~CashOfferTest() override { AdEmpty::platform = platformName::VIVO; }

  // The step gives the new scene its first frame before a test looks at it.
  void Load(const char* scene) {
    engine.LoadScene(scene);
    engine.Step(kDt);
  }
  LevelManagerScript& level() { return *LevelManagerScript::instance; }
  // Reads the entity's own flag, whatever its parents' state. The path must exist, as the result
  // is used at once.
  bool Shown(const char* path) { return engine.FindPath(path)->activeSelf(); }
  bool Reply(const char* text) {
    return sl::AndroidActivity::Of(engine).service().Reply(text, engine.time().unscaledTime);
  }
  Texts Calls() {
    Texts out;
    for (const auto& call : sl::AndroidActivity::Of(engine).service().calls())
      out.push_back(call.Describe());
    return out;
  }

  // Destroyed in reverse order: the engine and its scenes go first, while the store is still
  // registered.
  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
};

TEST_F(CashOfferTest, TheAddCashButtonOpensTheLevelsPanel) {
  Load("Level");
  // With no menu about, the button has to work from the level's own panel alone.
  ASSERT_FALSE(MainMenuManager::Instance);
  level().openStore();
  EXPECT_TRUE(Shown("LevelManager/AddMoney"));
}

TEST_F(CashOfferTest, AMenuStillAliveOpensItsOwnPanelToo) {
  Load("Level");
  // A menu in play beside the level, as the shared instance may name one.
  sl::Entity& canvas = engine.CreateEntity("MenuCanvas");
  // Kept inactive until addMoney is set, so the menu comes into play already wired.
  canvas.SetActive(false);
  sl::Entity& panel = engine.CreateEntity("MenuAddMoney", &canvas);
  panel.SetActive(false);
  canvas.AddComponent<MainMenuManager>()->addMoney = &panel;
  canvas.SetActive(true);
  level().openStore();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(Shown("LevelManager/AddMoney"));
}

TEST_F(CashOfferTest, AMenuWhoseSceneIsGoneIsSkipped) {
  Load("MainMenu");
  ASSERT_TRUE(MainMenuManager::Instance);
  Load("Level");
  EXPECT_FALSE(MainMenuManager::Instance) << "the unloaded menu reads null";
  level().openStore();
  EXPECT_TRUE(Shown("LevelManager/AddMoney"));
}

TEST_F(CashOfferTest, AConfirmedAdvertPaysOnceAndClosesThePanel) {
  store.WriteInt("currentCash", 250);
  Load("Level");
  level().openStore();
  engine.log().SetEnabled(true);  // the bridge's first run silenced it
  // Leaves just the lines addcash writes, since the check below compares the whole log.
  engine.log().ClearLines();
  level().addcash();
  EXPECT_EQ(engine.log().lines(), (Texts{"加金钱", "ADShowReward:Reward"}));
  EXPECT_EQ(Calls(), (Texts{"ADShowReward(\"Reward\")"}));
  engine.Step(kDt);
  // A frame without a reply leaves the 250 alone: asking for the advert pays nothing, the
  // confirmation does.
  EXPECT_EQ(store.ReadInt("currentCash"), 250);
  ASSERT_TRUE(Reply("Reward"));
  EXPECT_EQ(store.ReadInt("currentCash"), 5250);
  EXPECT_FALSE(Shown("LevelManager/AddMoney"));
  // The service takes this reply too, so it is the game that must refuse to pay again: 250 + 5000
  // stays 5250.
  ASSERT_TRUE(Reply("Reward"));
  EXPECT_EQ(store.ReadInt("currentCash"), 5250) << "a second reply pays nothing";
}

TEST_F(CashOfferTest, AFailedAdvertPaysNothingAndKeepsThePanel) {
  Load("Level");
  level().openStore();
  level().addcash();
  // Stands for a game stopped during the advert; the failed reply has to set time running again,
  // as the last check shows.
  engine.time().timeScale = 0;
  ASSERT_TRUE(Reply("ad_failed"));
  EXPECT_EQ(store.ReadInt("currentCash"), 0);
  EXPECT_TRUE(Shown("LevelManager/AddMoney"));
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(CashOfferTest, TheRewardForALevelThatIsGoneIsPaidAndShownInTheMenu) {
  store.WriteInt("currentCash", 40);
  Load("Level");
  level().openStore();
  level().addcash();
  Load("MainMenu");  // the player went back to the menu while the advert played
  ASSERT_FALSE(LevelManagerScript::instance);
  ASSERT_TRUE(Reply("Reward"));
  // 40 + 5000: the payment reaches the store although the level that asked for it no longer
  // exists.
  EXPECT_EQ(store.ReadInt("currentCash"), 5040);
  // The menu loaded while the balance was 40, so its label must have been refreshed by the reward.
  EXPECT_EQ(engine.FindPath("Canvas/Cash")->GetComponent<sl::RichText>()->text, "5040");
  EXPECT_FALSE(Shown("Canvas/AddMoney")) << "the menu's panel was never opened";
  // The once-only rule holds without the level as well, so it cannot rest on the level's own
  // state.
  ASSERT_TRUE(Reply("Reward"));
  EXPECT_EQ(store.ReadInt("currentCash"), 5040);
}

}  // namespace
}  // namespace game

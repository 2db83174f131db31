// The player's weapons in a level on the game's own content: each carries the
// name the shop and the loadout give it, and the weapon scroller offers the
// weapons the profile owns, as they are when the level opens.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/content_folders.h"
#include "combat/game_weapon_switcher.h"
#include "combat/swtiching_weapons_script.h"
#include "frontend/inventory_handler.h"
#include "frontend/owned_weapon_button.h"
#include "platform/core/engine.h"
#include "platform/fps/weapon_set.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "profile/user_stats_holder.h"

namespace sl::app::test {
namespace {

// Runs the game's content in an engine backed by an in-memory profile and stepped by hand at sixty
// frames a second. The fixture loads scene 0 first, and each test then moves on to the menu or a
// level with that same engine and profile. One test gathers names by item id from the shop and the
// loadout and compares them with the level's weapons. The other reads the scroller's entries,
// writes to the profile and opens the level again.
constexpr double kFrame = 1.0 / 60;

class LevelWeapons : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>();
    LoadContentFolders(*engine, {STRIKELINE_CONTENT_DIR});
    engine->LoadScene(0);  // the first run seeds the profile
    Frames(1);
  }
  void TearDown() override { engine.reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(kFrame);
  }
  Entity& At(const std::string& path) {
    Entity* e = engine->FindPath(path);
    EXPECT_NE(e, nullptr) << path;
    return *e;
  }
  // The ids are set before the scene loads, so the level finds them in place. The holder is looked
  // up by tag on each call, so it must be reachable from the first scene, the menu and an already
  // open level. Thirty frames are half a second of game time.
  void OpenLevel() {
    auto* holder = engine->FindWithTag("MainDataHolder")->GetComponent<game::UserStatsHolder>();
    holder->selectedEnvID = 1;
    holder->selectedLevelID = 1;
    engine->LoadScene("1_scifi1");
    Frames(30);
  }
  std::vector<std::string> Scroller() {
    std::vector<std::string> names;
    for (const auto& e :
         At("MainCanvas/HUD/Swiper").GetComponent<game::GameWeaponSwitcher>()->equippedItems())
      names.push_back(e.name);
    return names;
  }

  // Members are destroyed in reverse order, so the store comes first: the scope refers to it, and
  // both outlive the engine.
  MemoryStore profile;
  StoreRegistry::Scope installed{profile};
  std::unique_ptr<Engine> engine;
};

TEST_F(LevelWeapons, EachWeaponCarriesInTheLevelTheNameTheShopAndTheLoadoutGiveIt) {
  engine->LoadScene("MainMenu");
  Frames(2);
  // The shop's cards, by the item id each one selects.
  Entity& shop = At("MainCanvas/Shop");
  shop.SetActive(true);
  Frames(1);
  auto* handler = shop.GetComponent<game::InventoryHandler>();
  ASSERT_NE(handler, nullptr);
  std::map<int, std::string> shopNames;
  Entity& cards = At("MainCanvas/Shop/Cards");
  for (std::size_t i = 0; i < cards.childCount(); ++i) {
    Entity& card = *cards.child(i);
    ASSERT_TRUE(card.GetComponent<Button>()->Click()) << card.Path();
    // The click above sets the selected id, which becomes the key here; read before the click, it
    // would file this label under the previous card's id.
    shopNames[handler->selectedWeaponID] = card.FindChild("Label")->GetComponent<Text>()->text;
  }
  shop.SetActive(false);
  std::map<int, std::string> loadoutNames;
  for (auto* button :
       At("MainCanvas/Loadout").GetComponentsInChildren<game::OwnedWeaponButton>(true))
    loadoutNames[button->itemID] = button->displayName;

  OpenLevel();
  const auto* switching = At("MainCanvas/HUD").GetComponent<game::SwtichingWeaponsScript>();
  const auto* set = At("Player").GetComponent<WeaponSet>();
  // The loop indexes this list from 0 to 7, so a wrong size must stop the test here. An item's id
  // is its position: weaponsID[0] is matched with shopNames[0].
  ASSERT_EQ(switching->weaponsID.size(), 8u);
  for (int item = 0; item < 8; ++item) {
    const std::string& weapon = switching->weaponsID[static_cast<std::size_t>(item)];
    SCOPED_TRACE(weapon);
    const Weapon* w = set->WeaponAt(set->IndexOf(weapon));
    ASSERT_NE(w, nullptr);
    // Indexing a map adds an empty string for a missing key, so an item without a card has to stop
    // the test before the comparisons.
    ASSERT_TRUE(shopNames.count(item));
    EXPECT_EQ(w->shownName(), shopNames[item]);
    EXPECT_EQ(loadoutNames[item], shopNames[item]);
    const auto label = game::GameWeaponSwitcher::LabelOf(weapon);
    // An empty label is skipped, so a weapon without a HUD label does not fail.
    if (!label.empty()) {
      EXPECT_EQ(label, shopNames[item]) << "the HUD weapon label";
    }
  }
}

TEST_F(LevelWeapons, TheScrollerOffersTheWeaponsOwnedWhenTheLevelOpens) {
  OpenLevel();
  EXPECT_EQ(Scroller(), (std::vector<std::string>{"1Knife", "2Pistol", "3Shotgun"}));
  // Bought between two levels: the next level offers it.
  profile.WriteInt("isAK47", 1);
  profile.WriteInt("isGatling", 1);
  OpenLevel();
  EXPECT_EQ(Scroller(), (std::vector<std::string>{"1Knife", "2Pistol", "3Shotgun", "4AssaultRifle",
                                                  "7GatlingGun"}));
}

}  // namespace
}  // namespace sl::app::test

// The loadout: two slots, a weapon never in both, both stored after every
// weapon press.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frontend/inventory_manager.h"
#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/image.h"
#include "profile/user_stats_holder.h"

namespace game {
namespace {

// Builds a loadout panel with two slot buttons and five weapon buttons, plus the holder that
// carries the chosen names on to other scenes. Opening the panel brings the stored names into the
// slot labels and the holder. After that a test chooses a slot and presses a weapon, and the
// manager updates the label, the holder and the store together. The checks compare these three, so
// they fail if one of them falls behind.
constexpr double kDt = 1.0 / 60;
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};
// The colour of a new image that nobody has tinted; opening the panel has to leave it alone.
const glm::vec4 kSceneTint{1, 1, 1, 1};

class LoadoutTest : public ::testing::Test {
 protected:
  // The stored names are the starting loadout that the expected pairs below build on. The panel
  // stays inactive so that a test can replace them before opening.
  LoadoutTest() {
    store.WriteText("weaponOne", "2Pistol");
    store.WriteText("weaponTwo", "3Shotgun");
    holder = engine.CreateEntity("MainDataHolder").AddComponent<UserStatsHolder>();
    sl::Entity& panel = engine.CreateEntity("Loadout");
    panel.SetActive(false);
    loadout = panel.AddComponent<InventoryManager>();
    for (int slot = 1; slot <= 2; ++slot) {
      sl::Entity& button = engine.CreateEntity("Slot" + std::to_string(slot), &panel);
      button.AddComponent<sl::Image>();
      auto* label = engine.CreateEntity("Label", &button).AddComponent<sl::RichText>();
      // A text that is no weapon, so a label the manager forgot to fill on opening would be
      // noticed.
      label->text = "from the scene";
      (slot == 1 ? loadout->weapon1Slot : loadout->weapon2Slot) = button.AddComponent<sl::Button>();
      (slot == 1 ? loadout->eqiupWeaponOneText : loadout->eqiupWeaponTwoText) = label;
    }
    for (const char* name : {"1Knife", "2Pistol", "3Shotgun", "4MP5", "7GatlingGun"}) {
      sl::Entity& button = engine.CreateEntity(std::string("Btn") + name, &panel);
      // A press passes only the button's entity, and the manager takes the weapon's name from the
      // label beneath it.
      engine.CreateEntity("Label", &button).AddComponent<sl::RichText>()->text = name;
      button.AddComponent<sl::Button>();
      weapons.emplace_back(name, &button);
    }
  }
  // The panel opens and its first frame runs.
  void Open() {
    engine.FindPath("Loadout")->SetActive(true);
    engine.Step(kDt);
  }
  // A name that is not among the five buttons presses nothing, so a test has to use one from the
  // fixture's list.
  void Press(const std::string& weapon) {
    for (auto& [name, button] : weapons)
      if (name == weapon) loadout->BtnEquipWeapon(button);
  }
  std::pair<std::string, std::string> Slots() {
    return {loadout->eqiupWeaponOneText->text, loadout->eqiupWeaponTwoText->text};
  }
  std::pair<std::string, std::string> Stored() {
    return {store.ReadText("weaponOne"), store.ReadText("weaponTwo")};
  }
  glm::vec4 Tint(int slot) {
    auto& button = slot == 1 ? loadout->weapon1Slot : loadout->weapon2Slot;
    return button->entity().GetComponent<sl::Image>()->color;
  }

  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
  UserStatsHolder* holder = nullptr;
  InventoryManager* loadout = nullptr;
  std::vector<std::pair<std::string, sl::Entity*>> weapons;
};

using Pair = std::pair<std::string, std::string>;

// Slot 0 means that none is chosen yet, and neither button is tinted until one is.
TEST_F(LoadoutTest, OpensOnTheStoredLoadoutAndCopiesItToTheHolder) {
  store.WriteText("weaponOne", "4MP5");
  store.WriteText("weaponTwo", "1Knife");
  Open();
  EXPECT_EQ(Slots(), (Pair{"4MP5", "1Knife"}));
  EXPECT_EQ(holder->selectedWeaponOneName, "4MP5");
  EXPECT_EQ(holder->selectedWeaponTwoName, "1Knife");
  EXPECT_EQ(loadout->selectedSlotID, 0);
  EXPECT_EQ(Tint(1), kSceneTint);
}

// A list of presses made in order on one open panel, and the slots' texts after the last of them.
struct PressCase {
  const char* name;
  std::vector<std::pair<int, std::string>> presses;  // slot chosen (0: none), weapon pressed
  Pair after;
};

class Presses : public LoadoutTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(Presses, FillTheChosenSlotUnlessTheOtherHoldsTheWeapon) {
  Open();
  for (const auto& [slot, weapon] : GetParam().presses) {
    if (slot != 0) loadout->SelectedWeaponSlot(slot);
    // Overwriting the store before each press shows that even a refused press saves: without that,
    // "stale" would remain and differ from the labels.
    store.WriteText("weaponOne", "stale");  // every press stores both slots again
    store.WriteText("weaponTwo", "stale");
    Press(weapon);
    EXPECT_EQ(Stored(), Slots()) << weapon;
    EXPECT_EQ(holder->selectedWeaponOneName, Slots().first);
    EXPECT_EQ(holder->selectedWeaponTwoName, Slots().second);
  }
  EXPECT_EQ(Slots(), GetParam().after);
}

// A direct swap is refused, since a weapon may not sit in both slots, so it takes a third weapon.
// From Pistol and Shotgun, the Knife goes to slot 1, which frees the Pistol for slot 2, which
// frees the Shotgun for slot 1. A slot number other than 1 or 2 leaves the pair as it was.
INSTANTIATE_TEST_SUITE_P(
    Loadouts, Presses,
    ::testing::Values(
        PressCase{"OtherSlotsWeaponRefused", {{1, "3Shotgun"}}, {"2Pistol", "3Shotgun"}},
        PressCase{"SlotTwo", {{2, "7GatlingGun"}}, {"2Pistol", "7GatlingGun"}},
        PressCase{"NoSlotChosen", {{0, "4MP5"}}, {"2Pistol", "3Shotgun"}},
        PressCase{"OwnSlotsWeaponAgain", {{1, "2Pistol"}}, {"2Pistol", "3Shotgun"}},
        PressCase{"SlotStaysChosen", {{1, "1Knife"}, {0, "4MP5"}}, {"4MP5", "3Shotgun"}},
        PressCase{"SwapThroughAThird",
                  {{1, "1Knife"}, {2, "2Pistol"}, {1, "3Shotgun"}},
                  {"3Shotgun", "2Pistol"}},
        PressCase{"UnknownSlot", {{3, "4MP5"}}, {"2Pistol", "3Shotgun"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadoutTest, TheChosenSlotIsRedAndTheOtherGreen) {
  Open();
  loadout->SelectedWeaponSlot(1);
  EXPECT_EQ(Tint(1), kRed);
  EXPECT_EQ(Tint(2), kGreen);
  loadout->SelectedWeaponSlot(2);
  EXPECT_EQ(Tint(2), kRed);
  EXPECT_EQ(Tint(1), kGreen);
  // Clears the choice but not the colours, so the red of slot 2 stays although no slot is chosen
  // any more.
  loadout->SelectedWeaponSlot(0);
  EXPECT_EQ(loadout->selectedSlotID, 0);
  EXPECT_EQ(Tint(2), kRed) << "no tint changes for another value";
}

// Neither an entity without a label nor a null one gives a name. The slots keep their weapons, and
// the save still runs and replaces the stale text.
TEST_F(LoadoutTest, APressWithoutALabelStoresTheLoadoutUnchanged) {
  Open();
  loadout->SelectedWeaponSlot(1);
  store.WriteText("weaponOne", "stale");
  loadout->BtnEquipWeapon(&engine.CreateEntity("Unlabelled"));
  loadout->BtnEquipWeapon(nullptr);
  EXPECT_EQ(Slots(), (Pair{"2Pistol", "3Shotgun"}));
  EXPECT_EQ(store.ReadText("weaponOne"), "2Pistol");
}

}  // namespace
}  // namespace game

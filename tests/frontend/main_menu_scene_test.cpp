// The shipped main menu scene: its level buttons, shop cards and loadout
// buttons are wired as the menu's rules need, and what the player sets and
// buys in the menu is what a level of environment 2 reads when it opens.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "adverts/ad_empty.h"
#include "combat/swtiching_weapons_script.h"
#include "combat/to_get_active_weapon_status.h"
#include "frontend/inventory_handler.h"
#include "frontend/level_selection_script.h"
#include "frontend/main_menu_manager.h"
#include "mission/game_touch_look.h"
#include "mission/level_manager_script.h"
#include "platform/audio/audio_source.h"
#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "profile/user_stats_holder.h"

namespace game {
namespace {

// Drives the real content through an in-memory store and a headless stepping engine, pressing
// buttons by path and reading back components, stored keys and the opened level. Every test runs
// the first launch and then loads the menu, because the consent scene seeds the profile the menu
// reads. Values a test wants to differ are written to the store between those two steps. State
// crosses from menu to level through the store and UserStatsHolder, so the tests that start a
// level check both ends of that path.
constexpr double kDt = 1.0 / 60;
const std::filesystem::path kContent = STRIKELINE_CONTENT_DIR;

// Members are built before the constructor body runs, so the content is loaded into an engine
// whose store scope is already in place. Lookups throw rather than return null, so a renamed
// object fails the test with its path in the message.
class MenuSceneTest : public ::testing::Test {
 protected:
  MenuSceneTest() {
    // The platform is a static, so it outlives each test; it is set before the content loads and
    // put back in the destructor, so a test that changed it would not affect the next one.
    AdEmpty::platform = platformName::VIVO;
    engine.log().SetSink([](std::string_view) {});
    sl::Content::Load(engine, kContent);
  }
  ~MenuSceneTest() override { AdEmpty::platform = platformName::VIVO; }

  // One frame runs after the load, so callers find a scene that has already had its first step.
  void Load(const char* scene) {
    engine.LoadScene(scene);
    engine.Step(kDt);
  }
  // The first launch: the consent scene seeds the profile and makes the holder.
  void FirstLaunch() {
    Load("Consent");
    engine.Step(kDt);
  }
  // Adding 0.5 before the cast rounds to the nearest whole frame: 0.3 s / (1/60) may come out just
  // under 18, and plain truncation would then run 17 frames.
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5); i < n; ++i) engine.Step(kDt);
  }
  sl::Entity& At(const std::string& path) {
    sl::Entity* e = engine.FindPath(path);
    if (!e) throw std::runtime_error("no object at " + path);
    return *e;
  }
  // The assertion also fails when the button refuses the press, so a locked button has to be
  // pressed through its component instead. A failed assertion returns from this helper only; the
  // calling test goes on.
  void Click(const std::string& path) {
    ASSERT_TRUE(At(path).GetComponent<sl::Button>()->Click()) << path;
  }
  // The reference belongs to the scene that is loaded now; after another Load the component has to
  // be looked up again.
  template <class T>
  T& Get(const std::string& path) {
    T* c = At(path).GetComponent<T>();
    if (!c) throw std::runtime_error("no component at " + path);
    return *c;
  }
  // The one call a button makes, as "Operation(arg)".
  std::string Binding(const std::string& path) {
    // Any count other than one comes back as text such as "2 bindings", which matches no expected
    // call and shows the wrong wiring in the failure message. Only an integer argument is printed;
    // any other kind leaves the brackets empty, as in "BtnEquipWeapon()".
    const auto& bindings = Get<sl::Button>(path).onClick.bindings();
    if (bindings.size() != 1) return std::to_string(bindings.size()) + " bindings";
    const sl::EventBinding& b = bindings[0];
    std::string arg = b.arg.Is<std::int64_t>() ? std::to_string(b.arg.As<std::int64_t>()) : "";
    return b.op->name + "(" + arg + ")";
  }
  // Opens level 1 of environment 2 from the main panel and waits for it.
  void StartLevelOneOfEnvironmentTwo() {
    Click("MainCanvas/MainPanel/Campaign");
    Click("MainCanvas/EnvSelection/Env2");
    Click("MainCanvas/LevelSelection/Levels/Level1");
    // The scene changes some frames after the press, so the loop steps until the menu is no longer
    // active. The limit of 10 frames keeps a load that never finishes from hanging the test; the
    // assertion below then reports it.
    for (int i = 0; i < 10 && engine.activeScene().name() == "MainMenu"; ++i) engine.Step(kDt);
    ASSERT_EQ(engine.activeScene().name(), "2_scifi2");
    engine.Step(kDt);
  }

  // The order of these three matters: members are destroyed in reverse, so the engine goes first,
  // while the scope and the store it reads through still exist.
  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
};

TEST_F(MenuSceneTest, TenLevelButtonsEachStartTheirOwnLevel) {
  FirstLaunch();
  Load("MainMenu");
  auto& selection = Get<LevelSelectionScript>("MainCanvas/LevelSelection");
  ASSERT_EQ(selection.levelButtons.size(), 10u);
  // Level numbers start at 1 and the list at 0, so button n must sit at index n - 1, and its label
  // and its call must both carry n.
  for (int n = 1; n <= 10; ++n) {
    const std::string path = "MainCanvas/LevelSelection/Levels/Level" + std::to_string(n);
    EXPECT_EQ(selection.levelButtons[static_cast<std::size_t>(n - 1)].get(), &At(path));
    EXPECT_EQ(Binding(path), "GetClickLevelID(" + std::to_string(n) + ")");
    EXPECT_EQ(At(path).child(0)->name(), "Lock") << "the lock overlay comes first";
    EXPECT_EQ(Get<sl::Text>(path + "/Label").text, std::to_string(n));
  }
}

TEST_F(MenuSceneTest, TheShopHasNineCardsPricedInWholeStepsOfTheCountDown) {
  FirstLaunch();
  Load("MainMenu");
  auto& shop = Get<InventoryHandler>("MainCanvas/Shop");
  ASSERT_EQ(shop.weaponsAmount.size(), 9u);
  // Items 0 to 2 are the starting weapons and their prices are left unchecked. For the rest, a
  // remainder of 0 lets a countdown in steps of kCashStep land exactly on the new balance.
  for (int item = 3; item <= 8; ++item) {
    const int price = shop.weaponsAmount[static_cast<std::size_t>(item)];
    EXPECT_GT(price, 0) << item;
    EXPECT_EQ(price % InventoryHandler::kCashStep, 0) << item;
  }
  // The position in this array is the item number each card passes to OnWeaponClick, so the order
  // is part of the check.
  const char* cards[] = {"Knife",     "Pistol", "Shotgun", "MP5",     "AK47",
                         "AdShotGun", "HMG",    "Gatling", "Grenades"};
  for (int item = 0; item < 9; ++item)
    EXPECT_EQ(Binding(std::string("MainCanvas/Shop/Cards/") + cards[item]),
              "OnWeaponClick(" + std::to_string(item) + ")");
  ASSERT_EQ(shop.weaponsLockIcon.size(), 5u);
  // Lock icons exist for items 3 to 7 only, so the index is shifted by 3: AK47 is item 4 and uses
  // icon 1. Grenades, item 8, have none in this list.
  for (int item = 3; item <= 7; ++item)
    EXPECT_EQ(shop.weaponsLockIcon[static_cast<std::size_t>(item - 3)].get(),
              &At(std::string("MainCanvas/Shop/Cards/") + cards[item] + "/Lock"));
  EXPECT_EQ(shop.weaponModels.size(), 9u);
  EXPECT_EQ(shop.barsFiller.size(), 6u);
  EXPECT_EQ(shop.barHolder.size(), 6u);
  // Each of the six stat lists needs one value per item, within 0 to 1.
  for (const auto* stats : {&shop.damage_, &shop.accuracy_, &shop.range_, &shop.rateOfFire_,
                            &shop.magzineSize_, &shop.handling_}) {
    ASSERT_EQ(stats->size(), 9u);
    for (float v : *stats) EXPECT_TRUE(v >= 0 && v <= 1) << v;
  }
  EXPECT_EQ(shop.currentCash.get(), MainMenuManager::Instance->currentTextTM.get())
      << "the shop counts down the balance the menu shows";
}

TEST_F(MenuSceneTest, TheLoadoutOffersOnlyWeaponsTheLevelKnows) {
  FirstLaunch();
  Load("MainMenu");
  std::vector<std::string> names;
  sl::Entity& weapons = At("MainCanvas/Loadout/Weapons");
  // The labels are copied out as strings here because starting the level replaces the menu scene.
  // The first child has to be the label, since it is read by position and not by name.
  for (std::size_t i = 0; i < weapons.childCount(); ++i) {
    EXPECT_EQ(Binding(weapons.child(i)->Path()), "BtnEquipWeapon()");
    names.push_back(weapons.child(i)->child(0)->GetComponent<sl::RichText>()->text);
  }
  EXPECT_EQ(names.size(), 8u);
  StartLevelOneOfEnvironmentTwo();
  for (const std::string& name : names)
    EXPECT_NE(engine.FindPath("Player/Weapons/" + name), nullptr) << name;
}

// The loadout offers what the profile owns: the three starting weapons from
// the first launch, a bought one once the shop sold it; every other button is
// locked, shows its lock and takes no press, so no weapon reaches a slot
// unbought. The buttons and the slots show the weapons' display names while
// their labels keep the names the level reads.
TEST_F(MenuSceneTest, TheLoadoutOffersTheWeaponsTheProfileOwnsAndLocksTheRest) {
  FirstLaunch();
  // Written after the first launch, which seeds the profile, and before the menu loads.
  store.WriteInt("currentCash", 8000);
  Load("MainMenu");
  const std::string weapons = "MainCanvas/Loadout/Weapons/";
  struct Button {
    const char* name;
    const char* label;  // the weapon name the loadout stores
    const char* shown;
  };
  const Button kButtons[] = {{"Knife", "1Knife", "匕首"},
                             {"Pistol", "2Pistol", "手枪-75"},
                             {"Shotgun", "3Shotgun", "霰弹枪"},
                             {"MP5", "4MP5", "MP5冲锋枪"},
                             {"AK47", "4AssaultRifle", "AK-47步枪"},
                             {"AdShotGun", "6AdShotGun", "高级霰弹枪"},
                             {"HMG", "6HeavyMachineGun", "重机枪"},
                             {"Gatling", "7GatlingGun", "加特林"}};
  // Both conditions must hold: the button takes presses and its lock is not showing. A lock inside
  // a closed panel is inactive in the hierarchy whatever its own flag says, so this is asked only
  // while the loadout is open.
  auto offered = [&](const char* name) {
    return Get<sl::Button>(weapons + name).interactable &&
           !At(weapons + name + "/Lock").activeInHierarchy();
  };

  Click("MainCanvas/MainPanel/Loadout");
  engine.Step(kDt);
  for (const Button& b : kButtons) {
    SCOPED_TRACE(b.name);
    EXPECT_EQ(Get<sl::RichText>(weapons + b.name + "/Label").text, b.label);
    EXPECT_FALSE(Get<sl::RichText>(weapons + b.name + "/Label").enabled()) << "data, not drawn";
    EXPECT_EQ(Get<sl::Text>(weapons + b.name + "/Name").text, b.shown);
    const bool starting = std::string(b.name) == "Knife" || std::string(b.name) == "Pistol" ||
                          std::string(b.name) == "Shotgun";
    EXPECT_EQ(offered(b.name), starting);
    EXPECT_EQ(At(weapons + b.name + "/Lock").activeSelf(), !starting);
  }
  EXPECT_EQ(Get<sl::Text>("MainCanvas/Loadout/Slot1/Name").text, "手枪-75");
  EXPECT_EQ(Get<sl::Text>("MainCanvas/Loadout/Slot2/Name").text, "霰弹枪");
  Click("MainCanvas/Loadout/Slot2");
  // Pressed directly, as the Click helper would fail on a refused press. Slot 2 was chosen just
  // before, so a press that did get through would change weaponTwo.
  EXPECT_FALSE(Get<sl::Button>(weapons + "AK47").Click()) << "a locked weapon takes no press";
  EXPECT_EQ(store.ReadText("weaponTwo"), "3Shotgun");
  Click("MainCanvas/Loadout/Back");

  Click("MainCanvas/MainPanel/Shop");
  Click("MainCanvas/Shop/Cards/AK47");
  Click("MainCanvas/Shop/Buy");
  ASSERT_EQ(store.ReadInt("isAK47"), 1);
  Click("MainCanvas/Shop/Back");
  Click("MainCanvas/MainPanel/Loadout");
  // No frame runs between opening the loadout and this check, so the press itself has to refresh
  // the locks.
  EXPECT_TRUE(offered("AK47")) << "bought: offered when the loadout opens again";
  EXPECT_FALSE(offered("Gatling"));
  Click("MainCanvas/Loadout/Slot2");
  Click(weapons + "AK47");
  engine.Step(kDt);
  EXPECT_EQ(store.ReadText("weaponTwo"), "4AssaultRifle");
  EXPECT_EQ(Get<sl::RichText>("MainCanvas/Loadout/Slot2/Label").text, "4AssaultRifle");
  EXPECT_EQ(Get<sl::Text>("MainCanvas/Loadout/Slot2/Name").text, "AK-47步枪");
}

// The two switches of the settings show the stored setting when the menu
// opens, in two pictures a player tells apart, and turn with each press.
TEST_F(MenuSceneTest, TheSettingsSwitchesShowTheStoredSettings) {
  FirstLaunch();
  Load("MainMenu");  // the first launch: sound on (the sound handler), automatic fire on
  auto& sound = Get<sl::Image>("MainCanvas/MainPanel/Settings/Sound");
  auto& autoFire = Get<sl::Image>("MainCanvas/MainPanel/Settings/AutoFire");
  ASSERT_TRUE(sound.activeSprite() && autoFire.activeSprite());
  EXPECT_EQ(sound.activeSprite()->name(),
            store.ReadInt("isSound") == 1 ? "toggle_on" : "toggle_off");
  EXPECT_EQ(autoFire.activeSprite()->name(),
            store.ReadInt("isAutoFire") == 1 ? "toggle_on" : "toggle_off");
  // Sound is on at the first launch, so this is the picture for on, and the single press below
  // gives the one for off.
  const sl::Sprite* on = sound.activeSprite();
  Click("MainCanvas/Setting");
  Click("MainCanvas/MainPanel/Settings/Sound");
  const sl::Sprite* off = sound.activeSprite();
  ASSERT_NE(on, off);
  ASSERT_TRUE(on->art() && off->art());
  // Two sprites with different names could still draw the same picture, so the painted results are
  // compared, each at its own size.
  EXPECT_NE(on->art()->Paint(on->size()), off->art()->Paint(off->size()))
      << "on and off look the same";

  // The two settings are stored as opposites in both passes, (0, 1) and then (1, 0), so a switch
  // reading the other one's key would show the wrong picture. The images are looked up again after
  // each load.
  for (int stored : {0, 1}) {
    store.WriteInt("isSound", stored);
    store.WriteInt("isAutoFire", 1 - stored);
    Load("MainMenu");
    const char* shown[] = {"toggle_off", "toggle_on"};
    EXPECT_EQ(Get<sl::Image>("MainCanvas/MainPanel/Settings/Sound").activeSprite()->name(),
              shown[stored]);
    EXPECT_EQ(Get<sl::Image>("MainCanvas/MainPanel/Settings/AutoFire").activeSprite()->name(),
              shown[1 - stored]);
  }
}

// One combination of settings to press in the menu, with the look speed expected in the level.
struct SettingsCase {
  const char* name;
  bool sound;
  bool autoFire;
  int sensitivity;
  glm::vec2 look;  // the level's look speed for that sensitivity
};

// Adds a SettingsCase parameter to the menu fixture, so each combination runs as a test of its own
// with a fresh store and engine.
class SettingsReachTheLevel : public MenuSceneTest,
                              public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsReachTheLevel, StoredWhenPressedAndAppliedWhenTheLevelOpens) {
  const SettingsCase& c = GetParam();
  FirstLaunch();
  // Each setting starts the other way, so one press of each button sets it.
  store.WriteInt("SoundInitialize", 1);
  store.WriteInt("isSound", c.sound ? 0 : 1);
  store.WriteInt("isAutoFire", c.autoFire ? 0 : 1);
  // Picks a different choice out of three, so the press has something to change: a target of 2
  // starts from 0, and a target of 0 starts from 1.
  store.WriteInt("sensivity", (c.sensitivity + 1) % 3);
  Load("MainMenu");
  Click("MainCanvas/Setting");
  Click("MainCanvas/MainPanel/Settings/Sound");
  Click("MainCanvas/MainPanel/Settings/AutoFire");
  Click("MainCanvas/MainPanel/Settings/Sensivity" + std::to_string(c.sensitivity));
  EXPECT_EQ(store.ReadInt("isSound"), c.sound ? 1 : 0);
  EXPECT_EQ(store.ReadInt("isAutoFire"), c.autoFire ? 1 : 0);
  EXPECT_EQ(store.ReadInt("sensivity"), c.sensitivity);
  // Mute is the inverse of the sound setting, in the menu here and on both of the level's sources
  // below.
  EXPECT_EQ(Get<sl::AudioSource>("MMSoundManager").mute, !c.sound);

  StartLevelOneOfEnvironmentTwo();
  EXPECT_EQ(UserStatsHolder::Instance->selectedEnvID, 2);
  EXPECT_EQ(UserStatsHolder::Instance->selectedLevelID, 1);
  EXPECT_TRUE(At("Levels/Level1").activeSelf());
  EXPECT_EQ(Get<sl::AudioSource>("GPSoundManager").mute, !c.sound);
  EXPECT_EQ(Get<sl::AudioSource>("GPSoundManager/Effects").mute, !c.sound);
  EXPECT_EQ(Get<LevelManagerScript>("LevelManager").isAutoFiring, c.autoFire);
  // The fire button is shown only when the player has to fire by hand.
  EXPECT_EQ(At("MainCanvas/HUD/Fire").activeSelf(), !c.autoFire);
  const glm::vec2 look = Get<GameTouchLook>("LookArea").rotationSensitivity;
  EXPECT_FLOAT_EQ(look.x, c.look.x);
  EXPECT_FLOAT_EQ(look.y, c.look.y);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsReachTheLevel,
    ::testing::Values(SettingsCase{"OffTapHigh", false, false, 2, {0.4f, 0.3f}},
                      SettingsCase{"OnAutoLow", true, true, 0, {0.15f, 0.1f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuSceneTest, TheLoadingBarFillsWhileTheLevelLoads) {
  FirstLaunch();
  Load("MainMenu");
  // The presses are spelled out because StartLevelOneOfEnvironmentTwo would step through the whole
  // load before the bar could be read.
  Click("MainCanvas/MainPanel/Campaign");
  Click("MainCanvas/EnvSelection/Env2");
  Click("MainCanvas/LevelSelection/Levels/Level1");
  EXPECT_TRUE(At("MainCanvas/Loading").activeSelf());
  std::vector<float> fills;
  // The fill is read before each step, so the first value is the one right after the press and the
  // last is from the final frame in the menu. Four values therefore mean four frames of loading,
  // ending on a full bar.
  while (engine.activeScene().name() == "MainMenu" && fills.size() < 10) {
    fills.push_back(Get<sl::Image>("MainCanvas/Loading/Bar").fillAmount());
    engine.Step(kDt);
  }
  ASSERT_EQ(fills.size(), 4u);
  for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GT(fills[i], fills[i - 1]);
  EXPECT_FLOAT_EQ(fills.back(), 1);
  EXPECT_EQ(engine.activeScene().name(), "2_scifi2");
}

TEST_F(MenuSceneTest, AWeaponBoughtEquippedAndPutInSlotTwoIsTheLevels) {
  FirstLaunch();
  store.WriteInt("currentCash", 6000);
  Load("MainMenu");
  Click("MainCanvas/MainPanel/Shop");
  Click("MainCanvas/Shop/Cards/MP5");
  Click("MainCanvas/Shop/Buy");
  Click("MainCanvas/Shop/Select");
  // 6000 less the price of 5000. The store holds the new balance at once, while the label counts
  // down to it, hence the second of frames before the label is read.
  EXPECT_EQ(store.ReadInt("currentCash"), 1000);
  EXPECT_EQ(store.ReadInt("EW"), 3);
  Seconds(1);
  EXPECT_EQ(Get<sl::RichText>("MainCanvas/CashBar/Cash").text, "1000");
  Click("MainCanvas/Shop/Back");
  Click("MainCanvas/MainPanel/Loadout");
  engine.Step(kDt);
  // The slot is chosen first, then the weapon that goes into it.
  Click("MainCanvas/Loadout/Slot2");
  Click("MainCanvas/Loadout/Weapons/MP5");
  EXPECT_EQ(store.ReadText("weaponTwo"), "4MP5");
  Click("MainCanvas/Loadout/Back");

  StartLevelOneOfEnvironmentTwo();
  EXPECT_EQ(Get<SwtichingWeaponsScript>("MainCanvas/HUD").equipWeapon2_Name, "4MP5");
  // Gives the level half a second, 30 frames, before asking which weapon is in hand.
  Seconds(0.5);
  EXPECT_EQ(Get<ToGetActiveWeaponStatus>("Player").activeWeaponName, "4MP5")
      << "the equipped weapon, item 3, is in hand";
}

TEST_F(MenuSceneTest, TheCampaignButtonFlipsAndTheShopsModelSpins) {
  FirstLaunch();
  Load("MainMenu");
  auto& upper = Get<sl::Image>("MainCanvas/MainPanel/Campaign");
  auto& lower = Get<sl::Image>("MainCanvas/MainPanel/Campaign/Lower");
  ASSERT_EQ(upper.sprite->name(), "campaign_upper_0");
  // The two halves flip at different times. After about 0.3 s only the upper one has changed, by
  // 0.8 s the lower one has too, and by 1.3 s the upper one is back on its first picture.
  Seconds(0.3);
  EXPECT_EQ(upper.sprite->name(), "campaign_upper_1");
  EXPECT_EQ(lower.sprite->name(), "campaign_lower_0");
  Seconds(0.5);
  EXPECT_EQ(lower.sprite->name(), "campaign_lower_1");
  Seconds(0.5);
  EXPECT_EQ(upper.sprite->name(), "campaign_upper_0");

  Click("MainCanvas/MainPanel/Shop");
  engine.Step(kDt);
  sl::Entity& model = At("MainCanvas/Shop/Models/Pistol");
  ASSERT_TRUE(model.activeInHierarchy()) << "the equipped weapon's model";
  // Held as a copy, so it keeps the old rotation while the model turns.
  const glm::quat before = model.transform().localRotation();
  Seconds(0.5);
  // The dot product of two unit quaternions is the cosine of half the angle between them, so below
  // 0.9999 means a turn of more than about 1.6 degrees. The absolute value is needed because a
  // quaternion and its negative are the same rotation.
  EXPECT_LT(std::abs(glm::dot(before, model.transform().localRotation())), 0.9999f);
}

}  // namespace
}  // namespace game

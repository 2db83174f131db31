/*
 * Sets a weapon level up in two phases. The constructor fills the profile store, the icons and the
 * item types, which a test may still change; Build then creates the scene, wires the scripts to
 * one another and runs one frame. The manager, the player and the HUD are each kept inactive while
 * their parts are added, so that their scripts wake with the fields set. Afterwards a test
 * advances time with Run and looks at the level through the fixture's pointers.
 */
#include "weapon_level_fixture.h"

#include "profile/profile_keys.h"
#include "support/frames.h"

namespace game::testing {

WeaponLevel::WeaponLevel() {
  for (int i = 0; i < 8; ++i)
    icons.push_back(std::make_unique<sl::Sprite>("icon" + std::to_string(i), glm::ivec2(1)));
  for (const char* name :
       {"Knife01", "AssaultRifle01", "Pistol01", "Shotgun01", "AssaultRifle01", "GatlingGun01"})
    itemTypes.push_back(std::make_unique<sl::InventoryItemType>(name));
  store.WriteText(keys::kWeaponOne, "2Pistol");
  store.WriteText(keys::kWeaponTwo, "3Shotgun");
  // An item id, used as an index into weaponsID: 1 is "3Shotgun", so by default the level opens
  // with slot two's weapon.
  store.WriteInt(keys::kEquippedWeapon, 1);
  store.WriteInt(keys::kIsAutoFire, 1);
}

void WeaponLevel::Build() {
  // Objects come to life in scene order: the level manager before the HUD,
  // or after it when hudFirst asks for the other order.
  sl::Entity& manager = engine.CreateEntity("LevelManager");
  manager.SetActive(false);
  manager.SetTag("LevelManager");
  btnFire = &engine.CreateEntity("BtnFire", &manager);
  equipName = engine.CreateEntity("EquipName", &manager).AddComponent<sl::RichText>();
  level = manager.AddComponent<LevelManagerScript>();
  level->btnFire = btnFire;
  level->equipName = equipName;
  // In the usual order the manager wakes here, before the HUD exists; with hudFirst it stays
  // inactive until the HUD has been activated.
  if (!hudFirst) manager.SetActive(true);

  sl::Entity& cross = engine.CreateEntity("CrossHair");
  crossHair = cross.AddComponent<sl::Renderer>();
  engine.CreateEntity("Episode").AddComponent<EpisodeOneManagerScript>()->crossHair = &cross;

  player = &engine.CreateEntity("Player");
  player->SetActive(false);
  player->SetTag("Player");
  events = player->AddComponent<sl::PlayerEvents>();
  for (const std::string& name : weaponNames)
    engine.CreateEntity(name, player).AddComponent<sl::Weapon>();
  set = player->AddComponent<sl::WeaponSet>();
  set->switchTime = kSwitchTime;
  input = player->AddComponent<GamePlayerInput>();
  inventory = player->AddComponent<sl::Inventory>();
  for (auto& type : itemTypes) inventory->SetCap(*type, 3);
  assign = player->AddComponent<AssignWeaponHandlerScript>();
  assign->weaponOne = "knife";  // the scene's values, replaced when it first runs
  assign->weaponTwo = "shotgun";
  status = player->AddComponent<ToGetActiveWeaponStatus>();
  player->SetActive(true);
  // Added after the player's activation, so a start made during that activation is not recorded,
  // while later ones are. An index with no weapon is recorded as an empty string.
  events->setWeapon.onStart.Add([this](int index) {
    const sl::Weapon* w = set->WeaponAt(index);
    starts.push_back(w ? w->weaponName() : std::string());
  });

  sl::Entity& hud = engine.CreateEntity("HUD");
  hud.SetActive(false);
  btnFocus = &engine.CreateEntity("BtnFocus", &hud);
  btnAutoFire = &engine.CreateEntity("BtnAutoFire", &hud);
  panel = &engine.CreateEntity("WeaponPanel", &hud);
  panel->SetActive(false);
  icon = engine.CreateEntity("WeaponIcon", &hud).AddComponent<sl::Image>();
  switching = hud.AddComponent<SwtichingWeaponsScript>();
  switching->weaponsID = weaponsID;
  // The script gets bare pointers; icons keeps the ownership.
  for (auto& i : icons) switching->weaponIconArray.push_back(i.get());
  switching->levelManager = level;
  switching->btnFocus = btnFocus;
  switching->btnAutoFire = btnAutoFire;
  switching->weaponSwitchingPanel = panel;
  switching->weaponNameArray = weaponNameArray;
  switching->weaponIcon = icon;
  sl::Entity& swiper = engine.CreateEntity("WeaponSwiper", &hud);
  swipe = swiper.AddComponent<GameWeaponSwitcher>();
  swipe->wieldDelay = 0.3f;
  swipe->itemWidth = 100;
  swipe->switching = switching;
  hud.SetActive(true);
  manager.SetActive(true);

  engine.Step(kDt);
}

void WeaponLevel::Run(double seconds) {
  sl::test::StepSeconds(engine, seconds, kDt);
}

std::size_t WeaponLevel::LogCount(std::string_view line) {
  const auto& lines = engine.log().lines();
  // Counts lines equal to the whole text; a line that merely contains it does not count.
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace game::testing

/*
 * Narrows the framework's weapon row to owned weapons and decides what a tap and a completed
 * change do. The row built by ListWeapons is what the tap's end checks and the equipped test work
 * on, so a weapon filtered out there gets no label and no crosshair change here.
 */
#include "combat/game_weapon_switcher.h"

#include <array>
#include <utility>

#include "mission/episode_one_manager_script.h"
#include "mission/level_manager_script.h"

namespace game {

SL_DEFINE_COMPONENT(GameWeaponSwitcher, sl::WeaponSwitcher) {
  b.Field("isSecondWeapon", &GameWeaponSwitcher::isSecondWeapon);
  b.Field("switching", &GameWeaponSwitcher::switching);
}

std::string_view GameWeaponSwitcher::LabelOf(std::string_view weaponName) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kLabels{{
      {"1Knife", "匕首"},
      {"2Pistol", "手枪-75"},
      {"4AssaultRifle", "AK-47步枪"},
      {"3Shotgun", "霰弹枪"},
  }};
  // Names must match exactly. The returned view points into static text and stays valid after the
  // call.
  for (const auto& [name, label] : kLabels)
    if (name == weaponName) return label;
  return {};
}

std::vector<GameWeaponSwitcher::Entry> GameWeaponSwitcher::ListWeapons(
    const sl::WeaponSet& set) const {
  std::vector<Entry> list;
  if (!switching) return list;
  for (Entry& e : sl::WeaponSwitcher::ListWeapons(set))
    if (e.name != kGrenadeThrow && switching->Owns(e.name)) list.push_back(std::move(e));
  return list;
}

// The direction flips even when the tap only re-centres, so at the first item one tap stays put
// and the next moves on to the second.
void GameWeaponSwitcher::OnTap() {
  const int item = currentItem();
  const int count = static_cast<int>(equippedItems().size());
  // Previous() and Next() step along the row: the bare attempts would take
  // the weapon list's neighbour, which may be one the row leaves out.
  if (!isSecondWeapon) {
    if (item < 1)
      Recenter();
    else
      Previous();
    isSecondWeapon = true;
  } else {
    // The last index is count - 1: in a row of three, item 1 still steps on to 2, while item 2
    // re-centres. The count is a signed int, so an empty row gives -2 here instead of wrapping
    // round.
    if (item > count - 2)
      Recenter();
    else
      Next();
    isSecondWeapon = false;
  }
}

void GameWeaponSwitcher::OnWeaponChanged(const std::string& name) {
  if (name == kGrenadeThrow || !IsEquipped(name)) return;
  if (EpisodeOneManagerScript* crosshair = EpisodeOneManagerScript::instance.get()) {
    if (name == kKnife)
      crosshair->DisbleCrossHair();
    else
      crosshair->EnableCrossHair();
  }
  const std::string_view label = LabelOf(name);
  // A weapon without a label leaves the previous text standing.
  if (label.empty()) return;
  LevelManagerScript* level = LevelManagerScript::instance.get();
  if (level && level->equipName) level->equipName->text = std::string(label);
}

}  // namespace game

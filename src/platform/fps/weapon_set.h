#pragma once
// The player's weapons: every Weapon under the player object, listed in
// case-insensitive text order of their names (so "11Launcher" comes before
// "1Knife"). It answers the player's weapon attempts and values and holds the
// weapon rules as conditions on the player's activities:
// - attack needs a wielded weapon with rounds in its clip, and no reload or switch running;
//   its first shot leaves at the start, an automatic weapon's next ones at its fire rate
//   while it lasts; it ends when the clip runs dry;
// - reload needs a clip that is not full and a spare clip, and takes the weapon's reload time;
// - zoom needs a zoomable weapon and no reload;
// - set-weapon needs a valid index other than the current one, no reload, and completes
//   switchTime seconds of game time later;
// - nothing but jump and crouch starts while the player is dead.
// It needs the PlayerEvents on the same object.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/player_events.h"
#include "platform/fps/weapon.h"

namespace sl {

class WeaponSet : public Behaviour {
  SL_COMPONENT(WeaponSet, Behaviour)
  // Seconds of game time between a set-weapon start and the new weapon in hand.
  float switchTime = 0.25f;
  // The weapon in hand when play starts (1-based; 0 = none).
  int startIndex = 0;

  // Set weapon by name on the local player's weapon set; false when there is
  // no local player, no such weapon, or the change is refused.
  static bool SelectOnLocalPlayer(std::string_view name);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Lists the Weapons under the player again (after adding or removing one);
  // the wielded weapon keeps being wielded when it is still there.
  void RefreshList();
  std::size_t weaponCount() const { return weapons_.size(); }
  // 1-based; null outside 1..weaponCount().
  Weapon* WeaponAt(int index) const;
  // 1-based position of the weapon of exactly that name; 0 when absent.
  int IndexOf(std::string_view name) const;
  Weapon* current() const { return WeaponAt(current_); }
  int currentIndex() const { return current_; }
  bool switching() const { return switching_; }

  // Both try the player's set-weapon activity.
  bool SelectByName(std::string_view name);
  bool SelectByIndex(int index);

 private:
  void Wire();
  void Unwire();
  void Wield(int index);
  bool Dead() const;
  bool Reloading() const;
  double Now() const;

  Ref<PlayerEvents> events_;
  std::vector<Ref<Weapon>> weapons_;
  std::vector<std::function<void()>> unwire_;
  int current_ = 0;
  int pending_ = 0;
  bool switching_ = false;
  double switch_due_ = 0;
};

}  // namespace sl

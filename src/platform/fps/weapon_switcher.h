#pragma once
// The touch weapon switcher. Two ways to change weapons:
//
// - Buttons: a previous and a next button step the player through the
//   weapons the switcher offers, in the order it lists them, stopping at
//   either end. A step to the weapon right beside the wielded one in the set
//   goes through the player's previous/next-weapon attempt; a step over
//   weapons left out of the listing starts the set-weapon activity with the
//   offered index.
// - Scroller: the switcher is itself a control, a row of the equipped items
//   (the listing) itemWidth pixels apart with the current item at its centre.
//   A finger pressed on the switcher's object drags the row: the current item
//   follows the finger's horizontal travel since touch-down, one item per
//   itemWidth pixels (a finger moving right brings earlier items to the
//   centre), clamped at the ends. Lifting the finger before wieldDelay
//   seconds have passed since touch-down is a tap, handed to OnTap(); lifting
//   it later wields the current item (when it is not the one in hand) and
//   re-centres the row on it. The touch-down and release come from the
//   control's pointer events or from the engine's pointer pressed on the
//   switcher's object, whichever arrives first; the travel from drags.
//
// When the player's set-weapon activity stops (a weapon change completed),
// the current item moves to the new weapon if it is listed and the row
// re-centres; then, unless the player is dead, OnWeaponChanged() gets the
// new weapon's name.
//
// The listing is a hook too: the game derives and overrides ListWeapons() to
// leave weapons out or reorder them; the default offers every weapon of the
// player's WeaponSet in the set's order. The row and the list label show each
// weapon's display name (Weapon::shownName), never the name it is selected by.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/callback_list.h"
#include "platform/fps/player_events.h"
#include "platform/fps/weapon_set.h"
#include "platform/ui/button.h"
#include "platform/ui/control.h"
#include "platform/ui/label.h"

namespace sl {

class WeaponSwitcher : public Control {
  SL_COMPONENT(WeaponSwitcher, Control)
  struct Entry {
    Entry() = default;
    Entry(int index_in_set, std::string weapon_name, std::string shown = {})
        : index(index_in_set), name(std::move(weapon_name)), label(std::move(shown)) {}
    int index = 0;  // 1-based position in the WeaponSet
    std::string name;
    std::string label;  // what the row shows: the weapon's shownName()
    // The same weapon: its label is how it looks, not which it is.
    bool operator==(const Entry& other) const { return index == other.index && name == other.name; }
  };

  Ref<Button> previousButton;
  Ref<Button> nextButton;
  // Shows the offered labels, one a line, refreshed each frame; may be unset.
  Ref<Label> listLabel;
  // The player switched; the local player (PlayerEvents::Local()) while unset.
  // Its WeaponSet is the one on the player's object.
  Ref<PlayerEvents> player;
  // Unscaled seconds from touch-down before a release wields instead of
  // tapping.
  float wieldDelay = 0.3f;
  // Pixels between neighbouring items of the row.
  float itemWidth = 100;

  // Adds the click listeners to the buttons set by then, and its own pointer
  // listeners.
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnDrag(const PointerEvent& event) override;

  // Null when there is no player or it has no WeaponSet.
  PlayerEvents* watched() const;
  WeaponSet* weaponSet() const;
  // What ListWeapons() gives for the current player; empty without one.
  std::vector<Entry> Offered() const;

  // False when there is no player, the wielded weapon is already the first
  // (last) offered one, nothing is offered, or the player refuses the change.
  // A wielded weapon that is not offered (or none) steps to the last (first)
  // offered one.
  bool Previous();
  bool Next();

  // --- scroller ---
  // The listing as of the last refresh (each frame, each touch-down and each
  // completed weapon change).
  const std::vector<Entry>& equippedItems() const { return equipped_; }
  // Position of the current item in equippedItems(); -1 while nothing is listed.
  int currentItem() const { return current_item_; }
  // Null while nothing is listed.
  const Entry* currentEntry() const;
  // Whether `name` is among the equipped items.
  bool IsEquipped(const std::string& name) const;
  // Pixels the row is scrolled from its first item; the current item is
  // centred when this is currentItem() × itemWidth.
  float scrollPosition() const { return scroll_; }
  bool touching() const { return touching_; }
  // Scrolls the row so the current item sits at the centre.
  void Recenter();
  // The finger's edges; what the pointer events and the engine's pointer
  // call. A touch-down while touching and a release while not are ignored.
  void TouchDown();
  void TouchUp();

 protected:
  virtual std::vector<Entry> ListWeapons(const WeaponSet& set) const;
  // A release before wieldDelay; does nothing unless overridden.
  virtual void OnTap() {}
  // After a completed weapon change while the player is not dead; `name` is
  // the weapon now in hand ("" for none). Does nothing unless overridden.
  virtual void OnWeaponChanged(const std::string& /*name*/) {}

 private:
  bool Step(int direction);
  void RefreshEquipped();
  // Hooks the watched player's set-weapon stop, leaving an earlier player's.
  void FollowPlayer();
  void Unfollow();
  void WeaponChangeCompleted();
  int PositionOf(int set_index) const;
  double Now() const;

  std::vector<Entry> equipped_;
  int current_item_ = -1;
  float scroll_ = 0;
  bool touching_ = false;
  double touch_down_time_ = 0;
  int grabbed_item_ = 0;  // the current item at touch-down
  Ref<PlayerEvents> followed_;
  CallbackList<void()>::Id change_hook_ = 0;
};

}  // namespace sl

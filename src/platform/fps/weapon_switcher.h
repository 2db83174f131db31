#pragma once
// The touch weapon switcher: a previous and a next button that step the
// player through the weapons the switcher offers, in the order it lists them,
// stopping at either end. The listing is a hook: the game derives and
// overrides ListWeapons() to leave weapons out or reorder them; the default
// offers every weapon of the player's WeaponSet in the set's order.
// A step to the weapon right beside the wielded one in the set goes through
// the player's previous/next-weapon attempt; a step over weapons left out of
// the listing starts the set-weapon activity with the offered index.

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/player_events.h"
#include "platform/fps/weapon_set.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace sl {

class WeaponSwitcher : public Behaviour {
  SL_COMPONENT(WeaponSwitcher, Behaviour)
  struct Entry {
    int index = 0;  // 1-based position in the WeaponSet
    std::string name;
    bool operator==(const Entry&) const = default;
  };

  Ref<Button> previousButton;
  Ref<Button> nextButton;
  // Shows the offered names, one a line, refreshed each frame; may be unset.
  Ref<Label> listLabel;
  // The player switched; the local player (PlayerEvents::Local()) while unset.
  // Its WeaponSet is the one on the player's object.
  Ref<PlayerEvents> player;

  // Adds the click listeners to the buttons set by then.
  void Awake() override;
  void LateUpdate() override;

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

 protected:
  virtual std::vector<Entry> ListWeapons(const WeaponSet& set) const;

 private:
  bool Step(int direction);
};

}  // namespace sl

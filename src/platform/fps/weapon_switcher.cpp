#include "platform/fps/weapon_switcher.h"

#include <algorithm>

namespace sl {

SL_DEFINE_COMPONENT(WeaponSwitcher, Behaviour) {
  b.Field("previousButton", &WeaponSwitcher::previousButton);
  b.Field("nextButton", &WeaponSwitcher::nextButton);
  b.Field("listLabel", &WeaponSwitcher::listLabel);
  b.Field("player", &WeaponSwitcher::player);
  b.Operation("Previous", &WeaponSwitcher::Previous);
  b.Operation("Next", &WeaponSwitcher::Next);
}

void WeaponSwitcher::Awake() {
  // Ref: the buttons may outlive this switcher.
  const Ref<WeaponSwitcher> self(this);
  if (previousButton)
    previousButton->AddClickListener([self] {
      if (self) self->Previous();
    });
  if (nextButton)
    nextButton->AddClickListener([self] {
      if (self) self->Next();
    });
}

void WeaponSwitcher::LateUpdate() {
  if (!listLabel) return;
  std::string text;
  for (const Entry& e : Offered()) {
    if (!text.empty()) text += '\n';
    text += e.name;
  }
  listLabel->text = text;
}

PlayerEvents* WeaponSwitcher::watched() const {
  return player ? player.get() : PlayerEvents::Local();
}

WeaponSet* WeaponSwitcher::weaponSet() const {
  PlayerEvents* p = watched();
  return p ? p->entity().GetComponent<WeaponSet>() : nullptr;
}

std::vector<WeaponSwitcher::Entry> WeaponSwitcher::Offered() const {
  const WeaponSet* set = weaponSet();
  return set ? ListWeapons(*set) : std::vector<Entry>{};
}

std::vector<WeaponSwitcher::Entry> WeaponSwitcher::ListWeapons(const WeaponSet& set) const {
  std::vector<Entry> list;
  for (int i = 1; i <= static_cast<int>(set.weaponCount()); ++i)
    list.push_back(Entry{i, set.WeaponAt(i)->weaponName()});
  return list;
}

bool WeaponSwitcher::Previous() {
  return Step(-1);
}

bool WeaponSwitcher::Next() {
  return Step(+1);
}

bool WeaponSwitcher::Step(int direction) {
  PlayerEvents* p = watched();
  WeaponSet* set = weaponSet();
  if (!p || !set) return false;
  const std::vector<Entry> list = ListWeapons(*set);
  if (list.empty()) return false;
  const int current = set->currentIndex();
  const auto at = std::find_if(list.begin(), list.end(),
                               [current](const Entry& e) { return e.index == current; });
  int target;
  if (at == list.end()) {
    target = direction > 0 ? list.front().index : list.back().index;
  } else {
    const auto pos = (at - list.begin()) + direction;
    if (pos < 0 || pos >= static_cast<std::ptrdiff_t>(list.size())) return false;
    target = list[static_cast<std::size_t>(pos)].index;
  }
  if (target == current + 1 && direction > 0) return p->nextWeapon.Try();
  if (target == current - 1 && direction < 0) return p->previousWeapon.Try();
  return p->setWeapon.TryStart(target);
}

}  // namespace sl

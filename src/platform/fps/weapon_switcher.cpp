/*
 * Keeps a row of weapon entries in step with the watched player's WeaponSet and turns button
 * clicks and finger drags into weapon-change attempts. Each LateUpdate hooks the current player,
 * feeds in the engine's pointer edges and rebuilds the row. A drag moves only the row's current
 * item; the release asks the player for that weapon. The completed change comes back through the
 * set-weapon stop hook, which moves the row to the wielded weapon. Positions in the row count from
 * 0, indexes in the set from 1.
 */
#include "platform/fps/weapon_switcher.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input_system.h"

namespace sl {

SL_DEFINE_COMPONENT(WeaponSwitcher, Control) {
  b.Field("previousButton", &WeaponSwitcher::previousButton);
  b.Field("nextButton", &WeaponSwitcher::nextButton);
  b.Field("listLabel", &WeaponSwitcher::listLabel);
  b.Field("player", &WeaponSwitcher::player);
  b.Field("wieldDelay", &WeaponSwitcher::wieldDelay).AtLeast(0);
  b.Field("itemWidth", &WeaponSwitcher::itemWidth).Above(0);
  b.Operation("Previous", &WeaponSwitcher::Previous);
  b.Operation("Next", &WeaponSwitcher::Next);
  b.Operation("Recenter", &WeaponSwitcher::Recenter);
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
  AddPointerDownListener([self](const PointerEvent&) {
    if (self) self->TouchDown();
  });
  AddPointerUpListener([self](const PointerEvent&) {
    if (self) self->TouchUp();
  });
}

void WeaponSwitcher::Start() {
  FollowPlayer();
  RefreshEquipped();
}

// Clearing the flag without going through TouchUp() means the interrupted touch neither taps nor
// wields.
void WeaponSwitcher::OnDisable() {
  Control::OnDisable();
  // A hidden scroller forgets the finger, as a control forgets its press.
  touching_ = false;
}

void WeaponSwitcher::OnDestroy() {
  Unfollow();
}

void WeaponSwitcher::LateUpdate() {
  FollowPlayer();
  if (const InputSystem* input = Engine::Get().FindModule<InputSystem>()) {
    // The press is handled before the release, so a touch that starts and ends within one frame
    // still goes through both.
    if (input->pointerPressed() && input->pressedObject() == &entity()) TouchDown();
    if (touching_ && input->pointerReleased()) TouchUp();
  }
  RefreshEquipped();
  if (!listLabel) return;
  std::string text;
  for (const Entry& e : equipped_) {
    if (!text.empty()) text += '\n';
    text += e.label;
  }
  listLabel->text = text;
}

void WeaponSwitcher::OnDrag(const PointerEvent& event) {
  if (!isActiveAndEnabled()) return;
  // The drag of the press frame comes before this frame's late hooks.
  if (!touching_) TouchDown();
  if (equipped_.empty()) return;
  const float last = static_cast<float>(equipped_.size() - 1) * itemWidth;
  const float travel = event.position.x - event.pressPosition.x;
  // Worked out from the item grabbed and the whole travel since the press, so no error builds up
  // between events. With itemWidth 100, item 2 grabbed and the finger 130 to the right, scroll is
  // 200 - 130 = 70 and the nearest item is 1.
  scroll_ = std::clamp(static_cast<float>(grabbed_item_) * itemWidth - travel, 0.0f, last);
  current_item_ = static_cast<int>(std::lround(scroll_ / itemWidth));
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
  for (int i = 1; i <= static_cast<int>(set.weaponCount()); ++i) {
    const Weapon& w = *set.WeaponAt(i);
    list.push_back(Entry{i, w.weaponName(), w.shownName()});
  }
  return list;
}

bool WeaponSwitcher::Previous() {
  return Step(-1);
}

bool WeaponSwitcher::Next() {
  return Step(+1);
}

// Finds the wielded weapon in a fresh listing and moves one place along it. The listing may skip
// or reorder weapons, so a neighbour in it need not be a neighbour in the set.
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
    // The position is signed so that a step back from the first entry gives -1 and is refused,
    // instead of wrapping to a huge number.
    const auto pos = (at - list.begin()) + direction;
    if (pos < 0 || pos >= static_cast<std::ptrdiff_t>(list.size())) return false;
    target = list[static_cast<std::size_t>(pos)].index;
  }
  // With set indexes 1, 2 and 4 listed, Next from 1 is a plain next-weapon attempt, but from 2 it
  // must name 4, since a next-weapon attempt means index 3.
  if (target == current + 1 && direction > 0) return p->nextWeapon.Try();
  if (target == current - 1 && direction < 0) return p->previousWeapon.Try();
  return p->setWeapon.TryStart(target);
}

const WeaponSwitcher::Entry* WeaponSwitcher::currentEntry() const {
  if (current_item_ < 0 || current_item_ >= static_cast<int>(equipped_.size())) return nullptr;
  return &equipped_[static_cast<std::size_t>(current_item_)];
}

bool WeaponSwitcher::IsEquipped(const std::string& name) const {
  return std::any_of(equipped_.begin(), equipped_.end(),
                     [&name](const Entry& e) { return e.name == name; });
}

int WeaponSwitcher::PositionOf(int set_index) const {
  for (std::size_t i = 0; i < equipped_.size(); ++i)
    if (equipped_[i].index == set_index) return static_cast<int>(i);
  return -1;
}

void WeaponSwitcher::RefreshEquipped() {
  const Entry* was = currentEntry();
  // A copy, because currentEntry() points into equipped_, which is replaced below.
  const Entry kept = was ? *was : Entry{};
  const bool had = was != nullptr;
  equipped_ = Offered();
  if (equipped_.empty()) {
    current_item_ = -1;
    return;
  }
  int item = -1;
  if (had) {
    // The same weapon stays current when the list changes around it.
    const auto at = std::find(equipped_.begin(), equipped_.end(), kept);
    item = at != equipped_.end() ? static_cast<int>(at - equipped_.begin())
                                 : std::min(current_item_, static_cast<int>(equipped_.size()) - 1);
  } else {
    // With no earlier item to keep, the row starts on the wielded weapon, or on the first item
    // when that one is not listed.
    const WeaponSet* set = weaponSet();
    item = std::max(set ? PositionOf(set->currentIndex()) : -1, 0);
  }
  const bool moved = item != current_item_;
  current_item_ = item;
  // While a finger is down the scroll belongs to the drag, so it is not snapped to the item.
  if (moved && !touching_) Recenter();
}

void WeaponSwitcher::Recenter() {
  scroll_ = current_item_ > 0 ? static_cast<float>(current_item_) * itemWidth : 0.0f;
}

double WeaponSwitcher::Now() const {
  return Engine::Get().time().unscaledTime;
}

void WeaponSwitcher::TouchDown() {
  if (touching_) return;
  // Refreshed before touching_ is set, so that a changed current item can still re-centre the row
  // and the grabbed item comes from an up-to-date list.
  RefreshEquipped();
  touching_ = true;
  touch_down_time_ = Now();
  grabbed_item_ = std::max(current_item_, 0);
}

void WeaponSwitcher::TouchUp() {
  if (!touching_) return;
  touching_ = false;
  // The float delay must not slip a frame through rounding.
  if (Now() - touch_down_time_ + 1e-6 < wieldDelay) {
    OnTap();
    return;
  }
  const Entry* entry = currentEntry();
  PlayerEvents* p = watched();
  const WeaponSet* set = weaponSet();
  if (entry && p && set && entry->index != set->currentIndex()) p->setWeapon.TryStart(entry->index);
  // Runs whether or not the change was asked for or accepted: it drops the part of an item left
  // over from the drag.
  Recenter();
}

void WeaponSwitcher::FollowPlayer() {
  PlayerEvents* p = watched();
  // Nothing to do while the same player stays hooked, or while there is still none; this makes the
  // call cheap enough for each frame.
  if (p == followed_.get() && (!p || change_hook_ != 0)) return;
  Unfollow();
  if (!p) return;
  const Ref<WeaponSwitcher> self(this);
  change_hook_ = p->setWeapon.onStop.Add([self] {
    if (self) self->WeaponChangeCompleted();
  });
  followed_ = p;
}

void WeaponSwitcher::Unfollow() {
  // The player may be gone by now, and its callback list with it, so the hook is removed only
  // while the Ref still holds.
  if (followed_ && change_hook_ != 0) followed_->setWeapon.onStop.Remove(change_hook_);
  followed_ = nullptr;
  change_hook_ = 0;
}

void WeaponSwitcher::WeaponChangeCompleted() {
  PlayerEvents* p = followed_.get();
  if (!p) return;
  // The list is brought up to date first, so the new weapon's position is looked up in the current
  // row. An unlisted weapon leaves the current item alone. During a drag the row moves too, until
  // the next drag event works the scroll out again from the grabbed item.
  RefreshEquipped();
  if (const WeaponSet* set = weaponSet()) {
    const int item = PositionOf(set->currentIndex());
    if (item >= 0) {
      current_item_ = item;
      Recenter();
    }
  }
  if (!p->dead.active()) OnWeaponChanged(p->currentWeaponName.Get());
}

}  // namespace sl

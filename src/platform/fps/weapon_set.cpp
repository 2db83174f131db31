/*
 * Carries out the player's weapon activities by hooking conditions and callbacks onto
 * PlayerEvents. Awake lists the weapons and wires the hooks; Update then completes a due switch, a
 * due reload and the automatic fire, in that order. A weapon change is split in two: the start of
 * setWeapon only records the pending index and its due time, and Update later wields the weapon
 * and stops the activity. The hooks and the bound values share current_, a 1-based index where 0
 * means empty hands.
 */
#include "platform/fps/weapon_set.h"

#include <algorithm>
#include <cctype>

#include "platform/core/engine.h"
#include "platform/core/stable_sort.h"

namespace sl {
namespace {

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Passing a negative char to tolower is undefined, hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Adds `f` to `list` and remembers how to take it out again.
template <class List, class F>
void Hook(std::vector<std::function<void()>>& unwire, Ref<PlayerEvents> owner, List& list, F f) {
  auto id = list.Add(std::move(f));
  // The list is a member of the owner's events, so the Ref is tested before the captured reference
  // is touched.
  unwire.push_back([owner, &list, id] {
    if (owner) list.Remove(id);
  });
}

}  // namespace

SL_DEFINE_COMPONENT(WeaponSet, Behaviour) {
  b.Field("switchTime", &WeaponSet::switchTime).AtLeast(0);
  b.Field("startIndex", &WeaponSet::startIndex);
}

bool WeaponSet::SelectOnLocalPlayer(std::string_view name) {
  PlayerEvents* player = PlayerEvents::Local();
  if (!player) return false;
  WeaponSet* set = player->entity().GetComponent<WeaponSet>();
  return set && set->SelectByName(name);
}

void WeaponSet::Awake() {
  events_ = entity().GetComponent<PlayerEvents>();
  RefreshList();
  Wire();
}

void WeaponSet::Start() {
  // Wields directly instead of through setWeapon, so there is no switch delay at the start. An
  // index without a weapon gives empty hands.
  Wield(WeaponAt(startIndex) ? startIndex : 0);
}

void WeaponSet::OnDestroy() {
  Unwire();
}

void WeaponSet::RefreshList() {
  // Must be read before the clear, because current() looks the weapon up in weapons_.
  Weapon* held = current();
  weapons_.clear();
  // A Weapon on the player object itself is left out: Wield deactivates the objects of weapons not
  // in hand, which would turn off the whole player.
  for (Weapon* w : entity().GetComponentsInChildren<Weapon>(true))
    if (&w->entity() != &entity()) weapons_.emplace_back(w);
  StableSort(weapons_, [](const Ref<Weapon>& a, const Ref<Weapon>& b) {
    return LessIgnoringCase(a->weaponName(), b->weaponName());
  });
  current_ = 0;
  for (std::size_t i = 0; i < weapons_.size(); ++i)
    if (weapons_[i].get() == held) current_ = static_cast<int>(i) + 1;
}

Weapon* WeaponSet::WeaponAt(int index) const {
  if (index < 1 || index > static_cast<int>(weapons_.size())) return nullptr;
  return weapons_[index - 1].get();
}

int WeaponSet::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < weapons_.size(); ++i)
    if (weapons_[i] && weapons_[i]->weaponName() == name) return static_cast<int>(i) + 1;
  return 0;
}

bool WeaponSet::SelectByName(std::string_view name) {
  const int index = IndexOf(name);
  // IndexOf gives 0 for an unknown name, but SelectByIndex takes 0 as empty hands, so the check
  // keeps a wrong name from putting the weapon away.
  return index > 0 && SelectByIndex(index);
}

bool WeaponSet::SelectByIndex(int index) {
  return events_ && events_->setWeapon.TryStart(index);
}

bool WeaponSet::Dead() const {
  return events_ && events_->dead.active();
}

bool WeaponSet::Reloading() const {
  Weapon* w = current();
  return w && w->reloading();
}

double WeaponSet::Now() const {
  return Engine::Get().time().time;
}

void WeaponSet::Wield(int index) {
  for (std::size_t i = 0; i < weapons_.size(); ++i)
    if (Weapon* w = weapons_[i].get()) {
      const bool in_hand = static_cast<int>(i) + 1 == index;
      // A weapon put away in the middle of a reload loses that reload and keeps its clip as it
      // was.
      if (!in_hand) w->CancelReload();
      w->entity().SetActive(in_hand);
    }
  current_ = WeaponAt(index) ? index : 0;
}

void WeaponSet::Update() {
  if (!events_) return;
  PlayerEvents& ev = *events_;
  const double now = Now();
  // The float switch time must not slip a frame through rounding.
  if (switching_ && now + 1e-6 >= switch_due_) {
    // Both steps come before TryStop: the stop condition refuses while switching_ is set, and
    // onStop listeners must already find the new weapon in hand.
    switching_ = false;
    Wield(pending_);
    ev.setWeapon.TryStop();
  }
  Weapon* w = current();
  // Tried only once the weapon reports its reload as finished, since the reload's stop condition
  // refuses until then.
  if (w && w->FinishReloadIfDue(now)) ev.reload.TryStop();
  // From here on the attack is running. An empty clip ends it, an automatic weapon tries again
  // each frame and leaves the pace to TryShoot, and any other weapon does nothing more, its one
  // shot having been tried in onStart.
  if (!ev.attack.active()) return;
  if (!w || !w->CanShoot())
    ev.attack.TryStop();
  else if (w->automatic)
    w->TryShoot(now);
}

void WeaponSet::Wire() {
  if (!events_) return;
  PlayerEvents& ev = *events_;
  Ref<PlayerEvents> owner = events_;

  Hook(unwire_, owner, ev.attack.startConditions, [this] {
    Weapon* w = current();
    return !Dead() && !switching_ && w && w->CanShoot();
  });
  // The first round leaves at once, so a tap shorter than a frame still fires.
  Hook(unwire_, owner, ev.attack.onStart, [this] {
    if (Weapon* w = current()) w->TryShoot(Now());
  });

  Hook(unwire_, owner, ev.reload.startConditions, [this] {
    Weapon* w = current();
    return !Dead() && !switching_ && w && w->CanReload();
  });
  Hook(unwire_, owner, ev.reload.onStart, [this] {
    events_->attack.TryStop();
    events_->zoom.TryStop();
    if (Weapon* w = current()) w->BeginReload(Now());
  });
  // Only the end of the reload time (or a death) ends a reload.
  Hook(unwire_, owner, ev.reload.stopConditions, [this] { return !Reloading(); });
  // Matters when death forces the stop: the weapon is then still reloading and has to drop it.
  Hook(unwire_, owner, ev.reload.onStop, [this] {
    if (Weapon* w = current()) w->CancelReload();
  });

  Hook(unwire_, owner, ev.zoom.startConditions, [this] {
    Weapon* w = current();
    return !Dead() && !switching_ && w && w->canZoom && !w->reloading();
  });

  Hook(unwire_, owner, ev.setWeapon.startConditions, [this](int index) {
    // Index 0 is a valid choice and puts the weapon away.
    const bool valid = index == 0 || WeaponAt(index) != nullptr;
    return !Dead() && !Reloading() && valid && index != current_;
  });
  Hook(unwire_, owner, ev.setWeapon.onStart, [this](int index) {
    events_->attack.TryStop();
    events_->zoom.TryStop();
    pending_ = index;
    switching_ = true;
    // With switchTime 0.25, a start at 10.0 is due at 10.25. Even a switchTime of 0 leaves the
    // wielding to Update.
    switch_due_ = Now() + switchTime;
  });
  Hook(unwire_, owner, ev.setWeapon.stopConditions, [this] { return !switching_; });

  Hook(unwire_, owner, ev.dead.onStart, [this] {
    // Forced, because TryStop on a running reload would be refused by its stop condition. A switch
    // already under way is not stopped and still completes in Update.
    events_->attack.ForceStop();
    events_->zoom.ForceStop();
    events_->reload.ForceStop();
  });

  Hook(unwire_, owner, ev.previousWeapon.handlers,
       [this] { return current_ > 1 && SelectByIndex(current_ - 1); });
  // With empty hands current_ is 0, so next selects weapon 1. The previous handler above refuses
  // at 1 and so never steps down to empty hands.
  Hook(unwire_, owner, ev.nextWeapon.handlers, [this] {
    return current_ < static_cast<int>(weapons_.size()) && SelectByIndex(current_ + 1);
  });

  // The bound values read current_, so during a switch they describe the old weapon until Wield
  // runs.
  ev.currentWeaponName.Bind([this] {
    Weapon* w = current();
    return w ? w->weaponName() : std::string();
  });
  ev.currentWeaponIndex.Bind([this] { return current_; });
  ev.ammo.Bind([this] {
    Weapon* w = current();
    return w ? w->ammo : 0;
  });
  ev.clips.Bind([this] {
    Weapon* w = current();
    return w ? w->clips : 0;
  });
  unwire_.push_back([owner] {
    if (!owner) return;
    owner->currentWeaponName.Unbind();
    owner->currentWeaponIndex.Unbind();
    owner->ammo.Unbind();
    owner->clips.Unbind();
  });
}

void WeaponSet::Unwire() {
  for (auto& f : unwire_) f();
  // Emptied so that a second Unwire removes nothing twice.
  unwire_.clear();
}

}  // namespace sl

/*
 * Takes damage off an object's health and carries out its death. A bare amount is joined with the
 * facts of the current blow and passed to the record overload, where health changes. That overload
 * tells the process-wide listeners, then sends the death message at once or schedules it.
 */
#include "platform/fps/damage_handler.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"

namespace sl {
namespace {

std::vector<DamageHandler::DeathListener>& DeathListeners() {
  static std::vector<DamageHandler::DeathListener> listeners;
  return listeners;
}

}  // namespace

void DamageHandler::AddDeathListener(DeathListener listener) {
  std::vector<DeathListener>& all = DeathListeners();
  if (listener && std::find(all.begin(), all.end(), listener) == all.end()) all.push_back(listener);
}

SL_DEFINE_COMPONENT(DamageHandler, Behaviour) {
  b.Field("health", &DamageHandler::health);
  b.Field("maxHealth", &DamageHandler::maxHealth).Above(0);
  b.Field("minDeathDelay", &DamageHandler::minDeathDelay).AtLeast(0);
  b.Field("maxDeathDelay", &DamageHandler::maxDeathDelay).AtLeast(0);
  b.Field("deathSound", &DamageHandler::deathSound);
  b.Field("audioSource", &DamageHandler::audioSource);
  // Messages carry a real; the record form is for C++ callers.
  b.Operation(messages::kDamage,
              static_cast<void (DamageHandler::*)(float)>(&DamageHandler::Damage));
  b.Operation(messages::kDie, &DamageHandler::Die);
}

void DamageHandler::Awake() {
  health = maxHealth;
  audioSource = entity().GetComponent<AudioSource>();
}

void DamageHandler::Damage(float amount) {
  const DamageInfo* blow = DamageBlow::Current();
  DamageInfo info = blow ? *blow : DamageInfo{};
  info.amount = amount;
  Damage(info);
}

void DamageHandler::Damage(const DamageInfo& info) {
  if (!isActiveAndEnabled() || health <= 0) return;
  // A negative amount heals, up to the maximum: 90 of 100 with an amount of -30 ends at 100, not
  // 120.
  health = std::min(maxHealth, health - info.amount);
  if (info.amount > 0) OnDamaged(info);
  // Health is read again after OnDamaged, so an override that raises it above zero there prevents
  // the death.
  if (health > 0) return;
  for (DeathListener listener : DeathListeners()) listener(*this, info);
  // A maxDeathDelay of 0 means no delay, whatever minDeathDelay holds, and draws no random number.
  const float delay =
      maxDeathDelay > 0 ? Engine::Get().random().Range(minDeathDelay, maxDeathDelay) : 0.0f;
  if (delay <= 0)
    entity().SendMessage(messages::kDie.name);
  else
    ScheduleCall(messages::kDie, delay);
}

void DamageHandler::Die() {
  if (audioSource && deathSound) audioSource->PlayOneShot(deathSound, 1);
  entity().SetActive(false);
}

}  // namespace sl

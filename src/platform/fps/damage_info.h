#pragma once
// What a hit carries besides its amount, and the blow being struck.
//
// A blow is a hit under way: a bullet's damage step, one target's share of a
// blast. While it is struck (a DamageBlow scope around it), damage that
// reaches a handler without its facts, as the "Damage" message carries only
// a real, takes the blow's: so a handler, and the death listeners, learn
// where a hit came from and who set it going whichever way it was delivered.
// Blows nest (a hit may set off another); outside any, a bare amount comes
// with no facts (a soldier's shot by message).

#include <glm/vec3.hpp>

namespace sl {

class Entity;

struct DamageInfo {
  float amount = 0;
  glm::vec3 point{0};      // world position of the hit
  glm::vec3 direction{0};  // direction the damage travelled; zero when unknown
  // What struck: the weapon that fired the round, the blast, the agent's gun's
  // shooter. Null when unknown.
  Entity* source = nullptr;
  // Who set the blow going: the weapon that fired the round, or threw what
  // went off. Null when unknown (a blast no weapon threw).
  Entity* instigator = nullptr;
};

class DamageBlow {
 public:
  explicit DamageBlow(const DamageInfo& info) : info_(info), outer_(current_) { current_ = this; }
  ~DamageBlow() { current_ = outer_; }
  DamageBlow(const DamageBlow&) = delete;
  DamageBlow& operator=(const DamageBlow&) = delete;

  // The innermost blow being struck; null outside any.
  static const DamageInfo* Current() { return current_ ? &current_->info_ : nullptr; }

 private:
  DamageInfo info_;
  DamageBlow* outer_;
  static inline DamageBlow* current_ = nullptr;
};

}  // namespace sl

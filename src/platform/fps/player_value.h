#pragma once
// A value of the player that another component owns (health, ammo, the
// current weapon): read through the getter that owner binds.

#include <functional>
#include <utility>

namespace sl {

template <class T>
class PlayerValue {
 public:
  using Getter = std::function<T()>;

  // The owner's getter replaces any earlier one; an empty getter unbinds.
  void Bind(Getter getter) { getter_ = std::move(getter); }
  void Unbind() { getter_ = nullptr; }
  bool bound() const { return static_cast<bool>(getter_); }
  // T{} while nothing is bound.
  T Get() const { return getter_ ? getter_() : T{}; }

 private:
  Getter getter_;
};

}  // namespace sl

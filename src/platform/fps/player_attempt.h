#pragma once
// A one-off request to the player (previous weapon, next weapon). Handlers are
// asked in the order added until one reports success.

#include "platform/fps/callback_list.h"

namespace sl {

template <class... Args>
class PlayerAttempt {
 public:
  // False when no handler is added or none succeeded.
  bool Try(Args... args) const { return handlers.AnyTrue(args...); }

  CallbackList<bool(Args...)> handlers;
};

}  // namespace sl

#pragma once
// A notification about the player (the camera's ground stomp, with its
// intensity) delivered to every subscriber in the order they subscribed.

#include "platform/fps/callback_list.h"

namespace sl {

template <class... Args>
class PlayerMessage {
 public:
  using Id = typename CallbackList<void(Args...)>::Id;

  Id Subscribe(typename CallbackList<void(Args...)>::Function f) {
    return subscribers_.Add(std::move(f));
  }
  bool Unsubscribe(Id id) { return subscribers_.Remove(id); }
  std::size_t subscriberCount() const { return subscribers_.size(); }
  void Send(Args... args) const { subscribers_.CallAll(args...); }

 private:
  CallbackList<void(Args...)> subscribers_;
};

}  // namespace sl

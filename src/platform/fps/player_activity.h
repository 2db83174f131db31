#pragma once
// Something the player does over a stretch of time (jump, crouch, attack,
// reload, zoom, set-weapon, dead). Starting or stopping is only tried: every
// condition may veto. `Args` is what a start carries (the set-weapon index).

#include <string_view>

#include "platform/fps/callback_list.h"

namespace sl {

template <class... Args>
class PlayerActivity {
 public:
  using StartCondition = CallbackList<bool(Args...)>;
  using StopCondition = CallbackList<bool()>;
  using StartCallbacks = CallbackList<void(Args...)>;
  using StopCallbacks = CallbackList<void()>;

  explicit PlayerActivity(std::string_view name) : name_(name) {}
  PlayerActivity(const PlayerActivity&) = delete;
  PlayerActivity& operator=(const PlayerActivity&) = delete;

  std::string_view name() const { return name_; }
  bool active() const { return active_; }

  // Refused while already active or when a start condition answers false.
  // The flag is set before the start callbacks run, so they see it active.
  bool TryStart(Args... args) {
    if (active_ || !startConditions.AllTrue(args...)) return false;
    active_ = true;
    onStart.CallAll(args...);
    return true;
  }
  // Refused while not active or when a stop condition answers false.
  bool TryStop() {
    if (!active_ || !stopConditions.AllTrue()) return false;
    Stop();
    return true;
  }
  // Ends the activity whatever the stop conditions say (a death, a reset);
  // the stop callbacks still run. Nothing happens while it is not active.
  void ForceStop() {
    if (active_) Stop();
  }

  StartCondition startConditions;
  StopCondition stopConditions;
  StartCallbacks onStart;
  StopCallbacks onStop;

 private:
  void Stop() {
    active_ = false;
    onStop.CallAll();
  }

  std::string_view name_;
  bool active_ = false;
};

}  // namespace sl

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sl {

// One method call the advert service received from the game.
struct PlatformCall {
  std::string method;
  std::optional<std::string> argument;  // none for a call without one
  double unscaledTime = 0;              // seconds of frame time since the engine started
  std::uint64_t frame = 0;

  // `ADShowChaPing` or `ADShowReward("Reward")`, for reports.
  std::string Describe() const;
};

// One reply the advert service sent to the game.
struct PlatformReply {
  std::string text;
  bool delivered = false;  // some component of the addressed object answered
  double unscaledTime = 0;
};

}  // namespace sl

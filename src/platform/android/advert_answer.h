#pragma once

#include <optional>
#include <string_view>

namespace sl {

// How the simulated advert service answers a rewarded advert ("ADShowReward").
enum class AdvertAnswer {
  Reward,  // the advert played to its end: "Reward", after the reply delay
  Fail,    // the advert failed or was skipped: the failure text, after the reply delay
  Manual,  // no answer of its own; the automation script's `reply` step answers
};

// "reward", "fail", "manual"; none for any other text.
std::optional<AdvertAnswer> AdvertAnswerFromName(std::string_view name);
std::string_view AdvertAnswerName(AdvertAnswer answer);

}  // namespace sl

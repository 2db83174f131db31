/*
 * Converts between advert answers and their lower-case names by exact, case-sensitive match, so a
 * name given for one of the three answers reads back as that same answer.
 */
#include "platform/android/advert_answer.h"

namespace sl {

std::optional<AdvertAnswer> AdvertAnswerFromName(std::string_view name) {
  if (name == "reward") return AdvertAnswer::Reward;
  if (name == "fail") return AdvertAnswer::Fail;
  if (name == "manual") return AdvertAnswer::Manual;
  return std::nullopt;
}

std::string_view AdvertAnswerName(AdvertAnswer answer) {
  switch (answer) {
    case AdvertAnswer::Reward:
      return "reward";
    case AdvertAnswer::Fail:
      return "fail";
    case AdvertAnswer::Manual:
      return "manual";
  }
  return "reward";
}

}  // namespace sl

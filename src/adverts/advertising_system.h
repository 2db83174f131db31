#pragma once
// The calls on the Android activity behind the advert bridge: each request
// writes its debug log line, then calls one activity method by name (the
// activity contract's names). Stateless. A failure of the platform call is
// caught and dropped: the game goes on as if the advert had not been asked for.

#include <string>
#include <string_view>

namespace game {

class AdvertisingSystem {
 public:
  AdvertisingSystem() = delete;

  static void ADShowKaiPing();
  static void ADShowBanner();
  static void ADShowReward(const std::string& award);
  static void ADShowNative();
  static void ADShowNative_IntervalTime();
  static void ADShowNative_IntervalNumber();
  static void ADShowChaPing();
  static void ADShowQuit();
  static void ADShowMoreExciting();
  static void ADShowMobileType();
  static void YinSiZhengCe();

  // Writes `log_line` (unless empty), then calls `method` on the current
  // activity, with `argument` when given; failures are dropped.
  static void CallActivity(std::string_view log_line, std::string_view method);
  static void CallActivity(std::string_view log_line, std::string_view method,
                           std::string_view argument);
};

}  // namespace game

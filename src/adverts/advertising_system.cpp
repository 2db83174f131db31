/*
 * Turns an advert request into a log line followed by one call, by name, on the current Android
 * activity. The named requests only choose a log text and a method name; the two CallActivity
 * overloads do the work and differ in whether an argument goes along. Nothing is returned, so a
 * caller cannot tell a dropped call from one that went through.
 */
#include "adverts/advertising_system.h"

#include "platform/android/android_activity.h"
#include "platform/android/platform_call_error.h"
#include "platform/core/engine.h"

namespace game {
namespace {

void WriteLog(std::string_view line) {
  // An empty line writes nothing, which is how a request stays out of the log.
  if (!line.empty()) sl::Engine::Get().log().Write(line);
}

}  // namespace

void AdvertisingSystem::CallActivity(std::string_view log_line, std::string_view method) {
  WriteLog(log_line);
  // The log line is already written, so it stands even if the call fails. Exceptions other than
  // PlatformCallError still reach the caller.
  try {
    sl::AndroidActivity::Current().Call(method);
  } catch (const sl::PlatformCallError&) {
    // Dropped: an advert that cannot be asked for is simply not shown.
  }
}

void AdvertisingSystem::CallActivity(std::string_view log_line, std::string_view method,
                                     std::string_view argument) {
  WriteLog(log_line);
  try {
    sl::AndroidActivity::Current().Call(method, argument);
  } catch (const sl::PlatformCallError&) {
    // Dropped, as above; no reply will come for it.
  }
}

void AdvertisingSystem::ADShowKaiPing() {
  CallActivity("ADShowKaiPing", "ADShowKaiPing");
}
void AdvertisingSystem::ADShowBanner() {
  CallActivity("ADShowBanner", "ADShowBanner");
}
void AdvertisingSystem::ADShowReward(const std::string& award) {
  // An award of "Reward" logs "ADShowReward:Reward" and passes "Reward" as the argument.
  CallActivity("ADShowReward:" + award, "ADShowReward", award);
}
void AdvertisingSystem::ADShowNative() {
  CallActivity("ADShowNative", "ADShowNative");
}
void AdvertisingSystem::ADShowNative_IntervalTime() {
  CallActivity("ADShowNative_IntervalTime", "ADShowNative_IntervalTime");
}
void AdvertisingSystem::ADShowNative_IntervalNumber() {
  CallActivity("ADShowNative_IntervalNumber", "ADShowNative_IntervalNumber");
}
void AdvertisingSystem::ADShowChaPing() {
  CallActivity("ADShowChaPing", "ADShowChaPing");
}
void AdvertisingSystem::ADShowQuit() {
  // The quit prompt writes no log line.
  CallActivity("", "ADShowQuit");
}
void AdvertisingSystem::ADShowMoreExciting() {
  // Here the log text and the activity's method name differ.
  CallActivity("ADShowMoreExciting", "MoreExciting");
}
void AdvertisingSystem::ADShowMobileType() {
  CallActivity("ADShowMobileType", "ADShowMobileType");
}
void AdvertisingSystem::YinSiZhengCe() {
  CallActivity("YinSiZhengCe", "YinSiZhengCe");
}

}  // namespace game

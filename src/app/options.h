#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bot/bot_skill.h"
#include "platform/android/advert_answer.h"
#include "platform/input/gyro_aim.h"

namespace sl::app {

// What the command line asks for.
struct Options {
  std::optional<std::string> script;  // run headless under this automation script
  std::optional<std::uint64_t> seed;  // unset: a seed from the system, reported by headless runs
  int fps = 60;                       // frames per second of the fixed frame time [Limits: 1..1000]
  // The profile's store file. Empty: in memory under a script, otherwise the
  // player's default profile (DefaultProfilePath()).
  std::string profile;
  bool durable_writes = false;  // flush every profile write to the disk (SqliteStore only)
  bool log = false;     // the debug log to standard error too, besides the file beside the profile
  std::string content;  // the content folder (build.json, scenes/); the command line's default is
                        // the source tree's content/
  double seconds = 5;   // how long a headless run without a script lasts [Limits: >= 0]
  bool seconds_given = false;  // --seconds was given: without a window, a headless run
  // The window: its size in pixels (--window WxH) or the whole screen. Under a
  // script there is one only when asked for; without one, unless --headless.
  std::optional<int> window_width, window_height;
  bool fullscreen = false;
  bool headless = false;  // no window, even where a display is
  // Aiming with a controller's gyroscope.
  GyroMode gyro = GyroMode::kZoomed;
  float gyro_sensitivity = 1;
  // How the simulated advert service answers a rewarded advert.
  AdvertAnswer ads = AdvertAnswer::Reward;
  // After every frame, print a line with the state hash (StateHash), so that
  // two runs can be compared.
  bool print_hash = false;
  // What the Android activity's static field "platformName" holds ("MI", "VIVO"
  // or "OPPO"); empty: it holds nothing.
  std::string store_platform;
  // Check the level data of the content folder's scenes and exit, running nothing.
  bool check_content = false;
  // Play one level headless with the autoplay bot (app/autoplay_run.h): the
  // environment id (1 to 3; 0: no autoplay) and the level number (1 to 10).
  int autoplay_env = 0;
  int autoplay_level = 0;
  double time_limit = 300;     // simulated seconds the bot plays the level [Limits: > 0]
  bool autoplay_json = false;  // the report as a JSON object instead of a line
  bot::Skill skill = bot::Skill::kPerfect;  // how the bot plays (bot/bot_skill.h)
  bool autoplay() const { return autoplay_env != 0; }
};

}  // namespace sl::app

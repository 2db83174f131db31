#pragma once
// A sound made in code, so the game ships no recorded sounds. Declared with
// a clip in content/assets.json:
//
//   "AudioClip": {"gunshot": {"length": 0.4, "synth": {"voice": "shot", "pitch": 1.2}}}
//
// Render() makes exactly the clip's length of samples, so what is heard
// lasts as long as the length the game counts with. The voices:
//
//   shot       a crack of noise over a falling thump
//   explosion  a long rumble of low noise
//   click      a short blip (buttons)
//   coin       two bright notes, the second ringing out
//   step       a soft, low thud
//   whoosh     noise that swells and fades (a throw)
//   groan      a falling, wavering tone (an enemy's death)
//   jingle     the "notes" one after another, the last ringing out
//   music      a loop of bars in "scale" at "tempo", seamless end to start
//
// Settings: "pitch" (> 0, default 1) scales every frequency; "gain" (0..1,
// default 0.8) the loudest sample; "seed" (default 0) picks the noise and
// the music's arrangement; "notes" (jingle: MIDI note numbers); "tempo"
// (music: beats a minute, 40 to 240, default 100, bent so whole bars fill the
// length); "scale" (music: "major" or "minor", default "major").

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sl {

class ClipSynth {
 public:
  enum class Voice { kShot, kExplosion, kClick, kCoin, kStep, kWhoosh, kGroan, kJingle, kMusic };

  // Throws std::runtime_error with the reason when the description is wrong.
  static ClipSynth FromJson(const nlohmann::json& props);

  // Mono samples in -1..1, round(length × rate) of them.
  std::vector<float> Render(double length, int rate) const;

  Voice voice() const { return voice_; }
  static std::string_view VoiceName(Voice voice);

 private:
  void RenderMusic(std::vector<float>& out, double length, int rate) const;

  Voice voice_ = Voice::kClick;
  double pitch_ = 1;
  double gain_ = 0.8;
  std::uint32_t seed_ = 0;
  std::vector<int> notes_;
  double tempo_ = 100;
  bool minor_ = false;
};

}  // namespace sl

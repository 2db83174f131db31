#pragma once
// A sound: declared in the content's asset manifest under "AudioClip",
//
//   "AudioClip": {"gunshot": {"length": 0.4, "synth": {"voice": "shot"}}}
//
// with its length in seconds (at pitch 1) and, for a backend that makes
// sound, where its samples come from: "synth", a sound made in code at load
// (platform/audio/clip_synth.h), exactly that long; or "file", a sound file
// relative to the content folder. Headless a clip is its name and length.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/clip_synth.h"
#include "platform/core/asset.h"

namespace sl {

class AudioClip : public Asset {
 public:
  static constexpr std::string_view kKind = "AudioClip";

  AudioClip(std::string name, double length, std::string file = {});
  // Throws std::runtime_error "PLACE: REASON" when the properties are wrong.
  static std::unique_ptr<AudioClip> FromJson(const std::string& name, const nlohmann::json& props);
  // The asset kind's declaration (FromJson as an Asset).
  static std::unique_ptr<Asset> Declare(const std::string& name, const nlohmann::json& props);

  std::string_view kind() const override { return kKind; }
  double length() const { return length_; }          // seconds [Limits: > 0]
  const std::string& file() const { return file_; }  // empty when none was given
  const std::optional<ClipSynth>& synth() const { return synth_; }
  void SetSynth(ClipSynth synth) { synth_ = std::move(synth); }

 private:
  double length_;
  std::string file_;
  std::optional<ClipSynth> synth_;
};

}  // namespace sl

/*
 * Builds a sound clip from its manifest properties, throwing at the first one that is wrong. The
 * length is required; a file or a synth may supply the samples, but not both, and a clip with
 * neither is accepted.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace sl {

AudioClip::AudioClip(std::string name, double length, std::string file)
    : Asset(std::move(name)), length_(length), file_(std::move(file)) {}

std::unique_ptr<AudioClip> AudioClip::FromJson(const std::string& name,
                                               const nlohmann::json& props) {
  if (!props.is_object()) throw std::runtime_error("expected an object");
  for (auto it = props.begin(); it != props.end(); ++it)
    if (it.key() != "length" && it.key() != "file" && it.key() != "synth")
      throw std::runtime_error(it.key() + ": unknown key (expected one of: length, file, synth)");
  auto length = props.find("length");
  if (length == props.end()) throw std::runtime_error("missing \"length\"");
  // The type test must come first, as reading a non-number as a double would throw the JSON
  // library's own error instead of this one.
  if (!length->is_number() || !std::isfinite(length->get<double>()) || length->get<double>() <= 0)
    throw std::runtime_error("length: a clip length is a number of seconds more than 0");
  std::string file;
  if (auto f = props.find("file"); f != props.end()) {
    if (!f->is_string() || f->get_ref<const std::string&>().empty())
      throw std::runtime_error("file: expected the path of a sound file");
    file = f->get<std::string>();
  }
  auto clip = std::make_unique<AudioClip>(name, length->get<double>(), std::move(file));
  if (auto s = props.find("synth"); s != props.end()) {
    // Asks the clip because the local `file` has been moved from. An empty path means that none
    // was given, which holds because an empty "file" is refused above.
    if (!clip->file().empty())
      throw std::runtime_error(
          "synth: a clip takes its samples from \"file\" or \"synth\", not both");
    clip->SetSynth(ClipSynth::FromJson(*s));
  }
  return clip;
}

std::unique_ptr<Asset> AudioClip::Declare(const std::string& name, const nlohmann::json& props) {
  return FromJson(name, props);
}

}  // namespace sl

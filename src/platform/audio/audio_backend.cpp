/*
 * Formats an audio event as one line of text.
 */
#include "platform/audio/audio_backend.h"

#include "platform/core/value.h"

namespace sl {

namespace {
const char* CallName(AudioCall call) {
  switch (call) {
    case AudioCall::kPlay:
      return "play";
    case AudioCall::kOneShot:
      return "one-shot";
    case AudioCall::kStop:
      return "stop";
    case AudioCall::kChange:
      return "change";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}
}  // namespace

// The loop and mute words appear only when set, and an empty clip name gets a placeholder so the
// line keeps its fields in place.
std::string AudioEvent::ToText() const {
  std::string out = CallName(call);
  out += " " + sourcePath;
  out += " " + (clipName.empty() ? std::string("(no clip)") : clipName);
  out += " volume " + Value(volume).ToText() + " pitch " + Value(pitch).ToText();
  if (loop) out += " loop";
  if (mute) out += " muted";
  out += " at " + Value(gameTime).ToText() + " s";
  return out;
}

}  // namespace sl

/*
 * Registers the audio module, clip kind and source class, after core; when Begin answers false it
 * returns without registering anything.
 */
#include "platform/audio/install.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/install.h"

namespace sl::audio {

void Install(Installer& in) {
  if (!in.Begin("sl_audio")) return;
  core::Install(in);
  in.Module<AudioSystem>(FrameStage::kAudio);
  in.AssetKind<AudioClip>(&AudioClip::Declare);
  in.Class<AudioSource>();
}

}  // namespace sl::audio

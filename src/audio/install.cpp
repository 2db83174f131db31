/*
 * Registers the two sound handler classes once the libraries they build on have been installed.
 */
#include "audio/install.h"

#include "audio/game_play_sound_handler.h"
#include "audio/mm_sound_handler.h"
#include "platform/audio/install.h"
#include "platform/core/install.h"
#include "platform/render/install.h"
#include "platform/store/install.h"
#include "platform/ui/install.h"

namespace game::audio {

using sl::Installer;

void Install(Installer& in) {
  // A false result ends the call before any library or class is registered.
  if (!in.Begin("game_audio")) return;
  sl::core::Install(in);
  sl::store::Install(in);
  sl::audio::Install(in);
  sl::ui::Install(in);
  sl::render::Install(in);
  in.Class<GamePlaySoundHandler>();
  in.Class<MMSoundHandler>();
}

}  // namespace game::audio

/*
 * Passes one Installer through every engine module and then every game module, core first and the
 * game's own libraries last. A module joins the program by its include and its call here.
 */
#include "app/game_install.h"

#include "adverts/install.h"
#include "audio/install.h"
#include "combat/install.h"
#include "enemies/install.h"
#include "frontend/install.h"
#include "mission/install.h"
#include "objectives/install.h"
#include "platform/android/install.h"
#include "platform/animation/install.h"
#include "platform/audio/install.h"
#include "platform/core/install.h"
#include "platform/fps/install.h"
#include "platform/input/install.h"
#include "platform/navigation/install.h"
#include "platform/physics/install.h"
#include "platform/render/install.h"
#include "platform/store/install.h"
#include "platform/ui/install.h"
#include "profile/install.h"

namespace sl::app {

// InstallSteps calls core, store, input, ui, android, animation, audio and fps for itself, so
// taking one of those out here does not take it out of the script steps.
void InstallGame(Installer& in) {
  // The engine kinds.
  core::Install(in);
  store::Install(in);
  physics::Install(in);
  navigation::Install(in);
  animation::Install(in);
  audio::Install(in);
  ui::Install(in);
  render::Install(in);
  input::Install(in);
  android::Install(in);
  fps::Install(in);
  // The game.
  game::profile::Install(in);
  game::mission::Install(in);
  game::combat::Install(in);
  game::enemies::Install(in);
  game::objectives::Install(in);
  game::frontend::Install(in);
  game::audio::Install(in);
  game::adverts::Install(in);
}

}  // namespace sl::app

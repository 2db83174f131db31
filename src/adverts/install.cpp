/*
 * Registers the advert components with an installer, after the core, Android and UI libraries.
 */
#include "adverts/install.h"

#include "adverts/ad_empty.h"
#include "adverts/game_over.h"
#include "adverts/plat.h"
#include "platform/android/install.h"
#include "platform/core/install.h"
#include "platform/ui/install.h"

namespace game::adverts {

using sl::Installer;

void Install(Installer& in) {
  // A false Begin ends the call before anything is registered.
  if (!in.Begin("game_adverts")) return;
  sl::core::Install(in);
  sl::android::Install(in);
  sl::ui::Install(in);
  in.Class<AdEmpty>();
  in.Class<GameOver>();
  in.Class<plat>();
}

}  // namespace game::adverts

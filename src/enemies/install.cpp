#include "enemies/install.h"

#include "enemies/floating_text.h"
#include "enemies/floating_text_controller.h"
#include "enemies/soldier.h"
#include "platform/animation/install.h"
#include "platform/audio/install.h"
#include "platform/core/install.h"
#include "platform/fps/install.h"
#include "platform/navigation/install.h"
#include "platform/physics/install.h"
#include "platform/ui/install.h"

namespace game::enemies {

using sl::Installer;

void Install(Installer& in) {
  if (!in.Begin("game_enemies")) return;
  sl::core::Install(in);
  sl::fps::Install(in);
  sl::audio::Install(in);
  sl::animation::Install(in);
  sl::physics::Install(in);
  sl::navigation::Install(in);
  sl::ui::Install(in);
  in.Class<Soldier>();
  in.Class<FloatingTextController>();
  in.Class<FloatingText>();
}

}  // namespace game::enemies

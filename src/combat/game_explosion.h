#pragma once
// The game's rule on the framework's explosions: one whose own sound is not
// set to play on creation is heard as the level manager's explosion sound,
// once its clip and pitch have been set.

#include "platform/core/class_builder.h"
#include "platform/fps/explosion.h"

namespace game {

class GameExplosion : public sl::Explosion {
  SL_COMPONENT(GameExplosion, sl::Explosion)

 protected:
  void OnSoundNotPlayedOnCreate() override;
};

}  // namespace game

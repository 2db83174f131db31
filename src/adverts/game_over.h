#pragma once
// On an end-of-mission screen: each time the screen is shown, the advert
// bridge is asked for an interstitial advert.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class GameOver : public sl::Behaviour {
  SL_COMPONENT(GameOver, sl::Behaviour)
  void OnEnable() override;
};

}  // namespace game

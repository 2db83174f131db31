#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl::demo {

// Demo and fixture: asks the advert bridge for a rewarded advert with a
// reward action of its own, as the game's add-money buttons do, and counts the
// rewards the action granted. Scripts drive the reward flow through it.
class RewardRequester : public Behaviour {
  SL_COMPONENT(RewardRequester, Behaviour)

  std::string dialog;  // the reward dialog's text; empty asks for the advert at once
  int rewards = 0;     // times the reward action ran

  // Does nothing while no bridge is alive.
  void Request();
};

}  // namespace sl::demo

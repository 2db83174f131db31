#pragma once
// Shows or hides the 3D crosshair for the weapon switcher (hidden for the knife).

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace game {

class EpisodeOneManagerScript : public sl::Behaviour {
  SL_COMPONENT(EpisodeOneManagerScript, sl::Behaviour)
  static inline sl::Ref<EpisodeOneManagerScript> instance;
  sl::Ref<sl::Entity> crossHair;  // its renderer draws the 3D crosshair

  void Start() override;
  void DisbleCrossHair();
  void EnableCrossHair();
  void CrossHairAnimController(int /*status*/) {}
};

}  // namespace game

#pragma once
// The mesh crosshair's idle picture per weapon number.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/render/texture.h"

namespace game {

class CrossHairHandler : public sl::Behaviour {
  SL_COMPONENT(CrossHairHandler, sl::Behaviour)
  sl::Ref<sl::Entity> crossHair;            // carries the crosshair's mesh renderer
  std::vector<sl::Texture*> idleCrossHair;  // one per weapon number

  // Shows weapon 0's picture.
  void Awake() override;
  // `weaponID` must lie within idleCrossHair.
  void SetWeaponOffCrossHair(int weaponID);
};

}  // namespace game

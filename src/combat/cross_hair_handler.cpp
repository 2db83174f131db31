/*
 * Puts the picture for a weapon number on the crosshair's material, beginning with number 0 on
 * Awake.
 */
#include "combat/cross_hair_handler.h"

#include "platform/core/entity.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace game {

SL_DEFINE_COMPONENT(CrossHairHandler, sl::Behaviour) {
  b.Field("crossHair", &CrossHairHandler::crossHair);
  b.Field("idleCrossHair", &CrossHairHandler::idleCrossHair);
  b.Operation("SetWeaponOffCrossHair", &CrossHairHandler::SetWeaponOffCrossHair);
}

void CrossHairHandler::Awake() {
  SetWeaponOffCrossHair(0);
}

void CrossHairHandler::SetWeaponOffCrossHair(int weaponID) {
  // With three pictures, 0 to 2 pass, while -1 and 3 keep the current one. An empty list makes
  // even the call from Awake do nothing.
  if (weaponID < 0 || static_cast<std::size_t>(weaponID) >= idleCrossHair.size()) return;
  // The object, its renderer and the material may each be absent; the texture is then left alone.
  sl::Renderer* renderer = crossHair ? crossHair->GetComponent<sl::Renderer>() : nullptr;
  if (sl::Material* material = renderer ? renderer->material() : nullptr)
    material->SetMainTexture(idleCrossHair[static_cast<std::size_t>(weaponID)]);
}

}  // namespace game

/*
 * Switches the crosshair through its renderer instead of its entity, so the object stays active
 * while it is not drawn.
 */
#include "mission/episode_one_manager_script.h"

#include "platform/core/entity.h"
#include "platform/render/renderer.h"

namespace game {

SL_DEFINE_COMPONENT(EpisodeOneManagerScript, sl::Behaviour) {
  b.Field("crossHair", &EpisodeOneManagerScript::crossHair);
  b.Operation("DisbleCrossHair", &EpisodeOneManagerScript::DisbleCrossHair);
  b.Operation("EnableCrossHair", &EpisodeOneManagerScript::EnableCrossHair);
  b.Operation("CrossHairAnimController", &EpisodeOneManagerScript::CrossHairAnimController);
}

void EpisodeOneManagerScript::Start() {
  // Set in Start rather than Awake, so code running before that does not find this object here.
  instance = sl::Ref<EpisodeOneManagerScript>(this);
}

void EpisodeOneManagerScript::DisbleCrossHair() {
  // Only the renderer is optional; crossHair itself must be assigned before this call.
  if (auto* r = crossHair->GetComponent<sl::Renderer>()) r->SetEnabled(false);
}

void EpisodeOneManagerScript::EnableCrossHair() {
  if (auto* r = crossHair->GetComponent<sl::Renderer>()) r->SetEnabled(true);
}

}  // namespace game

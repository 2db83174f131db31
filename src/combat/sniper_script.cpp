/*
 * Applies the slider's field of view to the camera while the player zooms. ScopeZoomAdjuster only
 * stores the slider's value in tempFOV; OnGUI later clamps it and writes it to both cameras and
 * back to the slider.
 */
#include "combat/sniper_script.h"

#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(SniperScript, sl::Behaviour) {
  b.Field("FieldOfViewSetting", &SniperScript::FieldOfViewSetting);
  b.Field("deaultScopeZoomAmount", &SniperScript::deaultScopeZoomAmount);
  b.Field("maxFOV", &SniperScript::maxFOV);
  b.Field("tempFOV", &SniperScript::tempFOV);
  b.Field("zoomAdjuster", &SniperScript::zoomAdjuster);
  b.Field("m_Player", &SniperScript::m_Player);
  b.Field("m_camera", &SniperScript::m_camera);
  b.Field("myCamera", &SniperScript::myCamera);
  b.Operation("ScopeZoomAdjuster", &SniperScript::ScopeZoomAdjuster);
}

// maxFOV is read here, before OnGUI has changed the camera's view, so it holds the unzoomed width.
// Without a first-person camera it keeps its field value.
void SniperScript::Awake() {
  sl::Engine& engine = sl::Engine::Get();
  m_Player = engine.FindObjectOfType<sl::PlayerEvents>();
  m_camera = engine.FindObjectOfType<sl::FirstPersonCamera>();
  if (m_camera) {
    myCamera = m_camera->entity().GetComponent<sl::Camera>();
    maxFOV = m_camera->fieldOfView();
  }
  engine.time().timeScale = 1;
  tempFOV = deaultScopeZoomAmount;
}

void SniperScript::OnGUI() {
  if (!m_Player || !m_Player->zoom.active()) return;
  // With limits of 9 and 60, a stored 5 becomes 9 and a stored 80 becomes 60.
  if (tempFOV >= maxFOV)
    tempFOV = maxFOV;
  else if (tempFOV <= FieldOfViewSetting)
    tempFOV = FieldOfViewSetting;
  if (m_camera) m_camera->SetFieldOfView(tempFOV);
  if (myCamera) myCamera->fieldOfView = tempFOV;
  // The scope sets the slider to its own choice: telling the slider's
  // listeners would only hand the same value back.
  if (zoomAdjuster) zoomAdjuster->SetValueWithoutNotify(tempFOV);
}

void SniperScript::ScopeZoomAdjuster() {
  if (zoomAdjuster) tempFOV = zoomAdjuster->value();
}

}  // namespace game

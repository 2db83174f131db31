#pragma once
// The sniper scope: while the player zooms, the view narrows to the field of
// view the player picks on the scope's zoom slider, held between
// FieldOfViewSetting and maxFOV. The choice outlives a zoom: the next one
// starts where the slider was left. Outside zoom it writes nothing (the
// first-person camera widens back by itself).

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_events.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"

namespace game {

class SniperScript : public sl::Behaviour {
  SL_COMPONENT(SniperScript, sl::Behaviour)
  // Fields of view, in degrees.
  float FieldOfViewSetting = 9;      // the narrowest the scope allows [Limits: > 0]
  float deaultScopeZoomAmount = 15;  // the first zoom of a level [Limits: > 0]
  // The widest: the camera's own, taken when created [Limits: >= FieldOfViewSetting].
  float maxFOV = 60;
  float tempFOV = 15;  // the scope's choice, held between the two on the next GUI pass
  sl::Ref<sl::Slider> zoomAdjuster;  // its value is a field of view
  sl::Ref<sl::PlayerEvents> m_Player;
  sl::Ref<sl::FirstPersonCamera> m_camera;
  sl::Ref<sl::Camera> myCamera;  // on m_camera's object

  // Finds the scene's player and first-person camera.
  void Awake() override;
  // Several passes in one frame write the same values.
  void OnGUI() override;
  // Bound to the slider's value change.
  void ScopeZoomAdjuster();
};

}  // namespace game

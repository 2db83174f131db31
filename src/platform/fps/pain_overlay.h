#pragma once
// The pain overlay: a full-screen picture that flashes when the player's
// health drops and fades out again. Its drawing can be switched off as a
// whole (menus, the end of a mission) without losing the fade.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/player_events.h"
#include "platform/ui/image.h"

namespace sl {

class PainOverlay : public Behaviour {
  SL_COMPONENT(PainOverlay, Behaviour)
  Ref<Image> image;  // the picture; its alpha and enabled flag are the overlay's
  // The player whose health is watched; found on this object or a parent when unset.
  Ref<PlayerEvents> player;
  float maxOpacity = 0.6f;  // alpha right after a hit
  float fadeTime = 0.8f;    // seconds of game time from full to clear

  void Awake() override;
  void Update() override;

  // The drawing switch.
  void SetDrawing(bool on);
  bool drawing() const { return drawing_; }
  float opacity() const { return opacity_; }

 private:
  void Show();

  bool drawing_ = true;
  float opacity_ = 0;
  float last_health_ = 0;
  bool has_last_health_ = false;
};

}  // namespace sl

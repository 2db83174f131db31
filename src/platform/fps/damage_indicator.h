#pragma once
// Marks toward what hurt the player: for each hit on the player's `hurt`
// message whose origin is known, one of the UiArc pieces on this object
// (a ring round the screen's middle, near its edges) points where the hit
// came from, and keeps pointing there as the player turns, at `opacity` for
// the first kHeld of fadeTime seconds of game time, then fading to nothing by
// its end.
//
// A hit's origin is its source's position while the source lives (the
// shooter, the blast), else where it was when it hit; without a source, the
// point the hit's direction came from; a hit that knows neither shows
// nothing. A new hit from the same source renews its mark; otherwise it takes
// a piece not showing, or the one that has shown longest. Pieces not showing
// are switched off.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_events.h"
#include "platform/ui/ui_arc.h"

namespace sl {

class DamageIndicator : public Behaviour {
  SL_COMPONENT(DamageIndicator, Behaviour)
  static constexpr float kHeld = 0.35f;  // share of fadeTime at full opacity
  // The local player (PlayerEvents::Local()) while unset.
  Ref<PlayerEvents> player;
  // The first-person camera under the player's object while unset.
  Ref<FirstPersonCamera> camera;
  float fadeTime = 1;     // seconds [Limits: > 0]
  float opacity = 0.85f;  // alpha right after a hit [Limits: 0..1]

  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // Degrees clockwise from the view's heading to `point`, seen from the
  // player, level with the ground: 0 ahead, 90 to the right, 180 behind.
  float BearingOf(glm::vec3 point) const;
  // The pieces now showing.
  int showing() const;

 private:
  struct Mark {
    Ref<UiArc> arc;
    Ref<Entity> source;
    bool sourced = false;
    glm::vec3 from{0};
    double start = 0;
    bool live = false;
  };
  void OnHurt(const DamageInfo& info);
  void Show(Mark& mark);

  std::vector<Mark> marks_;
  Ref<PlayerEvents> followed_;
  PlayerMessage<const DamageInfo&>::Id hook_ = 0;
};

}  // namespace sl

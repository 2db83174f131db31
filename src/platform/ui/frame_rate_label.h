#pragma once
// A label that reads the frame rate (FrameRateMeter): the canvas draws the
// meter's readout, "60 FPS", in its rectangle as it would a Text's, white,
// while the label is enabled. The text is drawn, never stored, so the label
// has no field the clock could change.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class FrameRateLabel : public Behaviour {
  SL_COMPONENT(FrameRateLabel, Behaviour)
  // Starts the meter counting, so it has a rate by the time it is shown.
  void Awake() override;
};

}  // namespace sl

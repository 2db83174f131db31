/*
 * Awake binds the meter to its engine; an unbound meter's RunStage counts no frames.
 */
#include "platform/ui/frame_rate_label.h"

#include "platform/ui/frame_rate_meter.h"

namespace sl {

SL_DEFINE_COMPONENT(FrameRateLabel, Behaviour) {}

void FrameRateLabel::Awake() {
  FrameRateMeter::Of(Engine::Get());
}

}  // namespace sl

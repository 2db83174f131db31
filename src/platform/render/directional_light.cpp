/*
 * Registers the light's colour and its intensity, which has a minimum of 0.
 */
#include "platform/render/directional_light.h"

namespace sl {

SL_DEFINE_COMPONENT(DirectionalLight, Behaviour) {
  b.Field("color", &DirectionalLight::color);
  b.Field("intensity", &DirectionalLight::intensity).AtLeast(0);
}

}  // namespace sl

#include "platform/render/directional_light.h"

namespace sl {

SL_DEFINE_COMPONENT(DirectionalLight, Behaviour) {
  b.Field("color", &DirectionalLight::color).Within(0, 1);
  b.Field("intensity", &DirectionalLight::intensity).Within(0, 16);
  b.Field("shadows", &DirectionalLight::shadows);
  b.Field("shadowStrength", &DirectionalLight::shadowStrength).Within(0, 1);
  b.Field("shadowBias", &DirectionalLight::shadowBias).Within(0, 10);
  b.Field("shadowNormalBias", &DirectionalLight::shadowNormalBias).Within(0, 10);
}

}  // namespace sl

#include "platform/render/render_settings.h"

namespace sl {

SL_DEFINE_COMPONENT(RenderSettings, Behaviour) {
  b.Field("ambientSkyColor", &RenderSettings::ambientSkyColor).Within(0, 1);
  b.Field("ambientGroundColor", &RenderSettings::ambientGroundColor).Within(0, 1);
  b.Field("fog", &RenderSettings::fog);
  b.Field("fogColor", &RenderSettings::fogColor).Within(0, 1);
  b.Field("fogStart", &RenderSettings::fogStart).AtLeast(0);
  b.Field("fogEnd", &RenderSettings::fogEnd).Above(0);
  b.Field("sky", &RenderSettings::sky);
  b.Field("skyZenithColor", &RenderSettings::skyZenithColor).Within(0, 1);
  b.Field("skyHorizonColor", &RenderSettings::skyHorizonColor).Within(0, 1);
  b.Field("sunSize", &RenderSettings::sunSize).Within(0, 20);
  b.Field("sunGlow", &RenderSettings::sunGlow).Within(0, 4);
  b.Field("cloudCover", &RenderSettings::cloudCover).Within(0, 1);
  b.Field("exposure", &RenderSettings::exposure).Above(0).AtMost(16);
  b.Field("shadowDistance", &RenderSettings::shadowDistance).Within(5, 500);
  b.Field("quality", &RenderSettings::quality)
      .Within(RenderSettings::kLowQuality, RenderSettings::kHighQuality);
}

}  // namespace sl

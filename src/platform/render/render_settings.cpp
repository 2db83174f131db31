/*
 * Registers the ambient light and fog fields, with a lower bound on each of the two fog distances.
 */
#include "platform/render/render_settings.h"

namespace sl {

SL_DEFINE_COMPONENT(RenderSettings, Behaviour) {
  b.Field("ambientColor", &RenderSettings::ambientColor);
  b.Field("fog", &RenderSettings::fog);
  b.Field("fogColor", &RenderSettings::fogColor);
  b.Field("fogStart", &RenderSettings::fogStart).AtLeast(0);
  b.Field("fogEnd", &RenderSettings::fogEnd).Above(0);
}

}  // namespace sl

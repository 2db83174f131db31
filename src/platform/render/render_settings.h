#pragma once
// The look of a place: its light from everywhere (ambient), its fog, its sky
// and how the picture is exposed. The desktop renderer takes the first
// enabled one it finds; without any there is a dim grey ambient light, no
// fog, the first camera's background colour behind everything, and the
// quality of `kDefaultQuality`.
//
// Colours are as a screen shows them (sRGB, each 0..1); the renderer lights
// in linear light, so it decodes them first, and a colour lit by a light of
// 1 from every side shows as written. Light levels above 1 are kept and
// rolled off smoothly by the tone curve rather than clipped.
//
// Ambient light is hemispheric: ambientSkyColor reaches a surface facing
// straight up, ambientGroundColor one facing straight down, and a wall the
// average of the two.
//
// Fog is linear in the distance from the camera: none nearer than fogStart,
// all fog colour from fogEnd on. Looking towards the sun the fog and the
// sky's horizon glow in the sun's colour (sunGlow).
//
// With `sky` the first camera draws, wherever nothing else is drawn, a sky
// dome from skyHorizonColor at the horizon to skyZenithColor overhead, the
// sun's disc (sunSize degrees across, in the first enabled DirectionalLight's
// colour, where that light comes from) and, with cloudCover, drifting
// clouds; below the horizon it turns to the fog colour (or the horizon's).
// Without it the camera clears to its background colour as before.

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class RenderSettings : public Behaviour {
  SL_COMPONENT(RenderSettings, Behaviour)
  // Low: no shadows, the world drawn at 0.75 of the screen's pixels. Medium:
  // shadows of 1024 texels, 4 taps. High: 2048 texels, 9 taps, full pixels.
  static constexpr int kLowQuality = 0;
  static constexpr int kMediumQuality = 1;
  static constexpr int kHighQuality = 2;
  static constexpr int kDefaultQuality = kHighQuality;

  glm::vec3 ambientSkyColor{0.35f, 0.37f, 0.42f};
  glm::vec3 ambientGroundColor{0.35f, 0.37f, 0.42f};
  bool fog = false;
  glm::vec3 fogColor{0.62f, 0.68f, 0.75f};
  // Metres; fogStart stays below fogEnd (not checked).
  float fogStart = 20;
  float fogEnd = 120;

  bool sky = false;
  glm::vec3 skyZenithColor{0.25f, 0.45f, 0.8f};
  glm::vec3 skyHorizonColor{0.7f, 0.8f, 0.9f};
  // Degrees across the sun's disc; 0 draws none.
  float sunSize = 1.5f;
  // How strongly the sky and the fog glow round the sun: 0 not at all.
  float sunGlow = 0.4f;
  // The share of the sky under cloud, 0..1.
  float cloudCover = 0;

  // The light level the tone curve takes as its 1 is divided by this.
  float exposure = 1;
  // Metres from the camera the sun's shadows reach (the shadow map covers
  // the view as far as this).
  float shadowDistance = 60;

  // The graphics quality the window build draws with (kLowQuality to
  // kHighQuality): a stand-in until the player's quality setting reaches
  // the renderer.
  int quality = kDefaultQuality;
};

}  // namespace sl

#pragma once
// A view into the scene. Headless it is data: the field of view and the
// enabled flag; the desktop build draws through the enabled cameras.
//
// With several enabled cameras, the desktop renderer draws them in order of
// depth (lower first, then scene order): the first clears the screen to its
// background colour, each later one clears only the depth, so a camera of
// higher depth (the weapon view) draws over the ones before it. Each draws
// only the objects whose layer is in its culling mask.

#include <cstdint>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class Camera : public Behaviour {
  SL_COMPONENT(Camera, Behaviour)
  // The tag that marks the scene's main camera.
  static constexpr std::string_view kMainTag = "MainCamera";

  // The first enabled camera on an object tagged "MainCamera" and active in
  // the hierarchy; null when there is none.
  static Camera* Main();

  // Vertical, in degrees; its limits keep the view drawable.
  float fieldOfView = 60;
  // Metres from the camera; near also stays below far (not checked).
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // Bit n set: objects on layer n are drawn.
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  float depth = 0;
  // Red, green, blue, alpha, each 0..1: what the first camera clears to.
  glm::vec4 backgroundColor{0.45f, 0.6f, 0.78f, 1};

  // A turn the view is drawn with on top of its object's rotation: a shake
  // that moves the picture and never the aim, since nothing of the game's
  // logic reads it (it is no field, so not in the state hash either). What
  // shakes the view sets it each frame; identity draws the object's view.
  glm::quat drawnTurn{1, 0, 0, 0};

  // Whether this camera draws objects on `layer` (0 to 31).
  bool DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0;
  }
};

}  // namespace sl

#pragma once
// A camera's view and projection for a screen of a given size, and where a
// world point lands on that screen: what the desktop renderer draws with, and
// what places screen-space labels over world objects.

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sl {

class Camera;

struct CameraView {
  glm::mat4 view{1};
  glm::mat4 projection{1};
  glm::vec3 position{0};
  glm::vec2 screen{1, 1};
  float nearPlane = 0.3f;
  float farPlane = 1000;

  // The camera's object's world placement turned by its drawn turn, its
  // field of view, its clip planes.
  static CameraView Of(const Camera& camera, glm::vec2 screen);
  // Pixels from the bottom-left corner, with the point's distance along the
  // view; nothing for a point behind the camera.
  std::optional<glm::vec3> Project(glm::vec3 world) const;
};

}  // namespace sl

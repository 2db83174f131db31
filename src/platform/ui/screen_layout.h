#pragma once
// The UI's rectangles on a screen of a given size (pixels, origin at the
// bottom-left corner, y up, as pointer positions are). Offsets of a UiRect
// are layout units: the screen is kReferenceHeight units high whatever its
// pixels, so a HUD keeps its proportions from one phone to another; on the
// default 1920 x 1080 screen a unit is a pixel.

#include <string>

#include <glm/vec2.hpp>

namespace sl {

class Engine;
class Entity;

struct ScreenRect {
  glm::vec2 min{0, 0};
  glm::vec2 max{0, 0};

  // Half-open, so that rectangles side by side share no pixel.
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
  }
  bool empty() const { return !(max.x > min.x && max.y > min.y); }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
  // "(10, 20)-(110, 60)"
  std::string ToText() const;
  bool operator==(const ScreenRect&) const = default;
};

class ScreenLayout {
 public:
  static constexpr float kReferenceHeight = 1080;

  // Pixels. [Limits: both > 0]
  ScreenLayout(int width, int height);
  // On the engine's screen (its input's screen size).
  static ScreenLayout Of(Engine& engine);

  ScreenRect screen() const { return {{0, 0}, {width_, height_}}; }
  // Pixels per layout unit.
  float unit() const { return height_ / kReferenceHeight; }
  // The object's rectangle, whether it is active or not.
  ScreenRect RectOf(const Entity& object) const;
  // The object's rectangle in a parent rectangle: its UiRect applied, or the
  // parent's as it is.
  ScreenRect Place(const Entity& object, const ScreenRect& parent) const;

 private:
  float width_;
  float height_;
};

}  // namespace sl

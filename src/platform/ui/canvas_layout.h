#pragma once
// Where the user interface's objects sit on the screen, for drawing. A
// layout answers each object's rectangle for a screen size; the canvas
// (canvas_builder.h) draws each picture, text and control in it.
//
// AnchorLayout places objects by anchors, as a phone HUD is laid out: each
// placed object names two points of its parent's rectangle as fractions
// (anchorMin, anchorMax: [0, 0] bottom-left, [1, 1] top-right) and pixel
// offsets from them (offsetMin for the bottom-left corner, offsetMax for the
// top-right). Offsets are pixels of a reference screen, scaled by the
// screen's height over the reference height, so the HUD keeps its look on
// any size and aspect ratio: an object anchored to the right edge stays at
// the right edge. An object without an anchoring of its own fills its
// parent's rectangle; a root without one fills the screen.

#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/ui/screen_layout.h"

namespace sl {

class Entity;

struct Anchoring {
  glm::vec2 anchorMin{0, 0};
  glm::vec2 anchorMax{1, 1};
  glm::vec2 offsetMin{0, 0};
  glm::vec2 offsetMax{0, 0};
  // The rectangle within `parent`, offsets multiplied by `scale`.
  ScreenRect Resolve(const ScreenRect& parent, float scale) const;
};

class CanvasLayout {
 public:
  virtual ~CanvasLayout() = default;
  virtual ScreenRect RectOf(const Entity& entity, glm::vec2 screen) const = 0;
  // Reference pixels to screen pixels, for sizes the canvas picks itself (text).
  virtual float Scale(glm::vec2 screen) const = 0;
};

class AnchorLayout : public CanvasLayout {
 public:
  static constexpr glm::vec2 kReferenceScreen{1920, 1080};

  explicit AnchorLayout(glm::vec2 reference = kReferenceScreen) : reference_(reference) {}

  // The object at `path` (Entity::Path()) is placed by `anchoring`.
  void Place(std::string path, const Anchoring& anchoring) { placed_[std::move(path)] = anchoring; }
  // A centred box of `size` reference pixels at `anchor`, moved by `offset`.
  void PlaceBox(std::string path, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0});
  const Anchoring* Find(std::string_view path) const;

  ScreenRect RectOf(const Entity& entity, glm::vec2 screen) const override;
  float Scale(glm::vec2 screen) const override { return screen.y / reference_.y; }

 private:
  glm::vec2 reference_;
  std::map<std::string, Anchoring, std::less<>> placed_;
};

// The scene's own rectangles (UiRect, ScreenLayout): what the pointer lands
// on is where it is drawn.
class UiRectLayout : public CanvasLayout {
 public:
  ScreenRect RectOf(const Entity& entity, glm::vec2 screen) const override;
  float Scale(glm::vec2 screen) const override { return screen.y / ScreenLayout::kReferenceHeight; }
};

}  // namespace sl

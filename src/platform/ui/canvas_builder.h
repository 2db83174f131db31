#pragma once
// Turns the user interface of the open scene (and of the objects kept across
// loads) into the frame's draw list, through a layout. Every object active in
// the hierarchy is looked at, parents before children, in scene order; on
// each, in its rectangle:
//
// - an enabled Image: its active sprite (or a plain quad without one) in its
//   colour, cut to its fill amount from the left; on a control, darker while
//   pressed and faded while not interactable;
// - an enabled Button, Toggle or Slider without an Image: a panel; a toggle
//   adds its box with a mark while on, a slider its track, fill and handle;
// - each enabled UiArc: its piece of ring, as a chain of squares;
// - an enabled FrameRateLabel: the engine's frame rate (FrameRateMeter), as
//   a Text would show it;
// - an enabled Text or RichText: its text (rich text read for its markup),
//   centred; an enabled Text3D: its text over its object's world position,
//   placed by the projector, skipped while behind the camera;
// - any component a painter was added for (or a class derived from it), drawn
//   by the painter after the above: frameworks draw their own widgets so.
//
// A WorldCanvas's objects are drawn first, over its world position (placed
// by the projector, sized by how far two of its points lie apart on the
// screen), each in the canvas's rectangle; the rest of the interface then
// goes over them.
//
// Text is white unless its markup says otherwise, 0.55 of its rectangle's
// height (at most kMaxTextSize reference pixels); a floating text is
// kFloatingTextSize high. With text metrics set (a window's drawing, the
// layout check), every text of the list, painted ones too, is then fitted to
// its rectangle (text_fit.h): broken into lines where it wraps, drawn smaller
// where it is too wide; without, texts are left at those sizes and nothing
// is measured. Each item notes the object that drew it.

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/ui/canvas_draw_list.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/text_metrics.h"

namespace sl {

class ClassInfo;
class Component;
class Engine;
class Entity;

class CanvasBuilder {
 public:
  struct Frame {
    CanvasDrawList& list;
    ScreenRect rect;  // the painted object's
    float scale;      // reference pixels to screen pixels
  };
  using Painter = std::function<void(Component& component, Frame& frame)>;
  // Screen pixels and distance of a world point; nothing when it is not in view.
  using Projector = std::function<std::optional<glm::vec3>(glm::vec3 world)>;

  static constexpr float kMaxTextSize = 96;
  static constexpr float kFloatingTextSize = 48;
  static constexpr glm::vec4 kPanel{0.1f, 0.12f, 0.16f, 0.78f};
  static constexpr glm::vec4 kPanelEdge{1, 1, 1, 0.35f};
  static constexpr glm::vec4 kAccent{1, 0.72f, 0.12f, 1};

  explicit CanvasBuilder(const CanvasLayout& layout) : layout_(layout) {}

  void AddPainter(const ClassInfo& type, Painter painter);
  void SetProjector(Projector projector) { projector_ = std::move(projector); }
  // Kept, not owned; null (the default) draws texts unfitted.
  void SetTextMetrics(const TextMetrics* metrics) { metrics_ = metrics; }

  CanvasDrawList Build(Engine& engine, glm::vec2 screen) const;

 private:
  // What stands in the world is painted into `world`, the rest into `list`;
  // `placed` is the rectangle of the world canvas the entity is under.
  void Visit(Engine& engine, Entity& entity, glm::vec2 screen, CanvasDrawList& world,
             CanvasDrawList& list, const ScreenRect* placed) const;
  void PaintObject(Engine& engine, Entity& entity, glm::vec2 screen, CanvasDrawList& list,
                   const ScreenRect* placed) const;
  // The screen rectangle of an enabled world canvas on `entity`; nothing when
  // there is none, or it is out of view.
  std::optional<ScreenRect> WorldRect(const Entity& entity) const;

  const CanvasLayout& layout_;
  std::vector<std::pair<const ClassInfo*, Painter>> painters_;
  Projector projector_;
  const TextMetrics* metrics_ = nullptr;
};

}  // namespace sl

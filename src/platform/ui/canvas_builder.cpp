/*
 * Collects what the interface draws in one frame by walking the object trees and appending items
 * to a draw list. Build starts at the roots, Visit goes down parents first and chooses between the
 * world's list and the screen's, and PaintObject appends the items of one object. Build then joins
 * the two lists and fits the texts. Painters, projector and metrics have to be set before Build to
 * count in its result; building changes none of them.
 */
#include "platform/ui/canvas_builder.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/entity.h"
#include "platform/ui/button.h"
#include "platform/ui/frame_rate_label.h"
#include "platform/ui/frame_rate_meter.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_3d.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_arc.h"
#include "platform/ui/world_canvas.h"

namespace sl {

namespace {

// How a control shows its state on what it draws.
glm::vec4 ControlTint(const Control* control, glm::vec4 color) {
  if (!control) return color;
  // Tested before the press, so a control that is switched off while held shows faded, not
  // darkened.
  if (!control->IsInteractable()) return glm::vec4(glm::vec3(color) * 0.55f, color.a * 0.6f);
  if (control->pressed()) return glm::vec4(glm::vec3(color) * 0.78f, color.a);
  return color;
}

// Text fills a little over half its rectangle's height, up to a cap.
float NaturalTextSize(const ScreenRect& rect, float scale) {
  // At scale 1, a rectangle 100 pixels high gives 55; one 300 high would give 165 and is held at
  // 96.
  return std::clamp(rect.size().y * 0.55f, 1.0f, CanvasBuilder::kMaxTextSize * scale);
}

void PaintToggle(const Toggle& toggle, const ScreenRect& r, float scale, CanvasDrawList& list) {
  // The box is a square on the shorter side, set against the left edge and centred in height, so a
  // wide rectangle keeps its right part free.
  const float side = std::min(r.size().x, r.size().y);
  const ScreenRect box{{r.min.x, r.centre().y - side / 2},
                       {r.min.x + side, r.centre().y + side / 2}};
  list.Quad(box, ControlTint(&toggle, CanvasBuilder::kPanel));
  list.Outline(box, std::max(1.0f, 3 * scale), ControlTint(&toggle, glm::vec4(1, 1, 1, 0.9f)));
  if (toggle.isOn()) {
    // A quarter off each side leaves a mark half as wide as the box.
    const float inset = side * 0.25f;
    list.Quad({box.min + inset, box.max - inset}, ControlTint(&toggle, CanvasBuilder::kAccent));
  }
}

// Along the rectangle's long side: a tall slider (a scope's zoom at the
// screen's edge) runs from the bottom up.
void PaintSlider(const Slider& slider, const ScreenRect& r, CanvasDrawList& list) {
  const bool upright = r.size().y > r.size().x;
  // Indices into the vectors, 0 for x and 1 for y, so the same arithmetic serves both directions.
  // A square rectangle counts as lying.
  const int along = upright ? 1 : 0, across = 1 - along;
  const float thick = r.size()[across];
  ScreenRect track = r;
  track.min[across] = r.centre()[across] - thick * 0.15f;
  track.max[across] = r.centre()[across] + thick * 0.15f;
  list.Quad(track, ControlTint(&slider, CanvasBuilder::kPanel));
  // For a rectangle from x 100 to 300, 20 high, a value of 0.25 puts this at 150: the fill runs
  // from 100 to 150 and the handle from 144 to 156.
  const float at = r.min[along] + r.size()[along] * slider.normalizedValue();
  ScreenRect fill = track;
  fill.max[along] = at;
  list.Quad(fill, ControlTint(&slider, CanvasBuilder::kAccent));
  ScreenRect handle = r;
  handle.min[along] = at - thick * 0.3f;
  handle.max[along] = at + thick * 0.3f;
  list.Quad(handle, ControlTint(&slider, glm::vec4(1, 1, 1, 1)));
}

// A chain of squares along the arc's middle line, thinning to its tips, so
// the ring reads as a crescent; each overlaps the next by more than half, so
// the chain's edges read smooth.
void PaintArc(const UiArc& arc, const ScreenRect& r, float scale, CanvasDrawList& list) {
  const float thick = arc.thickness * scale;
  // Written as negations so that a NaN is turned away too. A thickness above zero is also what the
  // division below relies on.
  if (!(thick > 0) || !(arc.span > 0) || !(arc.color.a > 0)) return;
  const glm::vec2 half = r.size() * 0.5f * arc.radius;
  const float length = glm::radians(arc.span) * std::max(half.x, half.y);
  // One square per 0.4 of the thickness: a 90 degree arc of radius 100 is about 157 long, so at
  // thickness 10 it takes 40 squares. Using the longer half-axis counts enough for an ellipse as
  // well. The upper bound limits the cost of long, thin arcs.
  const int squares = std::clamp(static_cast<int>(std::ceil(length / (thick * 0.4f))), 2, 256);
  for (int i = 0; i < squares; ++i) {
    // Taken at the middle of each step, so it stays between 0 and 1 and no square shrinks to
    // nothing at the tips.
    const float along = (i + 0.5f) / static_cast<float>(squares);
    const float degrees = arc.angle + (along - 0.5f) * arc.span;
    const glm::vec2 at = UiArc::PointAt(r.min, r.max, arc.radius, degrees);
    const float side = thick * std::sqrt(std::sin(glm::pi<float>() * along));
    list.Quad({at - side / 2, at + side / 2}, arc.color);
  }
}

}  // namespace

// Only the address of the type is kept, so it must outlive the builder. The order of adding is the
// order of painting on an object.
void CanvasBuilder::AddPainter(const ClassInfo& type, Painter painter) {
  painters_.emplace_back(&type, std::move(painter));
}

CanvasDrawList CanvasBuilder::Build(Engine& engine, glm::vec2 screen) const {
  CanvasDrawList world, list;
  for (Scene* scene : {&engine.activeScene(), &engine.keptObjects()})
    for (const auto& root : scene->roots()) Visit(engine, *root, screen, world, list, nullptr);
  // What stands in the world goes first, under the screen's own interface.
  world.items.insert(world.items.end(), std::make_move_iterator(list.items.begin()),
                     std::make_move_iterator(list.items.end()));
  // Done last, over the joined list, so the texts from painters are included. Items already marked
  // as fitted keep their size.
  if (metrics_) {
    const float scale = layout_.Scale(screen);
    for (CanvasItem& item : world.items)
      if (item.kind == CanvasItem::Kind::kText && !item.fitted) FitText(item, *metrics_, scale);
  }
  return world;
}

std::optional<ScreenRect> CanvasBuilder::WorldRect(const Entity& entity) const {
  const auto* canvas = entity.GetComponent<WorldCanvas>();
  if (!canvas || !canvas->enabled() || !projector_ || !(canvas->size.y > 0)) return std::nullopt;
  const glm::vec3 at = entity.transform().position();
  const auto centre = projector_(at);
  const auto top = projector_(at + glm::vec3(0, canvas->size.y, 0));
  if (!centre || !top) return std::nullopt;
  // Pixels per metre at the canvas's distance, from two points one canvas height apart. For a
  // canvas 3 by 2 m whose points lie 100 pixels apart this is 50, and the rectangle is 150 by 100.
  // The check on size.y above keeps the divisor from being zero.
  const float per_metre = glm::length(glm::vec2(*top) - glm::vec2(*centre)) / canvas->size.y;
  const glm::vec2 half = canvas->size * per_metre / 2.0f;
  return ScreenRect{glm::vec2(*centre) - half, glm::vec2(*centre) + half};
}

void CanvasBuilder::Visit(Engine& engine, Entity& entity, glm::vec2 screen, CanvasDrawList& world,
                          CanvasDrawList& list, const ScreenRect* placed) const {
  // Returning here leaves out the children as well, so the whole branch disappears.
  if (!entity.activeInHierarchy() || entity.destroyRequested()) return;
  std::optional<ScreenRect> own;
  // Looked up only outside a world canvas: one nested in another is drawn in the outer one's
  // rectangle.
  if (!placed && entity.GetComponent<WorldCanvas>()) {
    own = WorldRect(entity);
    if (!own) return;  // out of view, switched off, or no camera
    // Points into this call's own variable, which lives until the children below have been
    // visited.
    placed = &*own;
  }
  PaintObject(engine, entity, screen, placed ? world : list, placed);
  for (std::size_t i = 0; i < entity.childCount(); ++i)
    Visit(engine, *entity.child(i), screen, world, list, placed);
}

void CanvasBuilder::PaintObject(Engine& engine, Entity& entity, glm::vec2 screen,
                                CanvasDrawList& list, const ScreenRect* placed) const {
  const auto* image = entity.GetComponent<Image>();
  const auto* control = entity.GetComponent<Control>();
  const auto* label = entity.GetComponent<Label>();
  const auto* rate = entity.GetComponent<FrameRateLabel>();
  const std::vector<UiArc*> arcs = entity.GetComponents<UiArc>();
  const bool painted = std::any_of(painters_.begin(), painters_.end(), [&](const auto& p) {
    return entity.GetComponent(*p.first) != nullptr;
  });
  // Leaves before the layout is asked for a rectangle, which objects that draw nothing do not
  // need.
  if (!image && !control && !label && !rate && arcs.empty() && !painted) return;

  const ScreenRect rect = placed ? *placed : layout_.RectOf(entity, screen);
  const float scale = layout_.Scale(screen);
  // Marks where this object's items begin, for setting their owner at the end.
  const std::size_t first = list.items.size();
  // A disabled control counts as none: its image is drawn untinted, and without an image it gets
  // no panel.
  const Control* shown = control && control->enabled() ? control : nullptr;
  if (image && image->enabled()) {
    const float fill = image->fillAmount();
    // The quad and its uv are cut alike, so the picture is cropped, not squeezed: at 0.25 a 200
    // pixel wide image shows its left quarter, 50 pixels wide.
    const ScreenRect cut{rect.min, {rect.min.x + rect.size().x * fill, rect.max.y}};
    if (fill > 0)
      list.Quad(cut, ControlTint(shown, image->color), image->activeSprite(), {0, 0, fill, 1});
  } else if (shown) {
    if (const auto* toggle = dynamic_cast<const Toggle*>(shown)) {
      PaintToggle(*toggle, rect, scale, list);
    } else if (const auto* slider = dynamic_cast<const Slider*>(shown)) {
      PaintSlider(*slider, rect, list);
    } else if (dynamic_cast<const Button*>(shown)) {
      list.Quad(rect, ControlTint(shown, kPanel));
      list.Outline(rect, std::max(1.0f, 2 * scale), ControlTint(shown, kPanelEdge));
    }
  }
  for (const UiArc* arc : arcs)
    if (arc->enabled()) PaintArc(*arc, rect, scale, list);
  if (rate && rate->enabled()) {
    std::vector<TextRun> runs;
    runs.emplace_back().text = FrameRateMeter::Of(engine).Readout();
    list.Text(rect, std::move(runs), NaturalTextSize(rect, scale), glm::vec4(1));
  }
  for (Label* l : entity.GetComponents<Label>()) {
    if (!l->enabled() || l->text.empty()) continue;
    const bool rich = dynamic_cast<RichText*>(l) != nullptr;
    std::vector<TextRun> runs;
    if (rich) {
      runs = ParseRichText(l->text);
    } else {
      runs.emplace_back().text = l->text;
    }
    if (runs.empty()) continue;
    if (dynamic_cast<Text3D*>(l)) {
      if (!projector_) continue;
      const auto at = projector_(entity.transform().position());
      if (!at) continue;
      const float size = kFloatingTextSize * scale;
      // An estimate for when there are no metrics: 0.6 of the size per byte of the text, markup
      // included. Ten bytes at size 48 give a box 288 wide and 57.6 high.
      glm::vec2 half(size * 0.6f * static_cast<float>(l->text.size()) / 2, size * 0.6f);
      if (metrics_) {
        // As wide as it comes out: a floating text has no rectangle to fit.
        const int pixels = static_cast<int>(std::lround(size));
        float width = 0;
        // The runs are measured side by side as one line, and before they are moved into the item
        // below.
        for (const TextRun& r : runs)
          width +=
              metrics_->Measure(r.text, RunPixels(r, static_cast<float>(pixels)), r.bold, r.italic)
                  .size.x;
        half.x = width / 2;
        // The reference holds only until the next item is appended, as the vector may then move
        // its items.
        CanvasItem& item = list.Text({glm::vec2(*at) - half, glm::vec2(*at) + half},
                                     std::move(runs), static_cast<float>(pixels), glm::vec4(1));
        PlaceText(item, *metrics_);
        continue;
      }
      list.Text({glm::vec2(*at) - half, glm::vec2(*at) + half}, std::move(runs), size,
                glm::vec4(1));
      continue;
    }
    const Text* text = dynamic_cast<const Text*>(l);
    const RichText* rich_text = dynamic_cast<const RichText*>(l);
    // The flag is read from whichever of the two types the label is; a label of neither kind does
    // not wrap.
    list.Text(rect, std::move(runs), NaturalTextSize(rect, scale), glm::vec4(1)).wrap =
        (text && text->wrap) || (rich_text && rich_text->wrap);
  }
  // Painters are the outer loop, so their order wins over that of the components, and a component
  // matching two added types is painted twice. Only alive() is checked here, so a painter is
  // called for disabled components too.
  for (const auto& [type, painter] : painters_)
    for (const auto& c : entity.components())
      if (c->alive() && c->GetClass().IsA(*type)) {
        Frame frame{list, rect, scale};
        painter(*c, frame);
      }
  // Covers the painters' items as well, since they append to the same list. Children are painted
  // after this call and mark their own.
  for (std::size_t i = first; i < list.items.size(); ++i) list.items[i].owner = &entity;
}

}  // namespace sl

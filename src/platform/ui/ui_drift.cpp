/*
 * Finds an object a place clear of its drifting siblings when it is enabled, then raises it every
 * frame. OnEnable hands the UiRect to Settle, which compares anchor boxes column by column and
 * ignores offsets. Settle and Update both shift the two anchors by the same amount, so the size
 * holds.
 */
#include "platform/ui/ui_drift.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "platform/core/engine.h"
#include "platform/core/entity.h"
#include "platform/ui/ui_rect.h"

namespace sl {
namespace {

struct Box {
  glm::vec2 min, max;
};

Box AnchorsOf(const UiRect& rect) {
  return {rect.anchorMin, rect.anchorMax};
}

// The shared area of two boxes; boxes that merely touch give 0 and do not block each other.
float Covered(const Box& a, const Box& b) {
  const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
  if (hi.x <= lo.x || hi.y <= lo.y) return 0;
  return (hi.x - lo.x) * (hi.y - lo.y);
}

}  // namespace

SL_DEFINE_COMPONENT(UiDrift, Behaviour) {
  b.Field("riseSpeed", &UiDrift::riseSpeed);
  b.Field("gap", &UiDrift::gap).AtLeast(0);
  b.Field("columns", &UiDrift::columns).AtLeast(0);
}

// With columns = 2 this gives 0, 1, -1, 2, -2; Settle relies on the order to break ties.
std::vector<int> UiDrift::Columns() const {
  std::vector<int> out{0};
  for (int step = 1; step <= columns; ++step) {
    out.push_back(step);
    out.push_back(-step);
  }
  return out;
}

void UiDrift::OnEnable() {
  if (UiRect* rect = entity().GetComponent<UiRect>()) Settle(*rect);
}

void UiDrift::Settle(UiRect& rect) {
  std::vector<Box> others;
  if (Entity* parent = entity().parent())
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
      Entity& sibling = *parent->child(i);
      if (&sibling == &entity() || !sibling.activeInHierarchy() || sibling.destroyRequested())
        continue;
      const auto* drift = sibling.GetComponent<UiDrift>();
      const auto* placed = sibling.GetComponent<UiRect>();
      if (drift && drift->enabled() && placed) others.push_back(AnchorsOf(*placed));
    }
  const Box own = AnchorsOf(rect);
  const glm::vec2 size = own.max - own.min;
  const glm::vec2 step = size * (1 + gap);
  glm::vec2 best = own.min;
  bool found = false;
  for (const int column : Columns()) {
    // Up the column from where it was put, over each one in the way.
    glm::vec2 at(own.min.x + column * step.x, own.min.y);
    // A box once cleared lies below and cannot block again, so one raise per sibling is enough.
    // With height 0.1, gap 0.1 and a blocking top at 0.6, the next try is at 0.61.
    for (std::size_t tries = 0; tries <= others.size(); ++tries) {
      const Box here{at, at + size};
      const Box* in_way = nullptr;
      for (const Box& other : others)
        if (Covered(here, other) > 0 && (!in_way || other.max.y > in_way->max.y)) in_way = &other;
      if (!in_way) break;
      at.y = in_way->max.y + size.y * gap;
    }
    // The lowest place; of places as low, the column tried first.
    if (!found || at.y < best.y - 1e-6f) {
      // The 1e-6 slack keeps rounding noise from handing a tie to a later column.
      best = at;
      found = true;
    }
  }
  const glm::vec2 by = best - own.min;
  rect.anchorMin += by;
  rect.anchorMax += by;
}

void UiDrift::Update() {
  UiRect* rect = entity().GetComponent<UiRect>();
  if (!rect) return;
  const float rise = riseSpeed * static_cast<float>(Engine::Get().time().deltaTime);
  rect->anchorMin.y += rise;
  rect->anchorMax.y += rise;
}

}  // namespace sl

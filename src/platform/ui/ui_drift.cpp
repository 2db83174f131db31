#include "platform/ui/ui_drift.h"

#include <algorithm>
#include <limits>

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
  b.Field("rows", &UiDrift::rows).AtLeast(1);
}

std::vector<glm::ivec2> UiDrift::Places() const {
  std::vector<glm::ivec2> places;
  for (int row = 0; row < std::max(rows, 1); ++row) {
    places.emplace_back(0, row);
    for (int step = 1; step <= columns; ++step) {
      places.emplace_back(step, row);
      places.emplace_back(-step, row);
    }
  }
  return places;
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
  const glm::vec2 step = (own.max - own.min) * (1 + gap);
  glm::ivec2 best{0, 0};
  float least = std::numeric_limits<float>::max();
  for (const glm::ivec2 place : Places()) {
    const glm::vec2 by = glm::vec2(place) * step;
    const Box moved{own.min + by, own.max + by};
    float covered = 0;
    for (const Box& other : others) covered += Covered(moved, other);
    if (covered < least) {
      least = covered;
      best = place;
    }
    if (covered == 0) break;
  }
  const glm::vec2 by = glm::vec2(best) * step;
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

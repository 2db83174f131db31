#pragma once
// A short-lived UI object (a damage number) that rises and keeps clear of
// its kind, so that a burst of them never prints one over another.
//
// When it is enabled it takes the first place, in this order, in which its
// rectangle covers no other enabled UiDrift's under the same parent: where
// it was put, then sideways by whole steps (one to the right, one to the
// left, two to the right, ... up to `columns` each way), then the same a row
// higher, up to `rows` rows; with every place taken, the one that covers the
// others least. A step is the object's own size and `gap` of it more. Each
// frame it then rises by `riseSpeed`. All of its kind rise alike, so what
// was apart stays apart.
//
// It works on its UiRect's anchors, sized by them (its offsets are moved with
// them and should be the same for all of its kind): places apart on one screen
// are apart on every screen. Without a UiRect it does nothing.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class UiRect;

class UiDrift : public Behaviour {
  SL_COMPONENT(UiDrift, Behaviour)
  float riseSpeed = 0.03f;  // shares of the parent's height a second
  float gap = 0.1f;         // share of its size between neighbours
  int columns = 3;          // steps each way
  int rows = 2;             // rows, its own first

  void OnEnable() override;
  void Update() override;

  // The places tried, in order, as steps of the object's size (x sideways, y up).
  std::vector<glm::ivec2> Places() const;

 private:
  void Settle(UiRect& rect);
};

}  // namespace sl

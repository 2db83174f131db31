#pragma once
// A short-lived UI object (a damage number) that rises and keeps clear of
// its kind, so that a burst of them never prints one over another.
//
// When it is enabled it takes a place in which its rectangle covers no other
// enabled UiDrift's under the same parent. It looks in the column where it
// was put and in the columns beside it by whole steps (one to the right, one
// to the left, two to the right, ... up to `columns` each way): in each, the
// lowest place from where it was put up, just above what is in the way with
// a gap. Of these it takes the lowest, and of places as low the column looked
// at first: a burst spreads sideways first, then a row up. A step is the
// object's own width and `gap` of it more; the gap above what is in the way
// is `gap` of its height. Each frame it then rises by `riseSpeed`: all of its
// kind rise alike, so what was apart stays apart.
//
// It works on its UiRect's anchors, sized by them (its offsets are moved with
// them and should be the same for all of its kind): places apart on one screen
// are apart on every screen. Without a UiRect it does nothing.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl {

class UiRect;

class UiDrift : public Behaviour {
  SL_COMPONENT(UiDrift, Behaviour)
  float riseSpeed = 0.03f;  // shares of the parent's height a second
  float gap = 0.1f;         // share of its size between neighbours
  int columns = 3;          // steps each way

  void OnEnable() override;
  void Update() override;

  // The columns tried, in order, as steps of the object's width.
  std::vector<int> Columns() const;

 private:
  void Settle(UiRect& rect);
};

}  // namespace sl

/*
 * Measures entity trees and draws object counts from a fixed allowance.
 */
#include "platform/core/object_budget.h"

#include <algorithm>

#include "platform/core/entity.h"
#include "platform/core/json_place.h"

namespace sl {

TreeSize MeasureTree(const Entity& root) {
  TreeSize size{1, 1};
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    const TreeSize child = MeasureTree(*root.child(i));
    size.objects += child.objects;
    size.depth = std::max(size.depth, child.depth + 1);
  }
  return size;
}

void ObjectBudget::Take(std::size_t count, const JsonPlace& place) {
  // Checked before subtracting: left_ is unsigned, so taking 5 from 3 would wrap to a huge
  // allowance.
  if (count > left_) place.Fail(rule_);
  left_ -= count;
}

}  // namespace sl

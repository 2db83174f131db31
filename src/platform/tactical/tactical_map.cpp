/*
 * Keeps two lists of plain pointers in the order added; adding an object already listed changes
 * nothing, and neither does removing one that is not listed.
 */
#include "platform/tactical/tactical_map.h"

#include <algorithm>

namespace sl {

void TacticalMap::Add(CoverPoint& point) {
  if (std::find(cover_.begin(), cover_.end(), &point) == cover_.end()) cover_.push_back(&point);
}

void TacticalMap::Remove(CoverPoint& point) {
  std::erase(cover_, &point);
}

void TacticalMap::Add(PatrolRoute& route) {
  if (std::find(routes_.begin(), routes_.end(), &route) == routes_.end()) routes_.push_back(&route);
}

void TacticalMap::Remove(PatrolRoute& route) {
  std::erase(routes_, &route);
}

}  // namespace sl

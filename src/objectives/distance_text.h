#pragma once
// Distances shown on the HUD: whole metres, a value exactly halfway between two
// whole numbers going to the even one, then " m".

#include <string>

namespace game {

std::string MetresText(double distance);

}  // namespace game

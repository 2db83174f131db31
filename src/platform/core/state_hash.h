#pragma once
// A fingerprint of the whole game state, so that a run can be checked to
// repeat: the same scenes, seed and frame time give the same fingerprint
// frame after frame, and any difference in what the game holds shows.
//
// It covers the open scene's name and the time scale, then every object of
// the open scene and then of the objects kept across loads, depth first in
// scene order: its name, tag, layer, active flag and local transform, and for
// each component its class, its enabled flag (behaviours) and its registered
// field values, base class fields first. References count by what they name
// (an object's path, a component's object path and class, an asset's kind and
// name), never by address. The clocks are left out: a frame that changes
// nothing leaves the fingerprint as it was.
//
// 64-bit FNV-1a over a fixed little-endian encoding; reals by their bits,
// with -0 as 0 and every NaN alike.

#include <cstdint>
#include <string>

namespace sl {

class Engine;

class StateHash {
 public:
  static std::uint64_t Of(Engine& engine);
  // 16 lower-case hexadecimal digits.
  static std::string ToText(std::uint64_t hash);
};

}  // namespace sl

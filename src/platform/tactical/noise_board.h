#pragma once
// The sounds agents can hear: gunshots and explosions reported during a
// frame, kept for a second of game time so that every listener, whatever its
// place in the frame, hears each one once. Made on first use (Engine::Module),
// gone with its Engine.
//
// A noise carries where it was made, how far it carries, and the point worth
// a look: for the player's shot the player, for an agent's shot what it fired at.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>

#include <glm/vec3.hpp>

#include "platform/core/engine.h"
#include "platform/core/entity.h"
#include "platform/core/ref.h"

namespace sl {

struct Noise {
  std::uint64_t serial = 0;  // rises by one per noise, from 1
  double time = 0;           // game time it was made
  glm::vec3 origin{0.0f};
  float radius = 0;  // m it carries
  glm::vec3 interest{0.0f};
  Ref<Entity> source;  // who made it, to let agents ignore their own
};

class NoiseBoard : public EngineModule {
 public:
  static constexpr double kKeepSeconds = 1;
  static constexpr float kGunshotRadius = 40;    // m
  static constexpr float kExplosionRadius = 60;  // m

  static NoiseBoard& Of(Engine& engine) { return engine.Module<NoiseBoard>(); }
  static NoiseBoard& Current() { return Of(Engine::Get()); }

  void Emit(glm::vec3 origin, float radius, glm::vec3 interest, Entity* source = nullptr);
  void Emit(glm::vec3 origin, float radius) { Emit(origin, radius, origin); }

  // The serial of the latest noise; 0 before the first.
  std::uint64_t lastSerial() const { return next_serial_ - 1; }
  // Calls `hear` for each kept noise with a serial above `after`, oldest first.
  // Serials are consecutive, so the first one wanted is found by subtraction.
  // Walked with an iterator: indexing a deque costs a division a step.
  template <class F>
  void ForEachSince(std::uint64_t after, F&& hear) const {
    if (noises_.empty()) return;
    const std::uint64_t first = noises_.front().serial;
    auto it = noises_.begin();
    if (after >= first)
      it += static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(after - first + 1, noises_.size()));
    for (; it != noises_.end(); ++it) hear(*it);
  }
  std::size_t kept() const { return noises_.size(); }

 private:
  std::deque<Noise> noises_;
  std::uint64_t next_serial_ = 1;
};

}  // namespace sl

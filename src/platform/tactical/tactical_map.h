#pragma once
// The places agents use that the scene provides: cover points and patrol
// routes in play (enabled, on objects active in the hierarchy), in the order
// they came into play. Agents look here instead of searching the scene, so a
// cover search costs the cover points, not the scene's objects. Made on first
// use (Engine::Module), gone with its Engine.

#include <vector>

#include "platform/core/engine.h"

namespace sl {

class CoverPoint;
class PatrolRoute;

class TacticalMap : public EngineModule {
 public:
  static TacticalMap& Of(Engine& engine) { return engine.Module<TacticalMap>(); }
  static TacticalMap& Current() { return Of(Engine::Get()); }

  const std::vector<CoverPoint*>& coverPoints() const { return cover_; }
  const std::vector<PatrolRoute*>& routes() const { return routes_; }

  void Add(CoverPoint& point);
  void Remove(CoverPoint& point);
  void Add(PatrolRoute& route);
  void Remove(PatrolRoute& route);

 private:
  std::vector<CoverPoint*> cover_;
  std::vector<PatrolRoute*> routes_;
};

}  // namespace sl

#pragma once
// Turns the HUD arrow towards the current waypoint and shows the distance to
// the mission's destination.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/ui/text.h"

namespace game {

class NavigationManager : public sl::Behaviour {
  SL_COMPONENT(NavigationManager, sl::Behaviour)
  static inline sl::Ref<NavigationManager> instance;

  sl::Ref<sl::Entity> arrow;  // only its local rotation is written
  sl::Ref<sl::Entity> playerTransform;
  std::vector<sl::Ref<sl::Entity>> targets;  // waypoints in passing order
  int passTargerts = 0;                      // waypoints passed: index of the current one
  sl::Ref<sl::Text> disText;
  std::vector<sl::Ref<sl::Entity>> destinationPoint;
  int distPoint = 0;

  void Start() override;
  void Update() override;
};

}  // namespace game

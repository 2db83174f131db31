#include "objectives/navigation_manager.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "objectives/distance_text.h"
#include "platform/core/entity.h"

namespace game {

SL_DEFINE_COMPONENT(NavigationManager, sl::Behaviour) {
  b.Field("arrow", &NavigationManager::arrow);
  b.Field("playerTransform", &NavigationManager::playerTransform);
  b.Field("targets", &NavigationManager::targets);
  b.Field("passTargerts", &NavigationManager::passTargerts);
  b.Field("disText", &NavigationManager::disText);
  b.Field("destinationPoint", &NavigationManager::destinationPoint);
  b.Field("distPoint", &NavigationManager::distPoint);
}

void NavigationManager::Start() {
  instance = sl::Ref<NavigationManager>(this);
}

void NavigationManager::Update() {
  const sl::Transform& player = playerTransform->transform();
  // Waypoints passed out of order are removed while the index moves on, so the
  // current one may be gone: the arrow then keeps its last heading.
  if (sl::Entity* waypoint = targets.at(static_cast<std::size_t>(passTargerts)).get()) {
    const glm::vec3 local = player.InverseTransformPoint(waypoint->transform().position());
    // Degrees: 0 straight ahead, positive to the right.
    const float heading = std::atan2(local.x, local.z) * 57.29578f;
    arrow->transform().SetLocalEulerAngles(glm::vec3(0, 180, heading + 180));
  }

  const glm::vec3 destination =
      destinationPoint.at(static_cast<std::size_t>(distPoint))->transform().position();
  disText->text = MetresText(glm::distance(destination, player.position()));
}

}  // namespace game

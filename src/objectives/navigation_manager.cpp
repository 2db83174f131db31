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

void NavigationManager::Start() { instance = sl::Ref<NavigationManager>(this); }

void NavigationManager::Update() {
  const sl::Transform& player = playerTransform->transform();
  const glm::vec3 waypoint =
      targets.at(static_cast<std::size_t>(passTargerts))->transform().position();
  const glm::vec3 local = player.InverseTransformPoint(waypoint);
  // Degrees: 0 straight ahead, positive to the right.
  const float heading = std::atan2(local.x, local.z) * 57.29578f;
  arrow->transform().SetLocalEulerAngles(glm::vec3(0, 180, heading + 180));

  const glm::vec3 destination =
      destinationPoint.at(static_cast<std::size_t>(distPoint))->transform().position();
  disText->text = MetresText(glm::distance(destination, player.position()));
}

}  // namespace game

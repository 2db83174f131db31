#include "objectives/navigation_manager.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "objectives/distance_text.h"
#include "platform/core/entity.h"

namespace game {

namespace {

// Both indices are read every frame, unchecked, and the destination is
// measured to; a waypoint may be gone (it is once passed).
std::string IndexOutOfLists(const NavigationManager& m) {
  auto outside = [](int index, const char* name, std::size_t size, const char* list) {
    if (index >= 0 && static_cast<std::size_t>(index) < size) return std::string();
    return std::string(name) + " " + std::to_string(index) + " is not an index of " + list + " (" +
           std::to_string(size) + (size == 1 ? " entry)" : " entries)");
  };
  if (std::string why = outside(m.passTargerts, "passTargerts", m.targets.size(), "targets");
      !why.empty())
    return why;
  if (std::string why =
          outside(m.distPoint, "distPoint", m.destinationPoint.size(), "destinationPoint");
      !why.empty())
    return why;
  if (!m.destinationPoint[static_cast<std::size_t>(m.distPoint)])
    return "destinationPoint[" + std::to_string(m.distPoint) +
           "], the destination (distPoint), is null";
  return {};
}

}  // namespace

SL_DEFINE_COMPONENT(NavigationManager, sl::Behaviour) {
  b.Field("arrow", &NavigationManager::arrow).Required();
  b.Field("playerTransform", &NavigationManager::playerTransform).Required();
  b.Field("targets", &NavigationManager::targets).Required();
  b.Field("passTargerts", &NavigationManager::passTargerts);
  b.Field("disText", &NavigationManager::disText).Required();
  b.Field("destinationPoint", &NavigationManager::destinationPoint).Required();
  b.Field("distPoint", &NavigationManager::distPoint);
  b.SceneRule(&IndexOutOfLists);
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

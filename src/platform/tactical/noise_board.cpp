#include "platform/tactical/noise_board.h"

namespace sl {

void NoiseBoard::Emit(glm::vec3 origin, float radius, glm::vec3 interest, Entity* source) {
  const double now = Engine::Get().time().time;
  // Old noises go when new ones come, so a quiet level keeps nothing alive.
  while (!noises_.empty() && noises_.front().time < now - kKeepSeconds) noises_.pop_front();
  Noise n;
  n.serial = next_serial_++;
  n.time = now;
  n.origin = origin;
  n.radius = radius;
  n.interest = interest;
  n.source = source;
  noises_.push_back(std::move(n));
}

}  // namespace sl

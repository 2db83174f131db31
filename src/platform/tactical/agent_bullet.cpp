/*
 * Moves the bullet one step per update after casting a ray over that same stretch with
 * AgentGun::Strike, so a fast bullet cannot jump a thin collider between frames.
 */
#include "platform/tactical/agent_bullet.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/tactical/agent_gun.h"

namespace sl {

SL_DEFINE_COMPONENT(AgentBullet, Behaviour) {
  b.Field("speed", &AgentBullet::speed);
  b.Field("damage", &AgentBullet::damage);
  b.Field("maxDistance", &AgentBullet::maxDistance);
  b.Field("shooter", &AgentBullet::shooter);
}

void AgentBullet::Update() {
  if (stopped_) return;
  // The last step is cut to what is left: at 120 m/s a 0.02 s frame covers 2.4 m, but only 1 m
  // once 79 of 80 are flown.
  const float step = std::min(speed * static_cast<float>(Engine::Get().time().deltaTime),
                              maxDistance - travelled_);
  if (step <= 0) return;  // time stands still
  const glm::vec3 from = transform().position();
  const glm::vec3 direction = transform().forward();
  if (auto hit = AgentGun::Strike(from, direction, step, damage, shooter.get())) {
    transform().SetPosition(hit->point);
    stopped_ = true;
    Engine::Get().Destroy(entity());
    return;
  }
  transform().SetPosition(from + direction * step);
  travelled_ += step;
  if (travelled_ >= maxDistance) {
    stopped_ = true;
    Engine::Get().Destroy(entity());
  }
}

}  // namespace sl

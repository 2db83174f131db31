/*
 * Answers an agent's questions about what it sees and hears. Sight is worked out afresh on each
 * call, from the range and cone test to a single line cast. Hearing keeps a mark, the serial of
 * the last noise dealt with, which Start sets and each Listen moves forward.
 */
#include "platform/tactical/agent_perception.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/tactical/noise_board.h"

namespace sl {
namespace {

bool IsUnder(const Entity* e, const Entity& root) {
  for (; e; e = e->parent())
    if (e == &root) return true;
  return false;
}

}  // namespace

SL_DEFINE_COMPONENT(AgentPerception, Behaviour) {
  b.Field("sightRange", &AgentPerception::sightRange);
  b.Field("fieldOfView", &AgentPerception::fieldOfView);
  b.Field("eyes", &AgentPerception::eyes);
  b.Field("eyeHeight", &AgentPerception::eyeHeight);
  b.Field("targetHeight", &AgentPerception::targetHeight);
  b.Field("sightLayers", &AgentPerception::sightLayers);
  b.Field("hearingRange", &AgentPerception::hearingRange);
}

void AgentPerception::Start() {
  // Noises made before the agent was about are not news to it.
  if (!listening_) {
    // Listen may come before Start, so whichever runs first sets the mark and the flag stops the
    // other from skipping noises not yet heard.
    heard_up_to_ = NoiseBoard::Current().lastSerial();
    listening_ = true;
  }
}

glm::vec3 AgentPerception::EyePosition() const {
  if (eyes) return eyes->transform().position();
  return transform().position() + glm::vec3(0, eyeHeight, 0);
}

glm::vec3 AgentPerception::AimPointOf(const Entity& target) const {
  return target.transform().position() + glm::vec3(0, targetHeight, 0);
}

bool AgentPerception::InViewCone(glm::vec3 point) const {
  const glm::vec3 to = point - EyePosition();
  const float d = glm::length(to);
  if (d > sightRange) return false;
  if (d < 1e-4f || fieldOfView >= 360) return true;
  // A field of 120 gives a half angle of 60 degrees, so the dot product must reach 0.5. The return
  // above has already dealt with a point at the eyes, which has no direction to divide out.
  const float half = glm::radians(fieldOfView * 0.5f);
  return glm::dot(to / d, transform().forward()) >= std::cos(half);
}

bool AgentPerception::CanSee(const Entity& target) const {
  const glm::vec3 aim = AimPointOf(target);
  if (!InViewCone(aim)) return false;
  const auto hit = Physics::Linecast(EyePosition(), aim, sightLayers);
  return !hit || IsUnder(&hit->collider->entity(), target);
}

std::optional<glm::vec3> AgentPerception::Listen() {
  NoiseBoard& board = NoiseBoard::Current();
  if (!listening_) Start();
  std::optional<glm::vec3> heard;
  if (board.lastSerial() == heard_up_to_) return heard;
  const glm::vec3 here = transform().position();
  // The board drops old noises only when a new one arrives, so stale ones can still be on it and
  // are skipped by age.
  const double oldest = Engine::Get().time().time - NoiseBoard::kKeepSeconds;
  const Entity& self = entity();
  float nearest = 0;
  board.ForEachSince(heard_up_to_, [&](const Noise& n) {
    if (n.time < oldest) return;
    // Reach before source: the noise's own fields are at hand, while the
    // source's hierarchy lies with whoever made it, mostly out of earshot
    // and out of cache, and every listener walks every noise of the level.
    const float d = glm::distance(n.origin, here);
    // Both reaches must cover the distance: at 45 m a noise of radius 40 is missed even with a
    // hearing range of 50.
    if (d > n.radius || d > hearingRange) return;
    if (n.source && IsUnder(n.source.get(), self)) return;
    // The strict comparison keeps the older of two equally near noises.
    if (!heard || d < nearest) {
      heard = n.interest;
      nearest = d;
    }
  });
  // Noises out of reach are passed for good too; walking closer later does not bring them back.
  heard_up_to_ = board.lastSerial();
  return heard;
}

}  // namespace sl

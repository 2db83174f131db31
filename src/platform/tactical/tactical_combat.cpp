/*
 * Advances an agent's fight by one step per call, keeping all of its state in the AgentAI. Step
 * gets a claimed point from FindCover, walks the agent there, then alternates hiding and peeking.
 * Shelters, a ray test, serves both the search and the later checks that the point still covers
 * the agent; when one fails, the point is given up and the search starts over.
 */
#include "platform/tactical/tactical_combat.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/tactical/agent_ai.h"
#include "platform/tactical/agent_perception.h"
#include "platform/tactical/cover_point.h"
#include "platform/tactical/tactical_map.h"

namespace sl {
namespace {

float Flat(glm::vec3 a, glm::vec3 b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// The root counts as under itself. A null on either side gives false, so without a target object
// no hit is taken for the target.
bool IsUnder(const Entity* e, const Entity* root) {
  for (; e && root; e = e->parent())
    if (e == root) return true;
  return false;
}

}  // namespace

bool TacticalCombat::Shelters(const AgentAI& ai, const CoverPoint& point, glm::vec3 threat) {
  const float height = ai.perception() ? ai.perception()->targetHeight : 1.4f;
  const glm::vec3 from = point.crouchPoint();
  const glm::vec3 line = threat + glm::vec3(0, height, 0) - from;
  const float length = glm::length(line);
  if (length < 1e-4f) return false;
  for (const RaycastHit& hit : Physics::RaycastAll(from, line, length)) {
    const Entity* e = &hit.collider->entity();
    // The agent's own colliders are passed over and the first other hit decides: a wall shelters,
    // the target's own body does not.
    if (IsUnder(e, &ai.entity())) continue;
    return !IsUnder(e, ai.targetObject());
  }
  return false;
}

CoverPoint* TacticalCombat::FindCover(AgentAI& ai, glm::vec3 threat) {
  const glm::vec3 here = ai.transform().position();
  std::vector<std::pair<float, CoverPoint*>> ranked;
  for (CoverPoint* c : TacticalMap::Current().coverPoints()) {
    // Reach first: most of a level's points are out of it, and a point's
    // holder is another agent, whose data is seldom in cache.
    const glm::vec3 at = c->position();
    const float d = Flat(here, at);
    if (d > ai.coverSearchRadius || Flat(at, threat) < kMinThreatDistance) continue;
    if (!c->isActiveAndEnabled() || !c->FreeFor(ai) || c == ai.left_cover_.get()) continue;
    glm::vec3 to_threat = threat - at;
    to_threat.y = 0;
    const float l = glm::length(to_threat);
    // With a unit facing this runs from 1 to -1, so a point 5 m away ranks as 5 when it faces the
    // threat, 8 when side-on and 11 when turned away.
    const float facing = l > 1e-4f ? glm::dot(c->facing(), to_threat / l) : 1.0f;
    ranked.emplace_back(d + (1 - facing) * kFacingWeight, c);
  }
  std::sort(ranked.begin(), ranked.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // Only the best six are tried, so the result can be null although a lower-ranked point would do.
  // Claim runs after the ray test, so a point that fails the test is not claimed.
  const int tests = std::min<int>(kMaxCoverTests, static_cast<int>(ranked.size()));
  for (int i = 0; i < tests; ++i)
    if (Shelters(ai, *ranked[i].second, threat) && ranked[i].second->Claim(ai))
      return ranked[i].second;
  return nullptr;
}

void TacticalCombat::Step(AgentAI& ai, double now) {
  const glm::vec3 threat = ai.threat_;
  if (!ai.cover_ && now >= ai.next_cover_search_) {
    // Set before the search, so a search that finds nothing also waits out the cooldown.
    ai.next_cover_search_ = now + kSearchCooldown;
    if (CoverPoint* c = FindCover(ai, threat)) {
      ai.cover_ = c;
      ai.cover_phase_ = AgentAI::CoverPhase::kMoving;
    }
  }
  CoverPoint* cover = ai.cover_.get();
  if (!cover) {
    // No cover to be had: fight from where it stands, closing in while it
    // cannot see the target.
    ai.cover_phase_ = AgentAI::CoverPhase::kNone;
    if (ai.sees_)
      ai.Halt();
    else
      ai.MoveTo(threat, true, now);
    ai.fire_ = ai.sees_;
    return;
  }
  if (ai.cover_phase_ == AgentAI::CoverPhase::kMoving) {
    ai.MoveTo(cover->position(), true, now);
    ai.fire_ = ai.sees_;  // on the way, when it can
    // On arrival the code runs on into the holding part below, so the agent halts and crouches in
    // the same step.
    if (!ai.Near(cover->position())) return;
    ai.cover_phase_ = AgentAI::CoverPhase::kHiding;
    ai.phase_until_ = now + ai.hideTime;
    ai.next_flank_check_ = now + ai.flankCheckInterval;
  }
  ai.Halt();
  if (now >= ai.next_flank_check_) {
    ai.next_flank_check_ = now + ai.flankCheckInterval;
    if (!Shelters(ai, *cover, threat)) {
      // Flanked: this point is no good against the threat where it is now.
      ai.left_cover_ = cover;
      ai.LeaveCover();
      ++ai.flanked_;
      // Cancels any cooldown left, so the next step searches at once; left_cover_ keeps that
      // search from picking this point again.
      ai.next_cover_search_ = now;
      ai.fire_ = ai.sees_;
      return;
    }
  }
  if (now >= ai.phase_until_) {
    const bool hiding = ai.cover_phase_ == AgentAI::CoverPhase::kHiding;
    ai.cover_phase_ = hiding ? AgentAI::CoverPhase::kPeeking : AgentAI::CoverPhase::kHiding;
    // Counted from now, not from the old deadline, so a long frame flips the phase once and does
    // not skip through several.
    ai.phase_until_ = now + (hiding ? ai.peekTime : ai.hideTime);
  }
  ai.crouch_ = ai.cover_phase_ == AgentAI::CoverPhase::kHiding;
  ai.fire_ = ai.cover_phase_ == AgentAI::CoverPhase::kPeeking && ai.sees_;
}

}  // namespace sl

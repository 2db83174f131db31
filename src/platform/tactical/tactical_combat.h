#pragma once
// The tactical agent's fight, one frame at a time (see AgentAI): cover from
// the threat, hiding and peeking there, and a new cover point when flanked.

#include <glm/vec3.hpp>

namespace sl {

class AgentAI;
class CoverPoint;

class TacticalCombat {
 public:
  // Cover points nearer the threat than this (m) are too close to hide at.
  static constexpr float kMinThreatDistance = 3;
  // A cover point facing away from the threat ranks as if this much (m)
  // further off; one facing it squarely, as it stands.
  static constexpr float kFacingWeight = 3;
  // Sight-line tests per cover search, on the best-ranked points.
  static constexpr int kMaxCoverTests = 6;
  // s between cover searches that found nothing.
  static constexpr double kSearchCooldown = 1;

  static void Step(AgentAI& ai, double now);
  // The best free cover point near `ai` that shelters it from `threat`; null
  // when there is none. One line cast per point tested.
  static CoverPoint* FindCover(AgentAI& ai, glm::vec3 threat);
  // Whether the line from the threat (at the target's aim height) to the
  // point at crouch height meets something other than `ai` and its target.
  static bool Shelters(const AgentAI& ai, const CoverPoint& point, glm::vec3 threat);
};

}  // namespace sl

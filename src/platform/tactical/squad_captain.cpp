/*
 * Gives squad members their formation places and, while the captain's own AI is engaged, their
 * orders. Link writes the captain and offset into each follower, and FormationPoint later turns
 * that offset into a world position. Update watches for the fight to start and end: it issues
 * orders at the start and at each interval, and clears them once when the fight is over. A captain
 * that is not leading gives no orders.
 */
#include "platform/tactical/squad_captain.h"

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/navigation/navigation_system.h"
#include "platform/tactical/agent_ai.h"

namespace sl {

SL_DEFINE_COMPONENT(SquadCaptain, Behaviour) {
  b.Field("squadMembers", &SquadCaptain::squadMembers);
  b.Field("formationSpacing", &SquadCaptain::formationSpacing);
  b.Field("flankDistance", &SquadCaptain::flankDistance);
  b.Field("orderInterval", &SquadCaptain::orderInterval);
}

void SquadCaptain::Awake() {
  ai_ = entity().GetComponent<AgentAI>();
  Link();
}

void SquadCaptain::SetMembers(std::vector<Ref<SquadFollower>> members) {
  squadMembers = std::move(members);
  Link();
}

void SquadCaptain::Link() {
  // A wedge: pairs of places, each pair a step further back and wider.
  for (std::size_t i = 0; i < squadMembers.size(); ++i) {
    SquadFollower* m = squadMembers[i].get();
    if (!m) continue;
    m->captain_ = this;
    // With a spacing of 2.5, members 0 and 1 stand 2.5 m back and 2.5 m to the left and right;
    // member 3 is in row 2 at (5, 0, -5).
    const float row = static_cast<float>(i / 2 + 1);
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    m->formationOffset = glm::vec3(side * row * formationSpacing, 0, -row * formationSpacing);
  }
}

bool SquadCaptain::leading() const {
  return isActiveAndEnabled() && ai_ && !ai_->dead();
}

glm::vec3 SquadCaptain::FormationPoint(const SquadFollower& member) const {
  return transform().TransformPoint(member.formationOffset);
}

void SquadCaptain::Update() {
  if (!leading()) return;
  if (!ai_->engaged()) {
    if (fighting_)
      for (auto& m : squadMembers)
        if (m) m->Clear();
    fighting_ = false;
    return;
  }
  const double now = Engine::Get().time().time;
  // A new fight does not wait for the timer left over from the last one.
  if (!fighting_ || now >= next_orders_) {
    fighting_ = true;
    next_orders_ = now + orderInterval;
    GiveOrders(ai_->threatPosition());
  }
}

void SquadCaptain::GiveOrders(glm::vec3 threat) {
  ++rounds_;
  glm::vec3 ahead = threat - transform().position();
  ahead.y = 0;
  const float l = glm::length(ahead);
  // A threat directly above or below gives no horizontal direction, so the captain's forward axis
  // is used.
  ahead = l > 1e-4f ? ahead / l : transform().forward();
  // A quarter turn on the ground: ahead (0, 0, 1) gives beside (1, 0, 0).
  const glm::vec3 beside(ahead.z, 0, -ahead.x);
  NavigationSystem& nav = NavigationSystem::Current();
  int flankers = 0;
  for (std::size_t i = 0; i < squadMembers.size(); ++i) {
    SquadFollower* m = squadMembers[i].get();
    // Skipped members still use up their index, so a death does not switch the others between
    // flanking and suppressing.
    if (!m || !m->ai() || m->ai()->dead()) continue;
    m->ai()->Alert(threat);
    if (i % 2 == 1) {
      m->Give(SquadOrder::kSuppress, threat);
      continue;
    }
    // Sides alternate over the flankers actually sent: if member 0 is dead, member 2 takes the
    // first side.
    const float side = flankers++ % 2 == 0 ? 1.0f : -1.0f;
    glm::vec3 point = threat + beside * (side * flankDistance);
    // With no mesh point near, the unsnapped point is used as it is.
    if (auto p = nav.NearestPoint(point)) point = p->position;
    m->Give(SquadOrder::kFlank, point);
  }
}

}  // namespace sl

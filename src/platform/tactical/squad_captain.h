#pragma once
// Leads a squad (the squad module): outside a fight its members keep a wedge
// formation behind it; once it is in a fight it tells them where the threat
// is and, every orderInterval seconds, sends them round: members 0, 2, 4, ...
// flank (to points flankDistance beside the threat, alternating sides),
// members 1, 3, 5, ... suppress. When the captain dies its members fight on
// alone.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/tactical/squad_follower.h"

namespace sl {

class AgentAI;

class SquadCaptain : public Behaviour {
  SL_COMPONENT(SquadCaptain, Behaviour)
  std::vector<Ref<SquadFollower>> squadMembers;
  float formationSpacing = 2.5f;  // m between places of the wedge [Limits: > 0]
  float flankDistance = 8;        // m beside the threat [Limits: >= 0]
  float orderInterval = 3;        // s between rounds of orders [Limits: > 0]

  void Awake() override;
  void Update() override;

  // Takes these members (formation places in list order).
  void SetMembers(std::vector<Ref<SquadFollower>> members);
  // Alive and on an AI base that is alive.
  bool leading() const;
  AgentAI* ai() const { return ai_.get(); }
  // The place of `member` in the formation, in the world.
  glm::vec3 FormationPoint(const SquadFollower& member) const;
  int ordersGiven() const { return rounds_; }

 private:
  void Link();
  void GiveOrders(glm::vec3 threat);

  Ref<AgentAI> ai_;
  bool fighting_ = false;
  double next_orders_ = 0;
  int rounds_ = 0;
};

}  // namespace sl

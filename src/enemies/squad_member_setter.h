#pragma once
// Puts a squad together from the scene: on creation, hands its members to
// the captain, which then leads them and gives them flank and suppress orders.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/tactical/squad_captain.h"
#include "platform/tactical/squad_follower.h"

namespace game {

class SquadMemberSetter : public sl::Behaviour {
  SL_COMPONENT(SquadMemberSetter, sl::Behaviour)
  sl::Ref<sl::SquadCaptain> captain;
  std::vector<sl::Ref<sl::SquadFollower>> squadMembers;

  void Awake() override;
};

}  // namespace game

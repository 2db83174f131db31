/*
 * Registers the two scene fields and passes the list on in Awake; without a captain nothing
 * happens.
 */
#include "enemies/squad_member_setter.h"

namespace game {

SL_DEFINE_COMPONENT(SquadMemberSetter, sl::Behaviour) {
  b.Field("captain", &SquadMemberSetter::captain);
  b.Field("squadMembers", &SquadMemberSetter::squadMembers);
}

void SquadMemberSetter::Awake() {
  if (captain) captain->SetMembers(squadMembers);
}

}  // namespace game

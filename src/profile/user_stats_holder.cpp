#include "profile/user_stats_holder.h"

#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(UserStatsHolder, sl::Behaviour) {
  b.Field("selectedWeaponOneName", &UserStatsHolder::selectedWeaponOneName);
  b.Field("selectedWeaponTwoName", &UserStatsHolder::selectedWeaponTwoName);
  b.Field("selectedEnvID", &UserStatsHolder::selectedEnvID);
  b.Field("selectedLevelID", &UserStatsHolder::selectedLevelID);
}

void UserStatsHolder::Awake() {
  if (!Instance) {
    sl::Engine::Get().KeepAcrossLoads(entity());
    Instance = sl::Ref<UserStatsHolder>(this);
    return;
  }
  // A holder from an earlier scene is alive: it and its values stay.
  sl::Engine::Get().DestroyNow(entity());
}

}  // namespace game

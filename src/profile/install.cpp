/*
 * Registers the profile's component classes, after the core, store and UI libraries.
 */
#include "profile/install.h"

#include "platform/core/install.h"
#include "platform/store/install.h"
#include "platform/ui/install.h"
#include "profile/gameplay_statistic.h"
#include "profile/update_cash.h"
#include "profile/user_stats_holder.h"

namespace game::profile {

using sl::Installer;

void Install(Installer& in) {
  // When Begin refuses the name, this call installs neither the dependencies nor the classes.
  if (!in.Begin("game_profile")) return;
  sl::core::Install(in);
  sl::store::Install(in);
  sl::ui::Install(in);
  in.Class<GameplayStatistic>();
  in.Class<UpdateCash>();
  in.Class<UserStatsHolder>();
}

}  // namespace game::profile

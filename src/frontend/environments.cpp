/*
 * Maps an environment id to its scene name and to its progress key through two separate switches,
 * so a new environment needs a case in both.
 */
#include "frontend/environments.h"

#include "profile/profile_keys.h"

namespace game::environments {

const char* SceneOf(int envID) {
  switch (envID) {
    case kNone:
      return "MainMenu";
    case kPool:
      return "1_scifi1";
    case kTurren:
      return "2_scifi2";
    case kForest:
      return "3_scifi3";
    default:
      return nullptr;
  }
}

const char* ProgressKeyOf(int envID) {
  switch (envID) {
    case kPool:
      return keys::kPoolEnvProgress;
    case kTurren:
      return keys::kTurrenEnvProgress;
    case kForest:
      return keys::kForestEnvProgress;
    // kNone ends here too: it has a scene but no progress.
    default:
      return nullptr;
  }
}

}  // namespace game::environments

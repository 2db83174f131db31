// The characters, each in its own source: soldier.cpp, robo_boss.cpp,
// walking_boss.cpp.

#include "assets.h"

namespace art {

Model MakeSoldier();
Model MakeRoboBoss();
Model MakeWalkingBoss();

std::vector<ModelAsset> Characters() {
  return {{"soldier", MakeSoldier}, {"robo_boss", MakeRoboBoss}, {"walking_boss", MakeWalkingBoss}};
}

}  // namespace art

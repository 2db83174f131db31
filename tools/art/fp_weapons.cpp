#include "assets.h"
namespace art {
std::vector<ModelAsset> FirstPersonWeapons() { return {}; }
}  // namespace art

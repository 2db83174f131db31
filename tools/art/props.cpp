#include "assets.h"
namespace art {
std::vector<ModelAsset> Props() { return {}; }
}  // namespace art

#include "assets.h"
namespace art {
std::vector<ModelAsset> Characters() { return {}; }
}  // namespace art

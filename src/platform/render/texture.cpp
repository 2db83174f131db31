/*
 * Registers the Texture asset kind during static initialisation.
 */
#include "platform/render/texture.h"

namespace sl {
namespace {
[[maybe_unused]] const bool kTextureKind = PixelImage::RegisterKind<Texture>();
}  // namespace
}  // namespace sl

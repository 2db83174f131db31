/*
 * Registers the Sprite asset kind during static initialisation.
 */
#include "platform/render/sprite.h"

namespace sl {
namespace {
[[maybe_unused]] const bool kSpriteKind = PixelImage::RegisterKind<Sprite>();
}  // namespace
}  // namespace sl

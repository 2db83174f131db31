/*
 * Defines the WorldCanvas component and exposes its size as a field.
 */
#include "platform/ui/world_canvas.h"

namespace sl {

SL_DEFINE_COMPONENT(WorldCanvas, Behaviour) {
  b.Field("size", &WorldCanvas::size);
}

}  // namespace sl

#include "platform/fps/surface_type.h"

namespace sl {
SL_DEFINE_COMPONENT(SurfaceType, Behaviour) {
  b.Field("surface", &SurfaceType::surface);
}
}  // namespace sl

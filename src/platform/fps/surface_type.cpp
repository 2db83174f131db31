/*
 * Finds the surface name for a hit object by looking up through its parents for a marker.
 */
#include "platform/fps/surface_type.h"

#include "platform/core/entity.h"

namespace sl {

SL_DEFINE_COMPONENT(SurfaceType, Behaviour) {
  b.Field("surface", &SurfaceType::surface);
}

std::string SurfaceType::Of(const Entity& hit) {
  const SurfaceType* marked = hit.GetComponentInParent<SurfaceType>();
  return marked ? marked->surface : std::string();
}

}  // namespace sl

/*
 * Registers the component's three data fields under the names given here.
 */
#include "platform/render/surface_looks.h"

namespace sl {

SL_DEFINE_COMPONENT(SurfaceLooks, Component) {
  b.Field("surface", &SurfaceLooks::surface);
  b.Field("textures", &SurfaceLooks::textures);
  b.Field("meshes", &SurfaceLooks::meshes);
}

}  // namespace sl

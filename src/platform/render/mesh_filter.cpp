/*
 * Registers the mesh reference as a field named "mesh".
 */
#include "platform/render/mesh_filter.h"

namespace sl {

SL_DEFINE_COMPONENT(MeshFilter, Component) {
  b.Field("mesh", &MeshFilter::mesh);
}

}  // namespace sl

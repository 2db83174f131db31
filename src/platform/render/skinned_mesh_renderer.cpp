/*
 * Registers the mesh field and a scene rule that answers with a reason when the mesh is a shape.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include <string>

namespace sl {

namespace {

std::string MeshIsAShape(const SkinnedMeshRenderer& r) {
  // A null mesh gets no reason here; Required covers it.
  if (!r.mesh || r.mesh->isModel()) return {};
  return "its mesh \"" + r.mesh->name() + "\" is a " +
         std::string(Mesh::ShapeName(r.mesh->shape())) + "; a skinned mesh renderer draws a model";
}

}  // namespace

SL_DEFINE_COMPONENT(SkinnedMeshRenderer, Renderer) {
  b.Field("mesh", &SkinnedMeshRenderer::mesh).Required();
  b.SceneRule(&MeshIsAShape);
}

}  // namespace sl

#pragma once
// Gives its object a mesh for the Renderer on the same object to draw. An
// object with a Renderer and no MeshFilter (or one without a mesh) draws
// nothing.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/render/mesh.h"

namespace sl {

class MeshFilter : public Component {
  SL_COMPONENT(MeshFilter, Component)
  Mesh* mesh = nullptr;
};

}  // namespace sl

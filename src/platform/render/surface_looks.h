#pragma once
// What a surface that says nothing of what it is made of (no SurfaceType of
// the first-person framework) is taken for by the effects of a round that
// strikes it, from what it wears: on an effect template (an impact's), the
// textures and meshes that look like `surface`. A struck object wearing one
// (its renderer's, or the first renderer under it: its first material's
// main texture, else its mesh) is that surface (EffectPool::GuessSurface).
// Data only: on an object in play it does nothing.

#include <string>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace sl {

class SurfaceLooks : public Component {
  SL_COMPONENT(SurfaceLooks, Component)
  std::string surface;
  std::vector<Texture*> textures;
  std::vector<Mesh*> meshes;
};

}  // namespace sl

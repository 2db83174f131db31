#pragma once
// A renderer whose mesh bends with a skeleton: `mesh` names a model
// (Mesh "model") with a skin, and `materials` dress its parts as a Renderer's
// do (material n draws part n; a part past the list draws with the model's
// own material n). The window build draws it skinned, posed by the Animator
// on its own object or, without one there, on its nearest ancestor
// (platform/animation/model_pose.h): that animator's current clip at its
// state's time, crossfading from the previous state's over the transition's
// duration. Without an animator it stands in its rest pose. Headless it is
// data, and nothing is sampled or skinned.

#include "platform/core/class_builder.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace sl {

class SkinnedMeshRenderer : public Renderer {
  SL_COMPONENT(SkinnedMeshRenderer, Renderer)
  // Required, and a model (not a shape): the scene rule says so.
  Mesh* mesh = nullptr;
};

}  // namespace sl

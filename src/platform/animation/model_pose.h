#pragma once
// A model's pose: each node's placement relative to its parent, sampled from
// the model's clips (model_file.h), blended between two clips for a
// crossfade, and turned into what drawing needs: each node's matrix in the
// model's space and the skin's joint matrices. The window build poses a
// skinned model this way each frame from the animator that drives it; the
// content check and the tests ask where a node (the "Muzzle") is at a clip
// time. Headless nothing is sampled.

#include <optional>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/model_file.h"

namespace sl {

class Animator;
class Entity;
struct AnimatorPlayback;

struct NodePose {
  glm::vec3 translation{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};
};

class ModelPose {
 public:
  // The rest pose. The model outlives the pose.
  explicit ModelPose(const ModelData& model);

  const ModelData& model() const { return *model_; }
  const std::vector<NodePose>& locals() const { return locals_; }

  // Every node at rest.
  void Rest();
  // The rest pose, with each node the clip moves at the clip's value at
  // `time` seconds: looped into the clip's duration when `loop`, else held at
  // its first and last keys.
  void Sample(const ModelClip& clip, double time, bool loop);
  // Moves this pose towards `other` (of the same model) by `weight`: 0 keeps
  // this one, 1 takes the other's.
  void Blend(const ModelPose& other, float weight);

  // Each node's matrix in the model's space, by node index (`out` is resized).
  void ModelMatrices(std::vector<glm::mat4>& out) const;
  // The skin's joint matrices for those node matrices (a joint's model-space
  // matrix times its inverse bind matrix), one a joint; empty without a skin.
  void JointMatrices(const std::vector<glm::mat4>& model_matrices,
                     std::vector<glm::mat4>& out) const;

 private:
  const ModelData* model_;
  std::vector<NodePose> locals_;
};

// Poses `pose` as an animator's playback says: its current state's clip at
// the state's time, blended from the previous state's clip by the fade's
// progress. A state whose clip the model lacks gives the rest pose. `scratch`
// holds the previous clip's pose (of the same model).
void PoseFromPlayback(const AnimatorPlayback& playback, ModelPose& pose, ModelPose& scratch);

// The animator that drives a skinned model on `object`: one on the object
// itself, else on its nearest ancestor; null when there is none.
Animator* DrivingAnimator(const Entity& object);

// Where node `name` stands in the model's space with `clip` at `time` (the
// rest pose without a clip); nothing when the model has no such node.
std::optional<glm::vec3> NodePositionAt(const ModelData& model, std::string_view name,
                                        const ModelClip* clip, double time, bool loop);

}  // namespace sl

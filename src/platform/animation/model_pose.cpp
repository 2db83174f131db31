/*
 * Computes node placements from a model's clips and turns them into matrices. A pose starts at
 * rest, Sample overwrites what a clip's channels move, Blend mixes in a second pose, and
 * ModelMatrices then JointMatrices produce the results. PoseFromPlayback runs the sampling and
 * blending for an animator's current and previous states, using two poses of the same model.
 */
#include "platform/animation/model_pose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/animator.h"
#include "platform/core/entity.h"

namespace sl {

namespace {

// Applied right to left: scale, then rotation, then translation.
glm::mat4 Matrix(const NodePose& p) {
  return glm::translate(glm::mat4(1), p.translation) * glm::mat4_cast(p.rotation) *
         glm::scale(glm::mat4(1), p.scale);
}

// Channel values hold x, y, z, w, while glm's quaternion constructor takes w first.
glm::quat AsQuat(const glm::vec4& v) {
  return {v.w, v.x, v.y, v.z};
}

// The clip time `time` comes to: within [0, duration].
double ClipTime(double time, double duration, bool loop) {
  // Written so that a NaN duration also gives 0, and fmod never divides by 0.
  if (!(duration > 0)) return 0;
  if (loop) {
    // fmod keeps the sign of `time`: with a duration of 2, a time of 5 gives 1, and -0.5 stays
    // -0.5 until the duration is added, giving 1.5.
    double t = std::fmod(time, duration);
    if (t < 0) t += duration;
    return t;
  }
  return std::clamp(time, 0.0, duration);
}

}  // namespace

ModelPose::ModelPose(const ModelData& model) : model_(&model) {
  Rest();
}

void ModelPose::Rest() {
  locals_.resize(model_->nodes.size());
  for (std::size_t i = 0; i < locals_.size(); ++i) {
    const ModelNode& n = model_->nodes[i];
    locals_[i] = {n.translation, n.rotation, n.scale};
  }
}

void ModelPose::Sample(const ModelClip& clip, double time, bool loop) {
  // Without this, nodes the clip does not move would keep their values from an earlier sample.
  Rest();
  const auto t = static_cast<float>(ClipTime(time, clip.duration, loop));
  for (const ModelChannel& ch : clip.channels) {
    if (ch.node < 0 || static_cast<std::size_t>(ch.node) >= locals_.size() || ch.times.empty())
      continue;
    // The first key after t; before the first key and after the last the
    // end keys hold.
    const auto after = std::upper_bound(ch.times.begin(), ch.times.end(), t);
    // With keys at 0, 1 and 2 and t = 1 this is 2, so key 1 is the earlier key and f is 0.
    const auto k1 = static_cast<std::size_t>(after - ch.times.begin());
    glm::vec4 a, b;
    float f = 0;
    if (k1 == 0) {
      a = b = ch.values.front();
    } else if (k1 == ch.times.size()) {
      a = b = ch.values.back();
    } else {
      const std::size_t k0 = k1 - 1;
      a = ch.values[k0];
      b = ch.values[k1];
      const float span = ch.times[k1] - ch.times[k0];
      // A step channel holds the earlier key. Otherwise keys at 1 and 3 with t = 1.5 give 0.25; a
      // span of 0 must not be divided by.
      f = ch.step || !(span > 0) ? 0.0f : (t - ch.times[k0]) / span;
    }
    NodePose& p = locals_[static_cast<std::size_t>(ch.node)];
    switch (ch.path) {
      case ModelChannelPath::kTranslation:
        p.translation = glm::mix(glm::vec3(a), glm::vec3(b), f);
        break;
      case ModelChannelPath::kScale:
        p.scale = glm::mix(glm::vec3(a), glm::vec3(b), f);
        break;
      case ModelChannelPath::kRotation:
        p.rotation = glm::normalize(glm::slerp(AsQuat(a), AsQuat(b), f));
        break;
    }
  }
}

void ModelPose::Blend(const ModelPose& other, float weight) {
  const float w = std::clamp(weight, 0.0f, 1.0f);
  const std::size_t n = std::min(locals_.size(), other.locals_.size());
  for (std::size_t i = 0; i < n; ++i) {
    NodePose& a = locals_[i];
    const NodePose& b = other.locals_[i];
    a.translation = glm::mix(a.translation, b.translation, w);
    a.scale = glm::mix(a.scale, b.scale, w);
    a.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, w));
  }
}

void ModelPose::ModelMatrices(std::vector<glm::mat4>& out) const {
  out.resize(locals_.size());
  // Relies on `order` listing a parent before its children, because out[parent] is read here.
  for (int n : model_->order) {
    const auto i = static_cast<std::size_t>(n);
    const int parent = model_->nodes[i].parent;
    out[i] = parent < 0 ? Matrix(locals_[i])
                        : out[static_cast<std::size_t>(parent)] * Matrix(locals_[i]);
  }
}

void ModelPose::JointMatrices(const std::vector<glm::mat4>& model_matrices,
                              std::vector<glm::mat4>& out) const {
  // Cleared first, so a model without a skin does not leave old matrices in `out`.
  out.clear();
  if (!model_->skin) return;
  const ModelSkin& skin = *model_->skin;
  out.resize(skin.joints.size());
  for (std::size_t j = 0; j < skin.joints.size(); ++j)
    out[j] = model_matrices[static_cast<std::size_t>(skin.joints[j])] * skin.inverseBind[j];
}

void PoseFromPlayback(const AnimatorPlayback& playback, ModelPose& pose, ModelPose& scratch) {
  const ModelData& model = pose.model();
  const ModelClip* clip = playback.state ? model.FindClip(playback.state->clip) : nullptr;
  if (clip)
    pose.Sample(*clip, playback.time, playback.state->loop);
  else
    pose.Rest();
  // No previous state, or a finished fade: the current clip's pose stands alone.
  if (!playback.previous || playback.fade >= 1) return;
  const ModelClip* before = model.FindClip(playback.previous->clip);
  if (before)
    scratch.Sample(*before, playback.previousTime, playback.previous->loop);
  else
    scratch.Rest();
  // The previous clip's weight falls from 1 to 0 as the fade goes on.
  scratch.Blend(pose, playback.fade);
  // The blend was built in `scratch`, so swapping hands it to the caller; `scratch` is left with
  // the current clip's unblended pose.
  std::swap(pose, scratch);
}

Animator* DrivingAnimator(const Entity& object) {
  for (const Entity* e = &object; e; e = e->parent())
    if (Animator* a = e->GetComponent<Animator>()) return a;
  return nullptr;
}

std::optional<glm::vec3> NodePositionAt(const ModelData& model, std::string_view name,
                                        const ModelClip* clip, double time, bool loop) {
  const int node = model.FindNode(name);
  if (node < 0) return std::nullopt;
  // Already at rest, which is the answer when `clip` is null.
  ModelPose pose(model);
  if (clip) pose.Sample(*clip, time, loop);
  std::vector<glm::mat4> matrices;
  pose.ModelMatrices(matrices);
  // Column 3 of the matrix is its translation, the node's origin in model space.
  return glm::vec3(matrices[static_cast<std::size_t>(node)][3]);
}

}  // namespace sl

#pragma once
// Skeletons, poses and clips in game axes.
//
// Every joint's rest rotation is the identity: a joint is a point of the bind
// pose (where the mesh is modelled), and a pose turns and shifts joints from
// there. So a part modelled in place is skinned as it is modelled, and the
// inverse bind matrices are plain translations.

#include <functional>
#include <string>
#include <vector>

#include "mesh.h"

namespace art {

struct Joint {
  std::string name;
  int parent = -1;
  vec3 bind{0};  // position in the model at bind, metres
};

class Skeleton {
 public:
  // A joint at `at` in the bind pose, under `parent` (empty: a root).
  int Add(const std::string& name, const std::string& parent, vec3 at);
  // The joint's index; throws when there is none of that name.
  int operator[](const std::string& name) const;
  bool Has(const std::string& name) const;
  const std::vector<Joint>& joints() const { return joints_; }
  std::size_t size() const { return joints_.size(); }
  // Rest translation from the parent's origin.
  vec3 Rest(int j) const;

 private:
  std::vector<Joint> joints_;
};

struct JointPose {
  quat r{1, 0, 0, 0};
  vec3 t{0};  // local translation, starts at the rest
  vec3 s{1};
};

struct Pose {
  const Skeleton* skeleton;
  std::vector<JointPose> local;

  explicit Pose(const Skeleton& s);
  JointPose& operator[](const std::string& name) { return local[size_t((*skeleton)[name])]; }
  // Turns a joint by Euler degrees after what it has (the parent's frame).
  Pose& Turn(const std::string& name, vec3 degrees);
  // Shifts a joint from where it is, in its parent's frame.
  Pose& Shift(const std::string& name, vec3 by);
  std::vector<mat4> World() const;
  mat4 World(int joint) const;
  mat4 World(const std::string& joint) const { return World((*skeleton)[joint]); }
};

// Two-bone reach: turns `upper` and `lower` (and sets `end`'s rotation) so
// that `end`'s joint stands at the target's position with the target's
// rotation. The middle joint bends towards `pole` (a point in the model);
// `bend` is the side the lower bone leans to from the upper in the bind pose
// (say forward for an elbow, back for a knee), which fixes the twist. Throws
// if the target is out of reach by more than `slack` metres.
void Reach(Pose& pose, const std::string& upper, const std::string& lower, const std::string& end,
           const mat4& target, vec3 pole, vec3 bend, float slack = 0.03f);

// Where the middle joint of a two-bone chain from `root` to `end` (bones a
// and b long) stands when it bends towards `pole`.
vec3 MiddleJoint(vec3 root, vec3 end, float a, float b, vec3 pole);

// A clip: a pose as a function of time, sampled at 30 keys a second, the
// last key at exactly `length`.
struct Clip {
  std::string name;
  float length = 1;
  std::function<void(float t, Pose& pose)> pose;
};

// Key times of a clip: k / 30 up to the length, then the length itself.
std::vector<float> KeyTimes(float length);

// Smooth keys: values at times, eased in and out between them (each key is
// a stop), held before the first and after the last.
template <typename T>
struct Keys {
  std::vector<std::pair<float, T>> k;
  Keys(std::initializer_list<std::pair<float, T>> keys) : k(keys) {}
  T operator()(float t) const {
    if (t <= k.front().first) return k.front().second;
    for (std::size_t i = 1; i < k.size(); ++i)
      if (t <= k[i].first) {
        const float span = k[i].first - k[i - 1].first;
        float x = span > 0 ? (t - k[i - 1].first) / span : 1;
        x = x * x * (3 - 2 * x);
        return k[i - 1].second + (k[i].second - k[i - 1].second) * x;
      }
    return k.back().second;
  }
};

// Periodic helpers for loops: phase p in [0, 1) over the clip.
float Wave(float p, float cycles = 1, float offset = 0);  // sin(2 pi (p * cycles + offset))

// Skin weight blending at a joint: vertices bound rigidly to `child` or
// `parent`, within `reach` of the joint's bind position, and within `radius`
// along the axis (child direction positive), are shared between the two:
// smoothly from all-parent at -radius to all-child at +radius. Faces across
// the bone (end caps) stay rigid.
void BlendAtJoint(Mesh& mesh, const Skeleton& s, const std::string& child,
                  const std::string& parent, vec3 axis, float radius, float reach);

}  // namespace art

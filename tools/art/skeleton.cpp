/*
 * Keeps joints in a list where a parent always comes before its children, and poses them with
 * local transforms that are multiplied down the list into model space. A pose starts at the
 * skeleton's rest, turns and shifts build on it, and the two-bone solver reads the result and
 * overwrites three rotations. So a limb's ancestors have to be posed before the solver runs, or
 * its end leaves the target again.
 */
#include "skeleton.h"

#include <cmath>
#include <stdexcept>

namespace art {

int Skeleton::Add(const std::string& name, const std::string& parent, vec3 at) {
  if (Has(name)) throw std::runtime_error("joint " + name + " twice");
  Joint j;
  j.name = name;
  // The parent is looked up before the push, so it must already exist and its index is lower than
  // the new joint's.
  j.parent = parent.empty() ? -1 : (*this)[parent];
  j.bind = at;
  joints_.push_back(j);
  return static_cast<int>(joints_.size() - 1);
}

int Skeleton::operator[](const std::string& name) const {
  for (std::size_t i = 0; i < joints_.size(); ++i)
    if (joints_[i].name == name) return static_cast<int>(i);
  throw std::runtime_error("no joint " + name);
}

bool Skeleton::Has(const std::string& name) const {
  for (const Joint& j : joints_)
    if (j.name == name) return true;
  return false;
}

vec3 Skeleton::Rest(int j) const {
  const Joint& x = joints_[static_cast<std::size_t>(j)];
  return x.parent < 0 ? x.bind : x.bind - joints_[static_cast<std::size_t>(x.parent)].bind;
}

Pose::Pose(const Skeleton& s) : skeleton(&s), local(s.size()) {
  // The pose keeps a pointer to the skeleton and one entry per joint present now, so the skeleton
  // must outlive it and already be complete.
  for (std::size_t i = 0; i < s.size(); ++i) local[i].t = s.Rest(static_cast<int>(i));
}

Pose& Pose::Turn(const std::string& name, vec3 degrees) {
  JointPose& j = (*this)[name];
  // Multiplying on the right turns about the joint's already turned axes, so the order of calls
  // matters.
  j.r = glm::normalize(j.r * Rotation(degrees));
  return *this;
}

Pose& Pose::Shift(const std::string& name, vec3 by) {
  (*this)[name].t += by;
  return *this;
}

namespace {
mat4 Local(const JointPose& j) {
  return glm::translate(mat4(1), j.t) * glm::mat4_cast(j.r) * glm::scale(mat4(1), j.s);
}
}  // namespace

std::vector<mat4> Pose::World() const {
  std::vector<mat4> w(local.size());
  for (std::size_t i = 0; i < local.size(); ++i) {
    const int p = skeleton->joints()[i].parent;
    w[i] = p < 0 ? Local(local[i]) : w[static_cast<std::size_t>(p)] * Local(local[i]);
  }
  return w;
}

mat4 Pose::World(int joint) const {
  mat4 m = Local(local[static_cast<std::size_t>(joint)]);
  for (int p = skeleton->joints()[static_cast<std::size_t>(joint)].parent; p >= 0;
       p = skeleton->joints()[static_cast<std::size_t>(p)].parent)
    m = Local(local[static_cast<std::size_t>(p)]) * m;
  return m;
}

namespace {
glm::mat3 Basis(vec3 d, vec3 u) {
  d = glm::normalize(d);
  u = glm::normalize(u - d * glm::dot(u, d));
  return glm::mat3(d, u, glm::cross(d, u));
}
}  // namespace

void Reach(Pose& pose, const std::string& upper, const std::string& lower, const std::string& end,
           const mat4& target, vec3 pole, vec3 bend, float slack) {
  const Skeleton& s = *pose.skeleton;
  const int iu = s[upper], il = s[lower], ie = s[end];
  const vec3 bu = s.joints()[size_t(iu)].bind, bl = s.joints()[size_t(il)].bind,
             be = s.joints()[size_t(ie)].bind;
  const float a = glm::length(bl - bu), b = glm::length(be - bl);
  const vec3 d0u = glm::normalize(bl - bu), d0l = glm::normalize(be - bl);
  vec3 u0 = glm::cross(d0u, d0l);
  // A limb that is straight at bind has no bending plane, so bend supplies it.
  if (glm::length(u0) < 1e-3f) u0 = glm::cross(d0u, bend);
  u0 = glm::normalize(u0);

  const int parent = s.joints()[size_t(iu)].parent;
  const mat4 pw = parent < 0 ? mat4(1) : pose.World(parent);
  const JointPose& ju = pose.local[size_t(iu)];
  const vec3 S = vec3(pw * vec4(ju.t, 1));
  const vec3 T = vec3(target[3]);
  vec3 to = T - S;
  float dist = glm::length(to);
  if (dist > a + b + slack)
    throw std::runtime_error(end + " cannot reach its target: " + std::to_string(dist) + " m of " +
                             std::to_string(a + b) + " m");
  const vec3 dir = to / dist;
  // Targets within the slack, or too close, are pulled to where a triangle still exists: bones of
  // 0.3 and 0.25 allow 0.0501 to 0.5499.
  dist = glm::clamp(dist, std::abs(a - b) + 1e-4f, a + b - 1e-4f);
  // Law of cosines at the upper joint: with a, b and dist all 0.3 the cosine is 0.5, so the middle
  // joint lies 0.15 along dir and 0.26 towards the pole.
  const float cosA = glm::clamp((a * a + dist * dist - b * b) / (2 * a * dist), -1.0f, 1.0f);
  const float sinA = std::sqrt(1 - cosA * cosA);
  vec3 p = pole - S;
  p = p - dir * glm::dot(p, dir);
  if (glm::length(p) < 1e-5f) p = glm::cross(dir, vec3(1, 0, 0));
  p = glm::normalize(p);
  const vec3 E = S + dir * a * cosA + p * a * sinA;
  const vec3 d1u = glm::normalize(E - S);
  const vec3 Tc = S + dir * dist;
  const vec3 d1l = glm::normalize(Tc - E);
  vec3 u1 = glm::cross(d1u, d1l);
  // When nearly straight, the lower bone leans away from the pole side, so -p gives the same axis
  // sign as the cross product above.
  if (glm::length(u1) < 1e-4f) u1 = glm::cross(d1u, -p);
  u1 = glm::normalize(u1);

  const glm::mat3 Ru = Basis(d1u, u1) * glm::transpose(Basis(d0u, u0));
  const glm::mat3 Rl = Basis(d1l, u1) * glm::transpose(Basis(d0l, u0));
  const glm::mat3 Pw = glm::mat3(pw);
  // Each rotation is made local by undoing its parent's, so lower must be a direct child of upper,
  // and end of lower.
  pose.local[size_t(iu)].r = glm::normalize(glm::quat_cast(glm::inverse(Pw) * Ru));
  pose.local[size_t(il)].r = glm::normalize(glm::quat_cast(glm::transpose(Ru) * Rl));
  pose.local[size_t(ie)].r = glm::normalize(glm::quat_cast(glm::transpose(Rl) * glm::mat3(target)));
}

// Solves the same triangle as Reach but without its range error or fallback side, so the pole must
// lie off the line from S to T.
vec3 MiddleJoint(vec3 S, vec3 T, float a, float b, vec3 pole) {
  const vec3 to = T - S;
  float dist = glm::length(to);
  const vec3 dir = to / dist;
  dist = glm::clamp(dist, std::abs(a - b) + 1e-4f, a + b - 1e-4f);
  const float cosA = glm::clamp((a * a + dist * dist - b * b) / (2 * a * dist), -1.0f, 1.0f);
  vec3 p = pole - S;
  p = glm::normalize(p - dir * glm::dot(p, dir));
  return S + dir * a * cosA + p * a * std::sqrt(1 - cosA * cosA);
}

std::vector<float> KeyTimes(float length) {
  std::vector<float> t;
  for (int k = 0;; ++k) {
    const float x = static_cast<float>(k) / 30.0f;
    // The margin drops a key that would fall on the end: at length 0.8, k = 24 is left out and
    // length takes its place, giving 25 keys.
    if (x >= length - 1e-4f) break;
    t.push_back(x);
  }
  t.push_back(length);
  return t;
}

float Wave(float p, float cycles, float offset) {
  return std::sin(2 * 3.14159265358979f * (p * cycles + offset));
}

void BlendAtJoint(Mesh& mesh, const Skeleton& s, const std::string& child,
                  const std::string& parent, vec3 axis, float radius, float reach) {
  const int c = s[child], p = s[parent];
  const vec3 o = s.joints()[size_t(c)].bind;
  axis = glm::normalize(axis);
  for (Vertex& v : mesh.v) {
    // Vertices already shared are skipped, so where the regions of two joints overlap the first
    // call wins.
    if (v.weights.x != 1.0f || (v.joints.x != c && v.joints.x != p)) continue;
    if (glm::length(v.p - o) > reach) continue;
    // End caps across the bone stay rigid: shared, a sharp bend would fold
    // them inside out.
    if (std::abs(glm::dot(v.n, axis)) > 0.9f) continue;
    const float t = glm::dot(v.p - o, axis) / radius;
    if (t <= -1 || t >= 1) continue;
    const float x = (t + 1) / 2;
    // Smoothstep: halfway from the joint to +radius, t = 0.5 gives x = 0.75 and a child weight of
    // about 0.84.
    const float wc = x * x * (3 - 2 * x);
    v.joints = glm::u16vec4(static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(p), 0, 0);
    v.weights = vec4(wc, 1 - wc, 0, 0);
  }
}

}  // namespace art

#include "body.h"

#include <algorithm>
#include <stdexcept>

namespace art {

mat4 At(vec3 p, vec3 degrees) { return Place(p, degrees); }

Mesh Side(const std::vector<vec2>& zy, float thickness) {
  return Extrude(zy, thickness).Turn(vec3(0, -90, 0));
}
Mesh AlongZ(Mesh m) { return m.Turn(vec3(90, 0, 0)); }
Mesh AlongX(Mesh m) { return m.Turn(vec3(0, 0, -90)); }

void Swing(Pose& p, const std::string& j, float forward) { p.Turn(j, vec3(-forward, 0, 0)); }
void Knee(Pose& p, const std::string& j, float bend) { p.Turn(j, vec3(bend, 0, 0)); }

void CheckMarker(const Model& m, const std::string& marker, const std::vector<std::string>& clips,
                 vec3 want, float tolerance) {
  for (const Clip& c : m.clips) {
    if (std::find(clips.begin(), clips.end(), c.name) == clips.end()) continue;
    for (float t : KeyTimes(c.length)) {
      const float off = glm::length(m.MarkerAt(marker, c, t) - want);
      if (off > tolerance)
        throw std::runtime_error(m.name + ": " + marker + " strays " + std::to_string(off) +
                                 " m from its fire point in " + c.name + " at " + std::to_string(t) +
                                 " s");
    }
  }
}

vec3 FistHole(bool right, float s) { return vec3(right ? -0.016f : 0.016f, 0, 0.066f) * s; }

Mesh Fist(bool right, float s) {
  Mesh m;
  // The back of the hand and the palm: a slab beside the grip.
  m.Append(BevelBox(vec3(0.030f, 0.084f, 0.085f), 0.008f).Move(vec3(0.016f, 0.0f, 0.045f)));
  // The four fingers, round the front of the grip and back along its far side.
  m.Append(BevelBox(vec3(0.062f, 0.080f, 0.026f), 0.008f).Move(vec3(-0.010f, -0.004f, 0.097f)));
  m.Append(BevelBox(vec3(0.020f, 0.076f, 0.050f), 0.007f).Move(vec3(-0.040f, -0.006f, 0.068f)));
  // The thumb over the top of the grip.
  m.Append(BevelBox(vec3(0.052f, 0.022f, 0.024f), 0.007f)
               .Turn(vec3(0, -20, 0))
               .Move(vec3(-0.012f, 0.050f, 0.052f)));
  // The cuff of the glove.
  m.Append(Cylinder(0.034f, 0.04f, 8).Scale(vec3(0.75f, 1.0f, 1.25f)).Turn(vec3(90, 0, 0)).Move(vec3(0.010f, 0, 0.004f)));
  if (!right) m.Scale(vec3(-1, 1, 1));
  m.Scale(vec3(s));
  m.ScaleUV(4);
  return m;
}

mat4 HandOnGrip(const mat4& grip, bool right, float s) {
  return grip * glm::translate(mat4(1), -FistHole(right, s));
}

}  // namespace art

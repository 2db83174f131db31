#pragma once
// Parts shared by the characters and the first-person arms: a gloved fist
// and the reach that puts a hand on a gun.

#include "model.h"

namespace art {

// A closed fist round a grip, modelled as a handshake: the wrist at the
// origin, the knuckles towards +z, the thumb up (+y), the palm facing -x for
// the right hand (+x for the left). The grip runs up through the hole at
// FistHole(right). Scale 1 is a gloved adult hand.
Mesh Fist(bool right, float scale = 1);
vec3 FistHole(bool right, float scale = 1);

// Where a hand joint has to be for its fist to close round a grip point of a
// gun: `grip` is the gun joint's world transform times the grip's place on
// the gun (its y along the grip's hole). Returns the hand joint's world
// transform.
mat4 HandOnGrip(const mat4& grip, bool right, float scale = 1);

// A rotation matrix from Euler degrees (as Rotation) with a place.
mat4 At(vec3 p, vec3 degrees = vec3(0));

// A side profile of points (z, y) cut out with thickness along x.
Mesh Side(const std::vector<vec2>& zy, float thickness);
// A y-axis shape (cylinder, cone, tube) laid along z.
Mesh AlongZ(Mesh m);
// A y-axis shape laid along x.
Mesh AlongX(Mesh m);

// Forward swing of a limb in degrees (a leg pointing down swings its foot
// forward with a negative turn about x); a knee's bend takes the shin back.
void Swing(Pose& p, const std::string& joint, float forward);
void Knee(Pose& p, const std::string& joint, float bend);
// Checks that a marker stays within `tolerance` of `want` through whole
// clips; throws with the clip, time and distance otherwise.
void CheckMarker(const Model& m, const std::string& marker, const std::vector<std::string>& clips,
                 vec3 want, float tolerance);

}  // namespace art

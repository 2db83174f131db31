#pragma once
// The first-person rig every weapon in hand shares: the view at the origin
// looking +z, two sleeved, gloved arms from below the view, the weapon in the
// right fist, the left fist on the weapon (or on the part it reloads). A
// weapon is described in its own frame (the right fist's grip at the origin,
// the bore along +z); the rig places it in the view at rest, builds the arms
// to reach it, and makes the clips from the weapon's family and numbers.

#include <string>
#include <vector>

#include "body.h"
#include "model.h"

namespace art {

enum class Family {
  kMagazine,  // a box or curved magazine out below and in again (rifles, MP5, sniper, HMG)
  kPistol,    // the magazine drops from the grip; the slide kicks and racks
  kPump,      // shells fed one by one into the tube; the pump racks
  kGatling,   // six barrels spin; the feed cover opens and the ammunition box changes
  kBreak,     // a break-action launcher: the barrel tips, the shell comes out and in
  kKnife,     // a stab
  kGrenade,   // a throw
};

struct FpJoint {
  std::string name, parent;  // parent: "Weapon" or another moving part
  vec3 at;                   // in the weapon's frame
};

struct FpWeapon {
  std::string name;
  Family family = Family::kMagazine;
  // Materials: sleeves and gloves are the rig's; the rest the weapon's.
  Material metal, furniture, detail;
  // The grip's place in the view at rest, and its turn (Euler degrees).
  vec3 rest_at{0.13f, -0.15f, 0.36f};
  vec3 rest_turn{0, -3, 0};
  // The right fist's frame in the weapon's frame (hole centre and turn).
  mat4 right_grip = At(vec3(0), vec3(15, 0, 0));
  // The left fist at rest: its frame relative to `left_anchor`'s place (the
  // anchor's joint point, in the weapon's axes).
  std::string left_anchor = "Weapon";
  mat4 left_grip = At(vec3(-0.012f, -0.012f, 0.3f), vec3(-90, 0, -30));
  // Moving parts, and the one the reload moves (the left fist takes it with
  // `left_on_part`, relative to that part's joint like left_grip).
  std::vector<FpJoint> joints;
  std::string part;
  mat4 left_on_part = At(vec3(0, -0.07f, 0), vec3(0));
  // Where the reloaded part goes when it is out, from its rest (weapon axes).
  vec3 part_out{0, -0.13f, 0.0f};
  vec3 muzzle{0, 0.08f, 0.6f};
  float fire = 0.1f;    // the fire clip's length
  float reload = 0;     // the reload clip's length (none when 0)
  float kick_back = 0.03f, kick_up = 3;
};

// Builds the model from the weapon's description and its parts (`build`
// adds them in the weapon's frame through Add).
class FpRig {
 public:
  explicit FpRig(FpWeapon w);
  // A part of the weapon, in the weapon's frame, on a joint of the weapon.
  void Add(const std::string& slot, Mesh m, const std::string& joint = "Weapon");
  // A part modelled round its moving joint's point (weapon axes).
  void AddOn(const std::string& slot, Mesh m, const std::string& joint);
  Model Finish();

 private:
  FpWeapon w_;
  Model m_;
  mat4 rest_;  // the weapon's frame in the view at rest
  glm::mat3 bind_left_{1}, bind_right_{1};  // the fists' turns in the bind pose
};

}  // namespace art

// The weapons in the player's hands, one description each: its parts in its
// own frame (the right fist's grip at the origin, the bore along +z,
// metres), its moving parts, where the left fist holds it, and its numbers
// from content/templates/LevelPlayer.json: fire = min(0.9 / fireRate, 0.4)
// (the knife has the framework's default rate, 10 a second), reload =
// reloadTime.

#include <algorithm>
#include <cmath>

#include "assets.h"
#include "fp_rig.h"

namespace art {

namespace {

// Builds the animated first-person models from plain numbers: a maker fills an FpWeapon, hands it
// to FpRig, hangs meshes on joints and returns what Finish makes. The rig keeps its own copy, so a
// setting changed after its constructor has no effect. Parts given to Add are in the weapon's
// frame, while those given to AddOn are modelled round their joint and moved to it. The family
// picks the motion, and the clips look joints up by name ("Bolt", "Slide", "Pump"), so those
// spellings matter. Materials go by their place in FpWeapon, since the rig renames the slots
// Metal, Furniture and Detail.
Material Mat(const char* name, vec4 c, float rough, float metal, const char* tex) {
  return {name, c, rough, metal, tex};
}
const Material kGunMetal = Mat("Metal", vec4(0.055f, 0.055f, 0.06f, 1), 0.4f, 0.85f, "metal_dark");
const Material kWood = Mat("Furniture", vec4(0.42f, 0.2f, 0.08f, 1), 0.6f, 0, "wood");
const Material kPolymer = Mat("Furniture", vec4(0.035f, 0.035f, 0.035f, 1), 0.7f, 0, "metal_dark");
const Material kBrass = Mat("Detail", vec4(0.75f, 0.5f, 0.18f, 1), 0.35f, 0.9f, "");

// Keeps the clip shorter than the gap between shots, with a ceiling for slow weapons. At 10 shots
// a second it is 0.09 s of a 0.1 s gap; at 1.5 the quotient is 0.6, so 0.4 is used. The rate has
// to be positive.
float FireLength(float rate) { return std::min(0.9f / rate, 0.4f); }

// A pistol grip raked back 15 degrees round the fist's hole.
Mesh Grip(float width = 0.03f, float top = 0.05f, float bottom = -0.065f) {
  // The outline is in (z, y) pairs and `width` is the thickness along x. The turn carries the top
  // forward and the bottom back, and matches the 15 degrees of FpWeapon's default right_grip, so a
  // change to one needs the same change to the other or the grip no longer runs along the fist's
  // hole.
  return Side({{-0.022f, top}, {0.02f, top}, {0.017f, bottom}, {-0.024f, bottom - 0.004f}}, width)
      .Turn(vec3(15, 0, 0));
}
// The cylinder is centred on the origin, so it is laid along z first and then moved to the middle
// of z0 and z1. Mind the order of the arguments: y comes before x, and a call that only wants more
// sides still has to pass x, as in "0.085f, 0, 10".
Mesh Rod(float r, float z0, float z1, float y, float x = 0, int seg = 8) {
  return AlongZ(Cylinder(r, z1 - z0, seg)).Move(vec3(x, y, (z0 + z1) / 2));
}
// `size` is the full extent and `at` the centre: 0.33 long at z 0.075 runs from -0.09 to 0.24. A
// side of 0.01 is narrower than two default bevels of 0.006, so thin pieces pass a smaller bevel.
Mesh Block(vec3 size, vec3 at, float bevel = 0.006f) { return BevelBox(size, bevel).Move(at); }

// ---- The assault rifle (AK-47): wood furniture, the curved magazine ----
Model AssaultRifle() {
  FpWeapon w;
  w.name = "fp_assault_rifle";
  w.metal = kGunMetal;
  w.furniture = kWood;
  w.detail = Mat("Detail", vec4(0.02f, 0.02f, 0.02f, 1), 0.5f, 0.5f, "metal_dark");
  // Joint places are in the weapon's frame. The magazine family moves a joint called "Bolt" only
  // if the skeleton has one, so a misspelt name gives a bolt that stays still without an error.
  w.joints = {{"Magazine", "Weapon", {0, 0.045f, 0.10f}}, {"Bolt", "Weapon", {0.032f, 0.085f, 0.14f}}};
  w.part = "Magazine";
  w.left_grip = At(vec3(-0.014f, -0.004f, 0.33f), vec3(-90, 0, -30));
  // Relative to the magazine's joint: the fist closes round (0, 0.045, 0.10) + (-0.01, -0.09,
  // 0.03) = (-0.01, -0.045, 0.13) in the weapon's frame, and follows the magazine from there while
  // the reload moves it.
  w.left_on_part = At(vec3(-0.01f, -0.09f, 0.03f), vec3(10, 0, 0));
  // The reload also scales this offset to carry the magazine out of view: at 0.43 of the clip it
  // is 3.5 times this plus (-0.08, 0, -0.04), which makes (-0.08, -0.42, 0.065).
  w.part_out = vec3(0.0f, -0.12f, 0.03f);
  // Matches the front end of the last barrel piece (z 0.66, y 0.085). The marker is a separate
  // number, so a longer or shorter barrel needs it changed too.
  w.muzzle = vec3(0, 0.085f, 0.66f);
  w.fire = FireLength(10);
  w.reload = 1.8f;
  w.kick_back = 0.025f;
  // Degrees of pitch at the peak of the kick, which also set the lift at 0.004 m a degree: 2.5
  // raises the weapon by 0.01 m. The peak comes at 0.3 of the fire clip, here 0.027 s.
  w.kick_up = 2.5f;
  FpRig r(w);
  r.Add("Metal", Block({0.05f, 0.068f, 0.33f}, {0, 0.075f, 0.075f}));
  // Scaled after it is laid along z, so 0.6 flattens its height, and before it is moved, since
  // scaling works from the origin: the other way round, the height of 0.105 would shrink to 0.063.
  r.Add("Metal", AlongZ(Cylinder(0.024f, 0.27f, 10)).Scale({0.95f, 0.6f, 1}).Move({0, 0.105f, 0.07f}));
  r.Add("Furniture", Side({{-0.09f, 0.105f}, {-0.40f, 0.082f}, {-0.415f, 0.075f}, {-0.415f, -0.035f},
                           {-0.40f, -0.045f}, {-0.25f, 0.02f}, {-0.09f, 0.045f}},
                          0.042f));
  r.Add("Furniture", Grip());
  r.Add("Metal", Block({0.01f, 0.012f, 0.07f}, {0, 0.02f, 0.05f}, 0.003f));
  // This outline is already in the weapon's frame, so it goes through Add with the joint named.
  // AddOn would shift it by the joint's place a second time.
  r.Add("Metal", Side({{0.075f, 0.046f}, {0.082f, -0.01f}, {0.096f, -0.06f}, {0.118f, -0.105f}, {0.148f, -0.148f},
                       {0.214f, -0.172f}, {0.186f, -0.118f}, {0.166f, -0.066f}, {0.152f, -0.01f}, {0.146f, 0.046f}},
                      0.028f),
        "Magazine");
  r.Add("Metal", Block({0.031f, 0.01f, 0.07f}, {0, 0.045f, 0.11f}, 0.003f), "Magazine");
  r.Add("Furniture", Block({0.058f, 0.054f, 0.19f}, {0, 0.062f, 0.335f}, 0.014f));
  r.Add("Furniture", Rod(0.016f, 0.25f, 0.43f, 0.108f));
  r.Add("Metal", Rod(0.011f, 0.42f, 0.62f, 0.085f));
  r.Add("Metal", Rod(0.008f, 0.43f, 0.52f, 0.108f));
  r.Add("Metal", Block({0.012f, 0.04f, 0.016f}, {0, 0.11f, 0.585f}, 0.003f));
  r.Add("Metal", Rod(0.016f, 0.61f, 0.66f, 0.085f, 0, 10));
  r.Add("Detail", Block({0.034f, 0.018f, 0.05f}, {0, 0.118f, 0.23f}, 0.004f));
  // A zero offset centres the block on the joint itself, at (0.032, 0.085, 0.14) on the weapon's
  // right side.
  r.AddOn("Detail", Block({0.03f, 0.012f, 0.018f}, {0, 0.0f, 0.0f}, 0.003f), "Bolt");
  return r.Finish();
}

// ---- The MP5: a compact sub-machine gun, slim curved magazine, tube stock ----
Model Mp5() {
  FpWeapon w;
  w.name = "fp_mp5";
  w.metal = kGunMetal;
  w.furniture = kPolymer;
  w.detail = Mat("Detail", vec4(0.15f, 0.15f, 0.16f, 1), 0.5f, 0.6f, "metal_dark");
  // The negative x puts the bolt on the left side of the receiver. The rack motion runs along z
  // only, so it works the same on either side.
  w.joints = {{"Magazine", "Weapon", {0, 0.045f, 0.09f}}, {"Bolt", "Weapon", {-0.028f, 0.11f, 0.26f}}};
  w.part = "Magazine";
  // Further right, lower and a little nearer than the default place. The arms are built to reach
  // it, and the rig's constructor throws when a hand would be further from its shoulder than the
  // two arm bones together, 0.67 m.
  w.rest_at = {0.15f, -0.19f, 0.34f};
  w.left_grip = At(vec3(-0.014f, -0.006f, 0.27f), vec3(-90, 0, -30));
  w.left_on_part = At(vec3(-0.01f, -0.09f, 0.02f), vec3(8, 0, 0));
  w.part_out = vec3(0.0f, -0.12f, 0.02f);
  w.muzzle = vec3(0, 0.09f, 0.46f);
  w.fire = FireLength(12);
  w.reload = 1.5f;
  w.kick_back = 0.02f;
  w.kick_up = 2;
  FpRig r(w);
  r.Add("Metal", Block({0.048f, 0.05f, 0.30f}, {0, 0.085f, 0.09f}, 0.01f));
  r.Add("Metal", Rod(0.026f, -0.07f, 0.34f, 0.1f, 0, 10));
  r.Add("Furniture", Block({0.05f, 0.04f, 0.12f}, {0, 0.035f, 0.0f}, 0.01f));
  r.Add("Furniture", Grip());
  r.Add("Furniture", Block({0.06f, 0.06f, 0.14f}, {0, 0.07f, 0.27f}, 0.02f));
  r.Add("Metal", Rod(0.012f, 0.34f, 0.45f, 0.09f));
  r.Add("Metal", Rod(0.017f, 0.42f, 0.46f, 0.09f, 0, 10));
  // The sliding stock: two struts and a butt pad.
  for (float x : {-0.02f, 0.02f}) r.Add("Metal", Rod(0.006f, -0.32f, -0.06f, 0.09f, x, 6));
  r.Add("Furniture", Block({0.05f, 0.1f, 0.025f}, {0, 0.06f, -0.33f}, 0.01f));
  r.Add("Metal", Side({{0.064f, 0.046f}, {0.07f, -0.02f}, {0.085f, -0.08f}, {0.105f, -0.13f}, {0.14f, -0.128f},
                       {0.122f, -0.076f}, {0.11f, -0.02f}, {0.106f, 0.046f}},
                      0.024f),
        "Magazine");
  r.Add("Detail", Block({0.02f, 0.035f, 0.03f}, {0, 0.145f, 0.02f}, 0.004f));
  r.Add("Detail", Tube(0.02f, 0.014f, 0.02f, 10).Move({0, 0.15f, 0.36f}));
  r.AddOn("Detail", Block({0.03f, 0.01f, 0.01f}, {0, 0, 0}, 0.003f), "Bolt");
  return r.Finish();
}

// ---- The pistol: a slide over a polymer frame, the magazine in the grip ----
Model Pistol() {
  FpWeapon w;
  w.name = "fp_pistol";
  w.family = Family::kPistol;
  w.metal = kGunMetal;
  w.furniture = kPolymer;
  w.detail = Mat("Detail", vec4(0.9f, 0.85f, 0.2f, 1), 0.4f, 0, "");
  w.rest_at = {0.12f, -0.14f, 0.38f};
  w.rest_turn = {0, -5, 0};
  // The pistol clips shift "Slide" without asking whether it exists, unlike "Bolt", so this family
  // needs a joint of that name.
  w.joints = {{"Slide", "Weapon", {0, 0.065f, 0.06f}}, {"Magazine", "Weapon", {0, 0.0f, -0.005f}}};
  w.part = "Magazine";
  // Both hands: the left fist wraps the right one from below and the left.
  w.left_grip = At(vec3(-0.026f, -0.035f, 0.012f), vec3(15, 6, 10));
  w.left_on_part = At(vec3(-0.02f, -0.03f, 0.0f), vec3(15, 0, 0));
  // Leaves roughly along the raked grip: 0.13 down at 15 degrees asks for about 0.035 back, close
  // to the 0.03 here.
  w.part_out = vec3(0, -0.13f, -0.03f);
  w.muzzle = vec3(0, 0.065f, 0.165f);
  w.fire = FireLength(4);
  w.reload = 1.2f;
  w.kick_back = 0.03f;
  w.kick_up = 6;
  FpRig r(w);
  r.AddOn("Metal", Block({0.028f, 0.032f, 0.19f}, {0, 0, 0.0f}, 0.006f), "Slide");
  r.AddOn("Metal", Block({0.006f, 0.014f, 0.05f}, {0.015f, 0.004f, -0.05f}, 0.002f), "Slide");
  // Both sights hang on the slide, so they travel back with it when it kicks and racks.
  r.AddOn("Detail", Block({0.008f, 0.008f, 0.006f}, {0, 0.019f, 0.085f}, 0.002f), "Slide");
  r.AddOn("Detail", Block({0.022f, 0.008f, 0.006f}, {0, 0.019f, -0.085f}, 0.002f), "Slide");
  // On the weapon's own joint, so the barrel stays put while the slide moves over it.
  r.Add("Metal", Rod(0.008f, 0.15f, 0.17f, 0.065f));
  r.Add("Furniture", Block({0.027f, 0.024f, 0.17f}, {0, 0.038f, 0.06f}, 0.005f));
  // The lower top keeps the grip out of the slide. With the default of 0.05 the rear corner would
  // turn up to y 0.054, past the frame's top at 0.05; with 0.03 it stops near 0.035.
  r.Add("Furniture", Grip(0.03f, 0.03f, -0.07f));
  r.Add("Furniture", Block({0.008f, 0.008f, 0.05f}, {0, 0.012f, 0.05f}, 0.002f));
  // Turned after its offset, so it swings round the joint rather than its own centre, which ends
  // at about (0, -0.019, -0.005) from the joint, in line with the grip.
  r.AddOn("Metal", Block({0.022f, 0.1f, 0.035f}, {0, -0.02f, 0.0f}, 0.004f).Turn({15, 0, 0}), "Magazine");
  // Not turned, so its z of -0.02 is set by hand to meet the foot of the raked magazine, which
  // ends up near z -0.018.
  r.AddOn("Furniture", Block({0.03f, 0.012f, 0.045f}, {0, -0.078f, -0.02f}, 0.004f), "Magazine");
  return r.Finish();
}

// ---- The pump shotgun: wood stock and pump, the tube under the barrel ----
Model Shotgun() {
  FpWeapon w;
  w.name = "fp_shotgun";
  w.family = Family::kPump;
  w.metal = kGunMetal;
  w.furniture = kWood;
  w.detail = Mat("Detail", vec4(0.6f, 0.06f, 0.04f, 1), 0.6f, 0, "");
  // The pump family moves both joints by these names. The shell's rest is inside the receiver,
  // which spans y 0.035 to 0.105 and z -0.03 to 0.19, so it is hidden outside the reload without
  // any switch.
  w.joints = {{"Pump", "Weapon", {0, 0.045f, 0.32f}}, {"Shell", "Weapon", {0, 0.065f, 0.1f}}};
  w.part = "Shell";
  // Tied to the pump, the left fist rides back and forth as it racks. The anchor has to be
  // "Weapon" or one of the joints above, or the constructor throws. At rest the fist is at
  // (-0.014, 0.035, 0.32).
  w.left_anchor = "Pump";
  w.left_grip = At(vec3(-0.014f, -0.01f, 0), vec3(-90, 0, -30));
  w.left_on_part = At(vec3(-0.02f, -0.03f, 0), vec3(-60, 0, 0));
  // Brings the shell to y -0.02, below the receiver's underside at 0.035. The reload starts it
  // lower still, at three times this plus (-0.1, 0, -0.05).
  w.part_out = vec3(0, -0.085f, 0.02f);
  w.muzzle = vec3(0, 0.085f, 0.76f);
  // 0.9 / 1.5 is over the ceiling, so the clip lasts 0.4 s, and the pump racks between 0.14 s and
  // 0.34 s of it.
  w.fire = FireLength(1.5f);
  w.reload = 2.0f;
  w.kick_back = 0.06f;
  w.kick_up = 9;
  FpRig r(w);
  r.Add("Metal", Block({0.05f, 0.07f, 0.22f}, {0, 0.07f, 0.08f}, 0.01f));
  // The outline drops to y -0.06 behind the fist, so stock and grip are one piece and no Grip is
  // added.
  r.Add("Furniture", Side({{-0.03f, 0.1f}, {-0.4f, 0.06f}, {-0.41f, 0.05f}, {-0.41f, -0.06f}, {-0.39f, -0.07f},
                           {-0.12f, -0.01f}, {-0.06f, -0.06f}, {-0.03f, -0.06f}, {-0.02f, 0.04f}},
                          0.042f));
  r.Add("Metal", Block({0.01f, 0.014f, 0.07f}, {0, 0.022f, 0.05f}, 0.003f));
  r.Add("Metal", Rod(0.014f, 0.19f, 0.76f, 0.085f, 0, 10));
  // Runs at the height of the pump's joint, y 0.045, so the pump slides along the tube's own axis.
  r.Add("Metal", Rod(0.013f, 0.19f, 0.66f, 0.045f, 0, 10));
  r.Add("Metal", Block({0.02f, 0.04f, 0.02f}, {0, 0.065f, 0.68f}, 0.004f));
  r.Add("Detail", Sphere(0.005f, 6, 4).Move({0, 0.104f, 0.74f}));
  r.AddOn("Furniture", Lathe({{0.0f, -0.09f}, {0.027f, -0.09f}, {0.031f, -0.075f}, {0.031f, 0.075f}, {0.027f, 0.09f}, {0.0f, 0.09f}},
                           10)
                         .Turn({90, 0, 0})
                         .Scale({0.9f, 1.0f, 1.0f}),
        "Pump");
  r.AddOn("Detail", Rod(0.009f, -0.025f, 0.025f, 0.0f, 0, 8), "Shell");
  r.AddOn("Detail", Rod(0.0105f, -0.03f, -0.02f, 0.0f, 0, 8), "Shell");
  return r.Finish();
}

// ---- The advanced shotgun: a magazine-fed combat shotgun, polymer, rails ----
Model AdShotgun() {
  FpWeapon w;
  w.name = "fp_ad_shotgun";
  w.metal = kGunMetal;
  w.furniture = Mat("Furniture", vec4(0.16f, 0.17f, 0.1f, 1), 0.7f, 0, "metal_dark");
  w.detail = Mat("Detail", vec4(0.85f, 0.35f, 0.05f, 1), 0.5f, 0, "");
  // Keeps the default magazine family: this shotgun changes a magazine and works a bolt, and needs
  // no "Pump" or "Shell".
  w.joints = {{"Magazine", "Weapon", {0, 0.035f, 0.12f}}, {"Bolt", "Weapon", {0.034f, 0.08f, 0.16f}}};
  w.part = "Magazine";
  w.left_grip = At(vec3(-0.016f, -0.004f, 0.36f), vec3(-90, 0, -30));
  w.left_on_part = At(vec3(-0.025f, -0.1f, 0.0f), vec3(0));
  w.part_out = vec3(0, -0.14f, 0.02f);
  w.muzzle = vec3(0, 0.08f, 0.72f);
  w.fire = FireLength(2);
  w.reload = 2.0f;
  w.kick_back = 0.05f;
  w.kick_up = 7;
  FpRig r(w);
  r.Add("Furniture", Block({0.055f, 0.075f, 0.3f}, {0, 0.07f, 0.1f}, 0.012f));
  r.Add("Furniture", Side({{-0.05f, 0.1f}, {-0.38f, 0.09f}, {-0.39f, 0.08f}, {-0.39f, -0.05f}, {-0.37f, -0.06f},
                           {-0.2f, 0.0f}, {-0.05f, 0.035f}},
                          0.045f));
  r.Add("Furniture", Grip(0.032f));
  r.Add("Furniture", Block({0.06f, 0.06f, 0.2f}, {0, 0.062f, 0.36f}, 0.015f));
  r.Add("Metal", Rod(0.016f, 0.25f, 0.7f, 0.08f, 0, 10));
  r.Add("Metal", Rod(0.022f, 0.66f, 0.72f, 0.08f, 0, 10));
  r.Add("Metal", Block({0.024f, 0.012f, 0.34f}, {0, 0.113f, 0.16f}, 0.003f));
  // Teeth every 0.05 from z 0.02 to 0.27, sunk 0.001 into the rail below, whose top is at y 0.119.
  for (int i = 0; i < 6; ++i) r.Add("Metal", Block({0.03f, 0.006f, 0.01f}, {0, 0.121f, 0.02f + 0.05f * float(i)}, 0.002f));
  r.Add("Detail", Block({0.006f, 0.03f, 0.012f}, {0, 0.13f, 0.6f}, 0.002f));
  r.AddOn("Metal", Block({0.045f, 0.15f, 0.095f}, {0, -0.07f, 0.02f}, 0.01f).Turn({8, 0, 0}), "Magazine");
  // The same turn about the same joint as the body above, so the band stays square to it. Change
  // both angles together.
  r.AddOn("Detail", Block({0.048f, 0.012f, 0.1f}, {0, -0.15f, 0.032f}, 0.004f).Turn({8, 0, 0}), "Magazine");
  r.AddOn("Detail", Block({0.014f, 0.01f, 0.025f}, {0, 0, 0}, 0.003f), "Bolt");
  return r.Finish();
}

// ---- The heavy machine gun: a belt box under the receiver, a bipod folded ----
Model HeavyMachineGun() {
  FpWeapon w;
  w.name = "fp_heavy_machine_gun";
  w.metal = kGunMetal;
  w.furniture = kPolymer;
  w.detail = kBrass;
  w.rest_at = {0.16f, -0.22f, 0.30f};
  w.joints = {{"Magazine", "Weapon", {-0.01f, 0.03f, 0.16f}}, {"Bolt", "Weapon", {0.038f, 0.085f, 0.2f}}};
  w.part = "Magazine";
  w.left_grip = At(vec3(-0.016f, -0.01f, 0.38f), vec3(-90, 0, -30));
  // Puts the fist at x -0.075, just outside the box's left wall at -0.07.
  w.left_on_part = At(vec3(-0.065f, -0.05f, 0.0f), vec3(0, 0, 0));
  w.part_out = vec3(-0.02f, -0.14f, 0.0f);
  w.muzzle = vec3(0, 0.08f, 0.86f);
  w.fire = FireLength(14);
  w.reload = 3.0f;
  w.kick_back = 0.02f;
  w.kick_up = 1.5f;
  FpRig r(w);
  r.Add("Metal", Block({0.065f, 0.085f, 0.42f}, {0, 0.08f, 0.12f}, 0.012f));
  r.Add("Metal", Block({0.07f, 0.02f, 0.26f}, {0, 0.13f, 0.08f}, 0.006f));
  r.Add("Furniture", Side({{-0.09f, 0.11f}, {-0.4f, 0.09f}, {-0.41f, 0.08f}, {-0.41f, -0.04f}, {-0.39f, -0.05f},
                           {-0.22f, 0.02f}, {-0.09f, 0.04f}},
                          0.05f));
  r.Add("Furniture", Grip(0.032f));
  r.Add("Furniture", Block({0.07f, 0.06f, 0.18f}, {0, 0.055f, 0.4f}, 0.015f));
  r.Add("Metal", Rod(0.017f, 0.33f, 0.84f, 0.08f, 0, 10));
  r.Add("Metal", Tube(0.03f, 0.022f, 0.16f, 10).Turn({90, 0, 0}).Move({0, 0.08f, 0.56f}));
  r.Add("Metal", Rod(0.022f, 0.8f, 0.87f, 0.08f, 0, 10));
  r.Add("Metal", Block({0.018f, 0.06f, 0.02f}, {0, 0.16f, 0.2f}, 0.004f));
  for (float x : {-0.015f, 0.015f}) r.Add("Metal", Rod(0.006f, 0.45f, 0.78f, 0.04f, x, 6));
  // The belt box, and the belt from it into the feed.
  r.AddOn("Furniture", Block({0.1f, 0.11f, 0.13f}, {-0.01f, -0.035f, 0.0f}, 0.012f), "Magazine");
  // The rounds sit at x -0.04, -0.022, -0.004 and 0.014 from the box's joint. They belong to that
  // joint, so they leave and return with the box.
  for (int i = 0; i < 4; ++i)
    r.AddOn("Detail", Rod(0.006f, -0.02f, 0.02f, 0.03f, -0.04f + 0.018f * float(i), 6), "Magazine");
  r.AddOn("Detail", Block({0.012f, 0.012f, 0.02f}, {0, 0, 0}, 0.003f), "Bolt");
  return r.Finish();
}

// ---- The gatling gun: six barrels round a spinning axis, a motor, a box ----
Model GatlingGun() {
  FpWeapon w;
  w.name = "fp_gatling_gun";
  w.family = Family::kGatling;
  w.metal = kGunMetal;
  w.furniture = Mat("Furniture", vec4(0.12f, 0.14f, 0.09f, 1), 0.6f, 0.3f, "painted_metal");
  w.detail = kBrass;
  w.rest_at = {0.21f, -0.27f, 0.32f};
  w.rest_turn = {-3, -8, 0};
  // The family turns "Barrels" about z and "Breech" about x through these points, so the first has
  // to lie on the barrels' axis and the second on the cover's hinge.
  w.joints = {{"Barrels", "Weapon", {0, 0.1f, 0.2f}},
              {"Breech", "Weapon", {0, 0.17f, -0.06f}},
              {"Magazine", "Weapon", {-0.1f, 0.06f, 0.05f}}};
  w.part = "Magazine";
  // The left fist on the side handle, upright.
  w.left_grip = At(vec3(-0.15f, 0.03f, 0.2f), vec3(0, 0, 0));
  w.left_on_part = At(vec3(-0.06f, 0.0f, 0.0f), vec3(0, 0, 0));
  w.part_out = vec3(-0.04f, -0.14f, 0);
  // On the axis of the cluster rather than on one barrel, and level with their ends: the joint's z
  // of 0.2 plus 0.66.
  w.muzzle = vec3(0, 0.1f, 0.86f);
  w.fire = FireLength(20);
  w.reload = 4.0f;
  w.kick_back = 0.012f;
  w.kick_up = 1;
  FpRig r(w);
  // The body: receiver and motor housing, the rear grip below it, the side
  // handle on its left.
  r.Add("Furniture", Block({0.14f, 0.13f, 0.28f}, {0, 0.1f, 0.02f}, 0.02f));
  r.Add("Metal", AlongZ(Cylinder(0.05f, 0.1f, 12)).Move({0.0f, 0.1f, -0.16f}));
  r.Add("Furniture", Grip(0.034f));
  r.Add("Metal", Block({0.1f, 0.02f, 0.03f}, {-0.11f, 0.11f, 0.2f}, 0.005f));
  // The rod is laid along z by Rod, then stood upright again and moved, in that order because
  // turns are about the origin. It shares its centre with left_grip above, so the two have to move
  // together.
  r.Add("Furniture", Rod(0.015f, -0.05f, 0.05f, 0.0f, 0, 8).Turn({-90, 0, 0}).Move({-0.15f, 0.03f, 0.2f}));
  // Six barrels in two clamps, turning on the axis.
  for (int i = 0; i < 6; ++i) {
    // Six barrels 60 degrees apart match the 60 degrees a shot turns them: the end of the clip
    // looks like its start and the next one begins without a jump. The reload's 120 degrees keep
    // this too. Another number of barrels needs other angles in the rig.
    const float a = glm::radians(60.0f * float(i));
    r.AddOn("Metal", Rod(0.012f, 0.0f, 0.66f, 0.042f * std::sin(a), 0.042f * std::cos(a), 6), "Barrels");
  }
  r.AddOn("Metal", Rod(0.014f, 0.0f, 0.6f, 0.0f, 0, 8), "Barrels");
  for (float z : {0.12f, 0.62f}) r.AddOn("Metal", AlongZ(Tube(0.064f, 0.03f, 0.025f, 12)).Move({0, 0, z}), "Barrels");
  r.Add("Furniture", AlongZ(Cylinder(0.07f, 0.08f, 12)).Move({0, 0.1f, 0.22f}));
  // The feed cover (hinged at its back) and the ammunition box on the left.
  r.AddOn("Furniture", Block({0.12f, 0.02f, 0.16f}, {0, 0.0f, 0.08f}, 0.005f), "Breech");
  r.AddOn("Furniture", Block({0.1f, 0.13f, 0.18f}, {-0.05f, -0.04f, 0.0f}, 0.012f), "Magazine");
  // Five rounds in a row along z, from -0.06 to 0.06 of the box's joint.
  for (int i = 0; i < 5; ++i)
    r.AddOn("Detail", Rod(0.006f, -0.025f, 0.025f, 0.03f, -0.02f, 6).Move({0, 0, -0.06f + 0.03f * float(i)}), "Magazine");
  return r.Finish();
}

// ---- The assault sniper: a long semi-automatic rifle with a scope ----
Model AssaultSniper() {
  FpWeapon w;
  w.name = "fp_assault_sniper";
  w.metal = kGunMetal;
  w.furniture = Mat("Furniture", vec4(0.35f, 0.3f, 0.2f, 1), 0.7f, 0, "metal_dark");
  w.detail = Mat("Detail", vec4(0.1f, 0.3f, 0.5f, 1), 0.1f, 0.3f, "");
  w.joints = {{"Magazine", "Weapon", {0, 0.04f, 0.11f}}, {"Bolt", "Weapon", {0.034f, 0.085f, 0.16f}}};
  w.part = "Magazine";
  w.left_grip = At(vec3(-0.016f, -0.008f, 0.36f), vec3(-90, 0, -30));
  w.left_on_part = At(vec3(-0.02f, -0.07f, 0.0f), vec3(0));
  w.part_out = vec3(0, -0.12f, 0.02f);
  w.muzzle = vec3(0, 0.08f, 0.86f);
  w.fire = FireLength(2);
  w.reload = 2.5f;
  w.kick_back = 0.05f;
  w.kick_up = 6;
  FpRig r(w);
  r.Add("Metal", Block({0.05f, 0.07f, 0.3f}, {0, 0.075f, 0.1f}, 0.012f));
  r.Add("Furniture", Side({{-0.05f, 0.11f}, {-0.3f, 0.11f}, {-0.4f, 0.09f}, {-0.41f, 0.08f}, {-0.41f, -0.05f},
                           {-0.39f, -0.06f}, {-0.3f, -0.02f}, {-0.26f, 0.04f}, {-0.06f, 0.04f}},
                          0.046f));
  r.Add("Furniture", Grip());
  r.Add("Furniture", Block({0.06f, 0.06f, 0.25f}, {0, 0.065f, 0.38f}, 0.015f));
  r.Add("Metal", Rod(0.013f, 0.25f, 0.84f, 0.08f, 0, 10));
  r.Add("Metal", Rod(0.02f, 0.8f, 0.87f, 0.08f, 0, 10));
  // The scope on its rings, glass at both ends.
  r.Add("Metal", Lathe({{0.0f, -0.13f}, {0.026f, -0.13f}, {0.026f, -0.08f}, {0.02f, -0.05f}, {0.02f, 0.06f},
                        {0.03f, 0.09f}, {0.03f, 0.15f}, {0.0f, 0.15f}},
                       12)
                     .Turn({90, 0, 0})
                     .Move({0, 0.15f, 0.1f}));
  // The scope's body runs from z -0.03 to 0.25 once moved, so the discs, 0.004 thick, sit flush
  // against its ends at 0.252 and -0.032. Moving the scope means moving these as well.
  r.Add("Detail", AlongZ(Cylinder(0.024f, 0.004f, 12)).Move({0, 0.15f, 0.252f}));
  r.Add("Detail", AlongZ(Cylinder(0.021f, 0.004f, 12)).Move({0, 0.15f, -0.032f}));
  // Each ring spans y 0.098 to 0.138, from inside the receiver (top 0.11) to inside the scope's
  // tube (underside 0.13), which leaves no gap.
  for (float z : {0.03f, 0.17f}) r.Add("Metal", Block({0.02f, 0.04f, 0.02f}, {0, 0.118f, z}, 0.004f));
  r.AddOn("Metal", Block({0.034f, 0.1f, 0.06f}, {0, -0.04f, 0.01f}, 0.006f).Turn({10, 0, 0}), "Magazine");
  r.AddOn("Metal", Block({0.014f, 0.012f, 0.02f}, {0, 0, 0}, 0.003f), "Bolt");
  return r.Finish();
}

// ---- The grenade launcher: a break-action single shot, the 40 mm round ----
Model GrenadeLauncher() {
  FpWeapon w;
  w.name = "fp_grenade_launcher";
  w.family = Family::kBreak;
  w.metal = Mat("Metal", vec4(0.07f, 0.08f, 0.06f, 1), 0.5f, 0.7f, "metal_dark");
  w.furniture = kWood;
  w.detail = kBrass;
  // The shell is a child of the breech, so it tips with the open barrel. Its place is still given
  // in the weapon's frame, not from its parent.
  w.joints = {{"Breech", "Weapon", {0, 0.055f, 0.08f}}, {"Shell", "Breech", {0, 0.09f, 0.1f}}};
  w.part = "Shell";
  w.left_grip = At(vec3(-0.018f, 0.02f, 0.27f), vec3(-90, 0, -30));
  w.left_on_part = At(vec3(-0.04f, -0.01f, -0.04f), vec3(-80, 0, 0));
  // Mostly backwards, out of the rear of the barrel, where other weapons drop their part. The
  // offset tips with the breech.
  w.part_out = vec3(0, 0.03f, -0.07f);
  w.muzzle = vec3(0, 0.09f, 0.44f);
  w.fire = FireLength(1);
  w.reload = 2.0f;
  w.kick_back = 0.07f;
  w.kick_up = 10;
  FpRig r(w);
  r.Add("Metal", Block({0.05f, 0.07f, 0.14f}, {0, 0.07f, 0.02f}, 0.012f));
  r.Add("Furniture", Side({{-0.05f, 0.1f}, {-0.33f, 0.06f}, {-0.34f, 0.05f}, {-0.34f, -0.07f}, {-0.32f, -0.08f},
                           {-0.1f, -0.02f}, {-0.05f, 0.03f}},
                          0.05f));
  r.Add("Furniture", Grip(0.03f));
  r.Add("Metal", Block({0.01f, 0.014f, 0.07f}, {0, 0.02f, 0.04f}, 0.003f));
  // The barrel and its forend tip down on the hinge at the receiver's front.
  r.Add("Metal", AlongZ(Tube(0.032f, 0.021f, 0.36f, 12)).Move({0, 0.09f, 0.26f}), "Breech");
  // In the weapon's frame but carried by the breech: when it opens by 38 degrees the muzzle end
  // drops by about 0.23 m.
  r.Add("Furniture", Block({0.06f, 0.04f, 0.2f}, {0, 0.05f, 0.25f}, 0.012f), "Breech");
  r.Add("Metal", Block({0.012f, 0.03f, 0.02f}, {0, 0.135f, 0.38f}, 0.004f), "Breech");
  // Its radius equals the barrel's inner radius of 0.021, so the case fills the bore.
  r.AddOn("Detail", AlongZ(Cylinder(0.021f, 0.035f, 10)).Move({0, 0, -0.01f}), "Shell");
  r.AddOn("Metal", Sphere(0.02f, 10, 5, 0, 90).Turn({90, 0, 0}).Move({0, 0, 0.008f}), "Shell");
  return r.Finish();
}

// ---- The knife: a combat knife in a hammer grip ----
Model Knife() {
  FpWeapon w;
  w.name = "fp_knife";
  w.family = Family::kKnife;
  w.metal = Mat("Metal", vec4(0.6f, 0.62f, 0.65f, 1), 0.25f, 1, "metal_dark");
  w.furniture = kPolymer;
  w.detail = Mat("Detail", vec4(0.1f, 0.1f, 0.1f, 1), 0.5f, 0.8f, "");
  w.rest_at = {0.15f, -0.15f, 0.3f};
  // The blade is modelled pointing up y; the 55 degrees about x tip it towards +z, away from the
  // viewer.
  w.rest_turn = {55, -20, -15};
  // No rake, unlike the guns: the handle runs straight up y, along the fist's hole.
  w.right_grip = At(vec3(0), vec3(0));
  w.muzzle = vec3(0, 0.235f, 0.012f);
  // No reload time is set, so it stays 0 and the rig makes no reload clip. The left fist is parked
  // below the view for this family, so no left grip is needed.
  w.fire = FireLength(10);
  FpRig r(w);
  // Handle along the fist's hole (y), guard, blade to the tip.
  r.Add("Furniture", Lathe({{0.0f, -0.06f}, {0.014f, -0.06f}, {0.016f, -0.04f}, {0.013f, 0.0f}, {0.016f, 0.045f}, {0.0f, 0.046f}},
                           8)
                         .Scale({0.8f, 1, 1.2f}));
  r.Add("Detail", Block({0.02f, 0.012f, 0.06f}, {0, 0.052f, 0.0f}, 0.003f));
  // Starts at y 0.058, the top of the guard, and ends at the tip, y 0.235, which the muzzle marker
  // repeats.
  r.Add("Metal", Side({{-0.014f, 0.058f}, {0.016f, 0.058f}, {0.018f, 0.15f}, {0.012f, 0.2f}, {0.002f, 0.235f},
                       {-0.008f, 0.2f}, {-0.014f, 0.16f}},
                      0.005f));
  return r.Finish();
}

// ---- The hand grenade: a fragmentation grenade, lever and pin ----
Model HandGrenade() {
  FpWeapon w;
  w.name = "fp_hand_grenade";
  w.family = Family::kGrenade;
  w.metal = Mat("Metal", vec4(0.35f, 0.35f, 0.33f, 1), 0.4f, 0.9f, "metal_dark");
  w.furniture = Mat("Furniture", vec4(0.16f, 0.2f, 0.09f, 1), 0.6f, 0.2f, "painted_metal");
  w.detail = kBrass;
  w.rest_at = {0.14f, -0.13f, 0.3f};
  w.rest_turn = {-10, -10, 0};
  w.right_grip = At(vec3(0), vec3(0));
  w.muzzle = vec3(0, 0.0f, 0.0f);
  // Written out because the throw's keys are in seconds, not fractions of the clip: the last is at
  // 0.40 and the new grenade appears at 0.34, so a shorter clip would cut the motion off.
  w.fire = 0.4f;
  FpRig r(w);
  // Set forward of the grip point and stretched before it is moved, so the 1.2 changes its height
  // and not its place.
  r.Add("Furniture", Sphere(0.034f, 10, 7).Scale({1, 1.2f, 1}).Move({-0.012f, 0.005f, 0.03f}));
  r.Add("Metal", Cylinder(0.012f, 0.025f, 8).Move({-0.012f, 0.05f, 0.03f}));
  r.Add("Metal", Block({0.012f, 0.075f, 0.006f}, {-0.012f, 0.02f, 0.068f}, 0.002f).Turn({0, 0, 0}));
  r.Add("Detail", Tube(0.012f, 0.009f, 0.003f, 10).Turn({0, 0, 90}).Move({-0.03f, 0.055f, 0.03f}));
  return r.Finish();
}

}  // namespace

// The names repeat the `name` set in each maker, which the rig uses for the model and its error
// messages, so a rename has to be made in both. Only the functions are stored here; a weapon is
// built, and can throw, when its `make` is called.
std::vector<ModelAsset> FirstPersonWeapons() {
  return {{"fp_knife", Knife},
          {"fp_pistol", Pistol},
          {"fp_shotgun", Shotgun},
          {"fp_assault_rifle", AssaultRifle},
          {"fp_mp5", Mp5},
          {"fp_hand_grenade", HandGrenade},
          {"fp_ad_shotgun", AdShotgun},
          {"fp_heavy_machine_gun", HeavyMachineGun},
          {"fp_gatling_gun", GatlingGun},
          {"fp_assault_sniper", AssaultSniper},
          {"fp_grenade_launcher", GrenadeLauncher}};
}

}  // namespace art

// The soldier: the trooper and the soldier of the levels, one rig dressed by
// slot. 1.8 m to the top of the helmet, standing at the origin facing +z,
// a compact rifle in the right hand (+x), its curved magazine forward.
//
// Bind pose: arms hanging a little out, fists closed (thumbs up, knuckles
// forward), the rifle level at the right thigh. Every clip puts the hands on
// the rifle by reaching for its grip and handguard, so the rifle is where the
// clip says and the hands follow it.

#include <cmath>

#include "assets.h"
#include "body.h"

namespace art {

namespace {

// The rifle, in its own frame: the grip's centre at the origin, the bore
// along +z.
constexpr vec3 kBore(0, 0.095f, 0);
constexpr vec3 kMuzzle(0, 0.095f, 0.46f);
constexpr vec3 kHandguard(0, 0.075f, 0.27f);
// The trooper's fire point, from its root (content/templates/Trooper.json).
constexpr vec3 kFirePoint(0.25f, 1.4f, 0.55f);

Mesh Rifle() {
  Mesh g;
  // Receiver and dust cover.
  g.Append(BevelBox(vec3(0.05f, 0.068f, 0.30f), 0.01f).Move(vec3(0, 0.088f, 0.05f)));
  g.Append(AlongZ(Cylinder(0.024f, 0.25f, 8)).Scale(vec3(0.9f, 0.6f, 1)).Move(vec3(0, 0.118f, 0.06f)));
  // Stock, butt plate towards the shoulder.
  g.Append(Side({{-0.08f, 0.118f}, {-0.20f, 0.108f}, {-0.215f, 0.100f}, {-0.215f, -0.012f},
                 {-0.200f, -0.022f}, {-0.12f, 0.030f}, {-0.08f, 0.058f}},
                0.042f));
  // Pistol grip and trigger guard.
  g.Append(Side({{-0.026f, 0.058f}, {0.022f, 0.058f}, {0.016f, -0.062f}, {-0.018f, -0.068f},
                 {-0.034f, -0.056f}},
                0.032f));
  g.Append(Box(vec3(0.012f, 0.012f, 0.07f)).Move(vec3(0, 0.03f, 0.055f)));
  // The curved magazine, forward of the grip.
  g.Append(Side({{0.070f, 0.058f}, {0.076f, 0.000f}, {0.089f, -0.045f}, {0.108f, -0.088f},
                 {0.134f, -0.128f}, {0.198f, -0.150f}, {0.172f, -0.100f}, {0.153f, -0.052f},
                 {0.141f, 0.000f}, {0.136f, 0.058f}},
                0.027f));
  // Handguard, gas tube, barrel, front sight and muzzle brake.
  g.Append(BevelBox(vec3(0.054f, 0.056f, 0.15f), 0.012f).Move(kHandguard + vec3(0, 0, 0.005f)));
  g.Append(AlongZ(Cylinder(0.012f, 0.16f, 8)).Move(vec3(0, 0.125f, 0.28f)));
  g.Append(AlongZ(Cylinder(0.011f, 0.11f, 8)).Move(vec3(0, kBore.y, 0.40f)));
  g.Append(Box(vec3(0.012f, 0.04f, 0.014f)).Move(vec3(0, 0.125f, 0.41f)));
  g.Append(AlongZ(Cylinder(0.016f, 0.035f, 8)).Move(vec3(0, kBore.y, 0.44f)));
  g.Append(Box(vec3(0.03f, 0.022f, 0.03f)).Move(vec3(0, 0.13f, 0.17f)));
  return g.ScaleUV(3);
}

Skeleton SoldierSkeleton() {
  Skeleton s;
  s.Add("Hips", "", {0, 0.98f, 0});
  s.Add("Spine", "Hips", {0, 1.10f, 0});
  s.Add("Chest", "Spine", {0, 1.28f, 0});
  s.Add("Neck", "Chest", {0, 1.50f, 0});
  s.Add("Head", "Neck", {0, 1.58f, 0});
  for (int side = 0; side < 2; ++side) {
    const std::string S = side ? "R" : "L";
    const float x = side ? 1.0f : -1.0f;
    s.Add(S + "Shoulder", "Chest", {0.04f * x, 1.44f, 0});
    s.Add(S + "UpperArm", S + "Shoulder", {0.19f * x, 1.44f, -0.01f});
    s.Add(S + "LowerArm", S + "UpperArm", {0.235f * x, 1.14f, -0.02f});
    s.Add(S + "Hand", S + "LowerArm", {0.265f * x, 0.875f, 0.0f});
    s.Add(S + "UpperLeg", "Hips", {0.10f * x, 0.93f, 0});
    s.Add(S + "LowerLeg", S + "UpperLeg", {0.10f * x, 0.50f, 0.01f});
    s.Add(S + "Foot", S + "LowerLeg", {0.10f * x, 0.08f, -0.01f});
  }
  s.Add("Gun", "RHand", s.joints()[size_t(s["RHand"])].bind + FistHole(true));
  return s;
}

// ---- Holding the rifle ----

vec3 JointAt(const Pose& p, const std::string& j) { return vec3(p.World(j)[3]); }

// The right fist on the grip (the gun joint's world transform `gun`), the
// left on the handguard unless `left_free`.
void Hold(Pose& p, const mat4& gun, bool left_free = false) {
  const vec3 rs = JointAt(p, "RUpperArm"), ls = JointAt(p, "LUpperArm");
  Reach(p, "RUpperArm", "RLowerArm", "RHand", HandOnGrip(gun, true), rs + vec3(0.35f, -0.35f, -0.25f),
        vec3(0, 0, 1));
  if (left_free) return;
  // The support hand under the handguard, palm to its left side, fingers
  // curled over the top.
  const mat4 guard = gun * At(kHandguard + vec3(-0.012f, -0.012f, 0), vec3(-90, 0, -30));
  Reach(p, "LUpperArm", "LLowerArm", "LHand", HandOnGrip(guard, false), ls + vec3(-0.2f, -0.5f, 0.0f),
        vec3(0, 0, 1));
}

// The gun's world transform for a place given in the chest's frame.
mat4 GunFromChest(const Pose& p, vec3 at, vec3 degrees) { return p.World("Chest") * At(at, degrees); }

// The low ready: the rifle across the body, muzzle down and to the left.
const vec3 kLowReadyAt(0.14f, -0.27f, 0.12f);
const vec3 kLowReadyTurn(16, -38, -10);

// The aiming stance (no gun): bladed, left foot forward, knees soft.
void Stance(Pose& p, float breath) {
  p.Turn("Hips", vec3(0, 22, 0));
  p.Turn("Spine", vec3(4, 8, 0));
  p.Turn("Chest", vec3(3 + breath, 10, 0));
  p.Turn("Neck", vec3(0, -15, 0));
  p.Turn("Head", vec3(6, -22, -8));
  Swing(p, "LUpperLeg", 12);
  p.Turn("LUpperLeg", vec3(0, -22, 0));
  Knee(p, "LLowerLeg", 12);
  Swing(p, "LFoot", -2);
  Swing(p, "RUpperLeg", -10);
  p.Turn("RUpperLeg", vec3(0, -20, 0));
  Knee(p, "RLowerLeg", 10);
  p["Hips"].t.y -= 0.02f;
}

// The rifle level at the fire point, less a kick back (metres) and up
// (degrees).
mat4 Aimed(float back, float up) {
  return At(kFirePoint - kMuzzle - vec3(0, 0, back), vec3(-up, 0, 0));
}

void Idle(float t, Pose& p) {
  const float b = Wave(t);  // one breath a second
  p.Turn("Spine", vec3(2, 0, 0));
  p.Turn("Chest", vec3(2 + 1.5f * b, 0, 0));
  p.Shift("Chest", vec3(0, 0.004f * b, 0));
  p.Turn("Head", vec3(-1.5f * b, 3 * Wave(t, 1, 0.2f), 0));
  p.Turn("LUpperLeg", vec3(0, 0, -3));
  p.Turn("RUpperLeg", vec3(0, 0, 3));
  Knee(p, "LLowerLeg", 4);
  Knee(p, "RLowerLeg", 4);
  Hold(p, GunFromChest(p, kLowReadyAt, kLowReadyTurn));
}

void Walk(float t, Pose& p) {
  // Two steps a second; the left leg leads at t = 0.
  const float ph = t;
  const float left = 24 * Wave(ph), right = -left;
  const float lk = 6 + 42 * std::pow(std::max(0.0f, Wave(ph, 1, 0.25f)), 1.5f);
  const float rk = 6 + 42 * std::pow(std::max(0.0f, -Wave(ph, 1, 0.25f)), 1.5f);
  Swing(p, "LUpperLeg", left);
  Swing(p, "RUpperLeg", right);
  Knee(p, "LLowerLeg", lk);
  Knee(p, "RLowerLeg", rk);
  Swing(p, "LFoot", 0.35f * left - 0.3f * lk);
  Swing(p, "RFoot", 0.35f * right - 0.3f * rk);
  p.Shift("Hips", vec3(0, 0.018f * std::cos(4 * 3.14159265f * ph) - 0.02f, 0));
  p.Turn("Hips", vec3(0, 6 * Wave(ph), 2 * Wave(ph, 2)));
  p.Turn("Spine", vec3(3, -3 * Wave(ph), 0));
  p.Turn("Chest", vec3(2, -5 * Wave(ph), -1.5f * Wave(ph, 2)));
  p.Turn("Head", vec3(-2, 2 * Wave(ph), 0));
  // The free left arm swings against the left leg; the rifle hangs from the
  // right hand, muzzle forward and down, swinging less.
  Swing(p, "LUpperArm", -0.9f * left);
  p.Turn("LUpperArm", vec3(0, 0, -6));
  p.Turn("LLowerArm", vec3(-18 - 8 * std::max(0.0f, -Wave(ph)), 0, 0));
  Swing(p, "RUpperArm", -0.3f * right + 6);
  p.Turn("RUpperArm", vec3(0, 0, 4));
  p.Turn("RLowerArm", vec3(-20, 0, 0));
  p.Turn("RHand", vec3(18, 0, 0));
}

void Run(float t, Pose& p) {
  const float ph = t / 0.8f;
  const float left = 38 * Wave(ph), right = -left;
  const float lk = 15 + 75 * std::pow(std::max(0.0f, Wave(ph, 1, 0.25f)), 1.2f);
  const float rk = 15 + 75 * std::pow(std::max(0.0f, -Wave(ph, 1, 0.25f)), 1.2f);
  Swing(p, "LUpperLeg", left + 8);
  Swing(p, "RUpperLeg", right + 8);
  Knee(p, "LLowerLeg", lk);
  Knee(p, "RLowerLeg", rk);
  Swing(p, "LFoot", 0.3f * left - 0.25f * lk);
  Swing(p, "RFoot", 0.3f * right - 0.25f * rk);
  p.Shift("Hips", vec3(0, 0.035f * std::cos(4 * 3.14159265f * ph) - 0.06f, 0));
  p.Turn("Hips", vec3(8, 8 * Wave(ph), 0));
  p.Turn("Spine", vec3(7, -5 * Wave(ph), 0));
  p.Turn("Chest", vec3(5 + 2 * std::cos(4 * 3.14159265f * ph), -9 * Wave(ph), 0));
  p.Turn("Neck", vec3(-10, 0, 0));
  p.Turn("Head", vec3(-6, 4 * Wave(ph), 0));
  // Port arms: the rifle up across the chest, swung by the shoulders.
  Hold(p, GunFromChest(p, vec3(0.12f, -0.14f, 0.16f), vec3(-8, -40, -30)));
}

void Aim(float t, Pose& p) {
  Stance(p, 0.8f * Wave(t));
  Hold(p, Aimed(0, 0));
}

void Shoot(float t, Pose& p) {
  // The shot at 0.3 s: the rifle jumps back and up, the chest rocks back.
  const Keys<float> kick{{0.0f, 0.0f}, {0.3f, 0.0f}, {0.333f, 1.0f}, {0.45f, 0.0f}};
  const float k = kick(t);
  Stance(p, -3 * k);
  Hold(p, Aimed(0.025f * k, 3 * k));
}

void Hit(float t, Pose& p) {
  // A flinch from the low ready: chest and head snap back, knees give.
  const Keys<float> f{{0.0f, 0.0f}, {0.08f, 1.0f}, {0.4f, 0.0f}};
  const float k = f(t);
  p.Turn("Spine", vec3(2 - 8 * k, 0, 4 * k));
  p.Turn("Chest", vec3(2 - 12 * k, -6 * k, 3 * k));
  p.Turn("Neck", vec3(-10 * k, 0, 0));
  p.Turn("Head", vec3(-16 * k, 8 * k, 6 * k));
  Knee(p, "LLowerLeg", 4 + 14 * k);
  Knee(p, "RLowerLeg", 4 + 14 * k);
  Swing(p, "LUpperLeg", 7 * k);
  Swing(p, "RUpperLeg", 7 * k);
  p.Shift("Hips", vec3(0, -0.03f * k, -0.04f * k));
  Hold(p, GunFromChest(p, kLowReadyAt + vec3(0, 0.03f, -0.04f) * k, kLowReadyTurn + vec3(-12, 0, 0) * k));
}

void Attack(float t, Pose& p) {
  // A butt stroke: wind up to the right, drive the butt forward at head
  // height, and come back to the low ready.
  const Keys<float> wind{{0.0f, 0.0f}, {0.25f, 1.0f}, {0.42f, 0.0f}};
  const Keys<float> strike{{0.25f, 0.0f}, {0.42f, 1.0f}, {0.55f, 1.0f}, {0.8f, 0.0f}};
  const float w = wind(t), s = strike(t);
  p.Turn("Hips", vec3(0, 10 * w - 12 * s, 0));
  p.Turn("Spine", vec3(2 + 6 * s, 12 * w - 10 * s, 0));
  p.Turn("Chest", vec3(2 + 8 * s, 14 * w - 14 * s, 0));
  p.Turn("Head", vec3(0, -10 * w + 12 * s, 0));
  Swing(p, "LUpperLeg", 16 * s);
  Knee(p, "LLowerLeg", 4 + 20 * s);
  Swing(p, "RUpperLeg", -10 * s);
  Knee(p, "RLowerLeg", 4 + 6 * s);
  p.Shift("Hips", vec3(0, -0.03f * s, 0.06f * s));
  const vec3 at = kLowReadyAt + vec3(0.06f, 0.12f, -0.12f) * w + vec3(-0.02f, 0.22f, 0.02f) * s;
  const vec3 turn = kLowReadyTurn + vec3(-20, 40, 10) * w + vec3(-100, 22, 40) * s;
  Hold(p, GunFromChest(p, at, turn));
}

void Death(float t, Pose& p) {
  // Limp: the knees give, the body slumps, the arms drop (the support hand
  // lets go), the head lolls to one side. The root stays put: the controller
  // tips the body over.
  const Keys<float> knees{{0.0f, 0.0f}, {0.55f, 1.0f}, {1.2f, 1.0f}};
  const Keys<float> slump{{0.1f, 0.0f}, {0.8f, 1.0f}, {1.2f, 1.0f}};
  const Keys<float> loll{{0.3f, 0.0f}, {1.0f, 1.0f}};
  const Keys<float> arms{{0.05f, 0.0f}, {0.6f, 1.0f}};
  const float k = knees(t), s = slump(t), l = loll(t), a = arms(t);
  p.Shift("Hips", vec3(0, -0.30f * k, -0.05f * k));
  p.Turn("Hips", vec3(10 * s, 0, 4 * s));
  Swing(p, "LUpperLeg", 45 * k);
  Swing(p, "RUpperLeg", 38 * k);
  p.Turn("LUpperLeg", vec3(0, 0, -8 * k));
  p.Turn("RUpperLeg", vec3(0, 0, 10 * k));
  Knee(p, "LLowerLeg", 80 * k);
  Knee(p, "RLowerLeg", 70 * k);
  Swing(p, "LFoot", -25 * k);
  Swing(p, "RFoot", -20 * k);
  p.Turn("Spine", vec3(14 * s, 0, -5 * s));
  p.Turn("Chest", vec3(16 * s, -6 * s, -4 * s));
  p.Turn("Neck", vec3(18 * l, 0, 0));
  p.Turn("Head", vec3(22 * l, 12 * l, 28 * l));
  // The rifle drops with the right arm; the left arm hangs.
  if (a < 1) {
    Pose hold = p;
    Hold(hold, GunFromChest(hold, kLowReadyAt, kLowReadyTurn));
    for (const char* j : {"RUpperArm", "RLowerArm", "RHand", "LUpperArm", "LLowerArm", "LHand"})
      p[j].r = glm::slerp(hold[j].r, p[j].r, a);
  }
  Swing(p, "RUpperArm", -8 * a);
  p.Turn("RUpperArm", vec3(0, 0, 10 * a));
  p.Turn("RLowerArm", vec3(-15 * a, 0, 0));
  p.Turn("RHand", vec3(50 * a, 0, 0));
  Swing(p, "LUpperArm", -5 * a);
  p.Turn("LUpperArm", vec3(0, 0, -12 * a));
  p.Turn("LLowerArm", vec3(-12 * a, 0, 0));
}

Model Soldier() {
  Model m("soldier", {{"Uniform", vec4(0.30f, 0.33f, 0.22f, 1), 0.9f, 0, "fabric"},
                      {"Helmet", vec4(0.20f, 0.23f, 0.16f, 1), 0.6f, 0, "painted_metal"},
                      {"Skin", vec4(0.62f, 0.42f, 0.30f, 1), 0.7f, 0, ""},
                      {"Gear", vec4(0.10f, 0.10f, 0.08f, 1), 0.85f, 0, "fabric"},
                      {"Gun", vec4(0.09f, 0.09f, 0.09f, 1), 0.45f, 0.6f, "metal_dark"}});
  m.skeleton = SoldierSkeleton();
  const Skeleton& s = *m.skeleton;
  auto J = [&](const std::string& n) { return s.joints()[size_t(s[n])].bind; };

  // Torso: pelvis, belly and chest under a plate carrier with magazine
  // pouches, a belt and a small pack.
  m.Add("Uniform", BevelBox({0.34f, 0.18f, 0.22f}, 0.05f).Move({0, 0.94f, 0}), "Hips");
  m.Add("Uniform", BevelBox({0.29f, 0.20f, 0.19f}, 0.06f).Move({0, 1.13f, 0}), "Spine");
  m.Add("Uniform", BevelBox({0.38f, 0.24f, 0.22f}, 0.07f).Move({0, 1.36f, -0.005f}), "Chest");
  m.Add("Gear", BevelBox({0.35f, 0.30f, 0.26f}, 0.04f).Move({0, 1.27f, 0.005f}), "Chest");
  for (int i = -1; i <= 1; ++i)
    m.Add("Gear", BevelBox({0.075f, 0.10f, 0.05f}, 0.012f).Move({0.085f * float(i), 1.19f, 0.145f}), "Spine");
  m.Add("Gear", BevelBox({0.09f, 0.06f, 0.04f}, 0.01f).Move({-0.08f, 1.33f, 0.14f}), "Chest");
  m.Add("Gear", BevelBox({0.34f, 0.055f, 0.23f}, 0.02f).Move({0, 1.0f, 0}), "Hips");
  m.Add("Gear", BevelBox({0.07f, 0.08f, 0.06f}, 0.012f).Move({0.17f, 0.98f, -0.02f}), "Hips");
  m.Add("Gear", BevelBox({0.26f, 0.28f, 0.11f}, 0.03f).Move({0, 1.30f, -0.17f}), "Chest");
  m.Add("Gear", BevelBox({0.11f, 0.05f, 0.25f}, 0.02f).Move({0.13f, 1.44f, 0}), "Chest");
  m.Add("Gear", BevelBox({0.11f, 0.05f, 0.25f}, 0.02f).Move({-0.13f, 1.44f, 0}), "Chest");

  // Neck and head: a face with a nose and a jaw, goggles up on the helmet.
  m.Add("Skin", Cylinder(0.052f, 0.14f, 10).Move({0, 1.54f, 0.0f}), "Neck");
  m.Add("Skin", Sphere(0.105f, 14, 9).Scale({0.92f, 1.08f, 1.0f}).Move({0, 1.665f, 0.015f}), "Head");
  m.Add("Skin", BevelBox({0.03f, 0.04f, 0.03f}, 0.01f).Turn({-10, 0, 0}).Move({0, 1.655f, 0.118f}), "Head");
  m.Add("Skin", BevelBox({0.12f, 0.05f, 0.08f}, 0.025f).Move({0, 1.595f, 0.065f}), "Head");
  m.Add("Helmet", Sphere(0.132f, 14, 6, 0, 88).Scale({1.0f, 0.88f, 1.08f}).Move({0, 1.685f, 0.0f}), "Head");
  m.Add("Helmet", Cylinder(0.138f, 0.018f, 14).Scale({1.0f, 1.0f, 1.08f}).Move({0, 1.686f, 0.0f}), "Head");
  m.Add("Gear", BevelBox({0.17f, 0.04f, 0.04f}, 0.012f).Move({0, 1.745f, 0.12f}), "Head");
  m.Add("Gear", Box({0.012f, 0.09f, 0.015f}).Move({0.095f, 1.625f, 0.03f}), "Head");
  m.Add("Gear", Box({0.012f, 0.09f, 0.015f}).Move({-0.095f, 1.625f, 0.03f}), "Head");

  // Arms: sleeves to the wrist, shoulders rounded, gloved fists.
  for (int side = 0; side < 2; ++side) {
    const std::string S = side ? "R" : "L";
    const float x = side ? 1.0f : -1.0f;
    m.Add("Uniform", Sphere(0.080f, 10, 6).Move(J(S + "UpperArm") + vec3(-0.012f * x, 0.0f, 0)), S + "Shoulder");
    m.Add("Uniform", Limb(J(S + "UpperArm"), J(S + "LowerArm"), 0.070f, 0.056f, 10), S + "UpperArm");
    m.Add("Uniform", Limb(J(S + "LowerArm") + vec3(0, 0.02f, 0), J(S + "Hand") + vec3(0, 0.02f, 0), 0.056f, 0.044f, 10),
          S + "LowerArm");
    m.Add("Gear", Sphere(0.054f, 8, 5).Scale({1.1f, 1.0f, 1.1f}).Move(J(S + "LowerArm")), S + "LowerArm");
    m.Add("Gear", Fist(side == 1).Move(J(S + "Hand")), S + "Hand");
    // Legs: trousers, knee pads, boots.
    m.Add("Uniform", Limb(J(S + "UpperLeg") + vec3(0, 0.03f, 0), J(S + "LowerLeg"), 0.100f, 0.072f, 10), S + "UpperLeg");
    m.Add("Uniform", Limb(J(S + "LowerLeg"), J(S + "Foot") + vec3(0, 0.03f, 0), 0.070f, 0.052f, 10), S + "LowerLeg");
    m.Add("Gear", BevelBox({0.095f, 0.11f, 0.05f}, 0.015f).Move(J(S + "LowerLeg") + vec3(0, -0.01f, 0.065f)), S + "LowerLeg");
    m.Add("Gear", BevelBox({0.105f, 0.12f, 0.27f}, 0.03f).Move(J(S + "Foot") + vec3(0, -0.02f, 0.06f)), S + "Foot");
    m.Add("Gear", Cylinder(0.062f, 0.08f, 10).Move(J(S + "Foot") + vec3(0, 0.05f, 0)), S + "Foot");
  }
  m.Add("Gun", Rifle().Move(J("Gun")), "Gun");
  m.markers.push_back({"Muzzle", "Gun", J("Gun") + kMuzzle});

  // Skin weights shared at the bends.
  m.Blend("Spine", "Hips", {0, 1, 0}, 0.05f, 0.3f);
  m.Blend("Chest", "Spine", {0, 1, 0}, 0.06f, 0.3f);
  m.Blend("Neck", "Chest", {0, 1, 0}, 0.03f, 0.12f);
  m.Blend("Head", "Neck", {0, 1, 0}, 0.03f, 0.1f);
  for (const std::string S : {"L", "R"}) {
    const vec3 arm = J(S + "LowerArm") - J(S + "UpperArm");
    const vec3 fore = J(S + "Hand") - J(S + "LowerArm");
    const vec3 thigh = J(S + "LowerLeg") - J(S + "UpperLeg");
    const vec3 shin = J(S + "Foot") - J(S + "LowerLeg");
    m.Blend(S + "UpperArm", S + "Shoulder", arm, 0.05f, 0.12f);
    m.Blend(S + "LowerArm", S + "UpperArm", arm + fore, 0.05f, 0.09f);
    m.Blend(S + "UpperLeg", "Hips", thigh, 0.06f, 0.16f);
    m.Blend(S + "LowerLeg", S + "UpperLeg", thigh + shin, 0.06f, 0.1f);
    m.Blend(S + "Foot", S + "LowerLeg", shin, 0.03f, 0.08f);
  }

  m.clips = {{"idle", 1.0f, Idle},   {"walk", 1.0f, Walk},  {"run", 0.8f, Run},
             {"aim", 1.0f, Aim},     {"shoot", 0.6f, Shoot}, {"hit", 0.4f, Hit},
             {"attack", 0.8f, Attack}, {"death", 1.2f, Death}};

  // While aiming and shooting the muzzle is at the trooper's fire point.
  CheckMarker(m, "Muzzle", {"aim", "shoot"}, kFirePoint, 0.05f);
  return m;
}

}  // namespace

Model MakeSoldier() { return Soldier(); }

}  // namespace art

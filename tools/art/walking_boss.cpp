// The walking boss: a 3 m, two-legged war machine (its template's capsule
// is 3 m tall and 1.4 m across, its visor at 2.6 m). A sloped armoured hull
// with a glowing visor, a triple-barrel cannon for a right forearm (the
// `Muzzle`), a rocket pod on the left, heavy legs. Its fire clip holds the
// cannon level with the muzzle at (0.88, 1.75, 1.25) from the root, its
// shot at 0.4 s. Its death sinks it to its knees and forward; the root
// moves (the boss has no pose of its own).

#include <cmath>

#include "assets.h"
#include "body.h"

namespace art {

namespace {

constexpr vec3 kFirePoint(0.88f, 1.75f, 1.25f);

Skeleton WalkerSkeleton() {
  Skeleton s;
  s.Add("Root", "", {0, 0, 0});
  s.Add("Hips", "Root", {0, 1.45f, 0});
  s.Add("Torso", "Hips", {0, 1.75f, 0});
  for (int side = 0; side < 2; ++side) {
    const std::string S = side ? "R" : "L";
    const float x = side ? 1.0f : -1.0f;
    s.Add(S + "UpperLeg", "Hips", {0.42f * x, 1.40f, 0});
    s.Add(S + "LowerLeg", S + "UpperLeg", {0.46f * x, 0.82f, 0.10f});
    s.Add(S + "Foot", S + "LowerLeg", {0.46f * x, 0.22f, 0});
    s.Add(S + "UpperArm", "Torso", {0.85f * x, 2.32f, 0});
    s.Add(S + "LowerArm", S + "UpperArm", {0.88f * x, 1.80f, 0});
  }
  s.Add("Gun", "RLowerArm", {0.88f, 1.75f, 0.30f});
  s.Add("Launcher", "LLowerArm", {-0.88f, 1.78f, 0.25f});
  return s;
}

void Idle(float t, Pose& p) {
  // The hydraulics breathe; the hull scans left and right.
  const float b = Wave(t);
  p.Shift("Hips", vec3(0, -0.015f + 0.01f * b, 0));
  p.Turn("Torso", vec3(1.0f * b, 6 * Wave(t, 1, 0.15f), 0));
  Knee(p, "LLowerLeg", 4 + 2 * b);
  Knee(p, "RLowerLeg", 4 + 2 * b);
  Swing(p, "LUpperLeg", 2 + b);
  Swing(p, "RUpperLeg", 2 + b);
  p.Turn("RUpperArm", vec3(1.5f * b, 0, 0));
  p.Turn("LUpperArm", vec3(-1.5f * b, 0, 0));
}

void Walk(float t, Pose& p) {
  // Two heavy steps per cycle: each foot lifts high and stamps down, the
  // hull sways over the standing leg, the arms counter-swing.
  const float ph = t / 1.2f;
  const float left = 22 * Wave(ph), right = -left;
  const float lk = 6 + 50 * std::max(0.0f, Wave(ph, 1, 0.25f));
  const float rk = 6 + 50 * std::max(0.0f, -Wave(ph, 1, 0.25f));
  Swing(p, "LUpperLeg", left);
  Swing(p, "RUpperLeg", right);
  Knee(p, "LLowerLeg", lk);
  Knee(p, "RLowerLeg", rk);
  Swing(p, "LFoot", 0.5f * left - 0.5f * lk);
  Swing(p, "RFoot", 0.5f * right - 0.5f * rk);
  p.Shift("Hips", vec3(0.05f * Wave(ph, 1, 0.25f), 0.04f * std::cos(4 * 3.14159265f * ph) - 0.06f, 0));
  p.Turn("Hips", vec3(0, 6 * Wave(ph), -3 * Wave(ph, 1, 0.25f)));
  p.Turn("Torso", vec3(3, -8 * Wave(ph), 4 * Wave(ph, 1, 0.25f)));
  p.Turn("RUpperArm", vec3(8 * Wave(ph), 0, 0));
  p.Turn("LUpperArm", vec3(-8 * Wave(ph), 0, 0));
}

void Fire(float t, Pose& p) {
  // Planted, the cannon level; the shot at 0.4 s throws the arm back and
  // rocks the hull.
  const Keys<float> kick{{0.0f, 0.0f}, {0.4f, 0.0f}, {0.433f, 1.0f}, {0.62f, 0.0f}};
  const float k = kick(t);
  Knee(p, "LLowerLeg", 6);
  Knee(p, "RLowerLeg", 6);
  p.Turn("Torso", vec3(-0.6f * k, 0, 0));
  p.Turn("RUpperArm", vec3(-1.5f * k, 0, 0));
  p.Shift("Gun", vec3(0, 0, -0.03f * k));
  p.Turn("LUpperArm", vec3(-3, 0, 0));
}

void Hit(float t, Pose& p) {
  const Keys<float> f{{0.0f, 0.0f}, {0.08f, 1.0f}, {0.4f, 0.0f}};
  const float k = f(t);
  p.Turn("Torso", vec3(-9 * k, 6 * k, 4 * k));
  p.Shift("Hips", vec3(0, -0.04f * k, -0.06f * k));
  Knee(p, "LLowerLeg", 4 + 12 * k);
  Knee(p, "RLowerLeg", 4 + 12 * k);
  Swing(p, "LUpperLeg", 6 * k);
  Swing(p, "RUpperLeg", 6 * k);
  p.Turn("RUpperArm", vec3(-18 * k, 0, 8 * k));
  p.Turn("LUpperArm", vec3(-14 * k, 0, -8 * k));
}

void Death(float t, Pose& p) {
  // Sinks to its knees, then pitches forward onto them; the arms sag.
  const Keys<float> kneel{{0.0f, 0.0f}, {0.7f, 1.0f}, {1.5f, 1.0f}};
  const Keys<float> fall{{0.5f, 0.0f}, {1.3f, 1.0f}, {1.5f, 1.0f}};
  const float k = kneel(t), f = fall(t);
  // Knees to the ground: the thighs forward, the shins back flat.
  p.Shift("Root", vec3(0, -0.55f * k - 0.12f * f, 0.15f * k + 0.25f * f));
  Swing(p, "LUpperLeg", 55 * k - 20 * f);
  Swing(p, "RUpperLeg", 48 * k - 20 * f);
  Knee(p, "LLowerLeg", 95 * k);
  Knee(p, "RLowerLeg", 90 * k);
  Swing(p, "LFoot", -40 * k);
  Swing(p, "RFoot", -40 * k);
  p.Turn("Hips", vec3(20 * f, 0, 3 * k));
  p.Turn("Torso", vec3(8 * k + 22 * f, -6 * k, -4 * f));
  p.Turn("RUpperArm", vec3(30 * f, 0, 6 * k));
  p.Turn("LUpperArm", vec3(26 * f, 0, -6 * k));
  p.Turn("RLowerArm", vec3(20 * f, 0, 0));
  p.Turn("LLowerArm", vec3(24 * f, 0, 0));
}

Model WalkingBoss() {
  Model m("walking_boss", {{"Body", vec4(0.22f, 0.24f, 0.20f, 1), 0.6f, 0.6f, "metal_dark"},
                           {"Armor", vec4(0.42f, 0.44f, 0.34f, 1), 0.5f, 0.5f, "painted_metal"},
                           {"Glow", vec4(1.0f, 0.45f, 0.1f, 1), 0.2f, 0, ""},
                           {"Gun", vec4(0.10f, 0.10f, 0.11f, 1), 0.35f, 0.9f, "metal_dark"}});
  m.skeleton = WalkerSkeleton();
  const Skeleton& s = *m.skeleton;
  auto J = [&](const std::string& n) { return s.joints()[size_t(s[n])].bind; };

  // Pelvis and the hull: sloped front armour, a visor slit, side plates,
  // exhaust stacks behind.
  m.Add("Body", BevelBox({0.74f, 0.36f, 0.62f}, 0.06f).Move({0, 1.45f, 0}), "Hips");
  m.Add("Body", Cylinder(0.3f, 0.3f, 12).Move({0, 1.68f, 0}), "Torso");
  m.Add("Armor", Side({{-0.46f, 1.80f}, {0.36f, 1.80f}, {0.52f, 2.10f}, {0.52f, 2.50f},
                       {0.46f, 2.76f}, {0.26f, 2.92f}, {-0.46f, 2.92f}},
                      1.20f),
        "Torso");
  m.Add("Body", BevelBox({1.0f, 0.3f, 0.1f}, 0.03f).Move({0, 2.6f, 0.5f}), "Torso");
  m.Add("Glow", BevelBox({0.86f, 0.16f, 0.06f}, 0.02f).Move({0, 2.6f, 0.54f}), "Torso");
  m.Add("Armor", BevelBox({0.08f, 0.9f, 0.8f}, 0.02f).Move({0.62f, 2.32f, -0.02f}), "Torso");
  m.Add("Armor", BevelBox({0.08f, 0.9f, 0.8f}, 0.02f).Move({-0.62f, 2.32f, -0.02f}), "Torso");
  for (float x : {-0.3f, 0.3f}) {
    m.Add("Body", Cylinder(0.09f, 0.7f, 10).Move({x, 2.85f, -0.52f}), "Torso");
    m.Add("Glow", Cylinder(0.065f, 0.02f, 10).Move({x, 3.2f, -0.52f}), "Torso");
  }
  m.Add("Body", BevelBox({0.5f, 0.5f, 0.25f}, 0.05f).Move({0, 2.25f, -0.56f}), "Torso");
  // Arms: shoulder armour, pistoned upper arms, the cannon and the pod.
  for (int side = 0; side < 2; ++side) {
    const std::string S = side ? "R" : "L";
    const float x = side ? 1.0f : -1.0f;
    m.Add("Armor", BevelBox({0.42f, 0.36f, 0.64f}, 0.06f).Move(J(S + "UpperArm") + vec3(0.04f * x, 0.12f, 0)), S + "UpperArm");
    m.Add("Body", Limb(J(S + "UpperArm"), J(S + "LowerArm"), 0.13f, 0.11f, 10), S + "UpperArm");
    m.Add("Body", Sphere(0.14f, 10, 6).Move(J(S + "LowerArm")), S + "LowerArm");
  }
  const vec3 g = J("Gun");
  m.Add("Gun", BevelBox({0.32f, 0.32f, 0.62f}, 0.05f).Move(g + vec3(0, 0, -0.05f)), "Gun");
  for (int i = 0; i < 3; ++i) {
    const float a = glm::radians(90.0f + 120.0f * float(i));
    const vec3 o(0.075f * std::cos(a), 0.075f * std::sin(a), 0);
    m.Add("Gun", AlongZ(Cylinder(0.045f, 0.72f, 8)).Move(g + o + vec3(0, 0, 0.6f)), "Gun");
  }
  m.Add("Gun", AlongZ(Tube(0.15f, 0.12f, 0.08f, 12)).Move(g + vec3(0, 0, 0.9f)), "Gun");
  m.Add("Gun", AlongZ(Tube(0.15f, 0.12f, 0.06f, 12)).Move(g + vec3(0, 0, 0.3f)), "Gun");
  m.markers.push_back({"Muzzle", "Gun", kFirePoint});
  const vec3 l = J("Launcher");
  m.Add("Gun", BevelBox({0.36f, 0.34f, 0.6f}, 0.05f).Move(l), "Launcher");
  for (int i = 0; i < 4; ++i) {
    const vec3 o((i % 2 ? 0.08f : -0.08f), (i / 2 ? 0.08f : -0.08f), 0.3f);
    m.Add("Glow", AlongZ(Cylinder(0.05f, 0.02f, 8)).Move(l + o), "Launcher");
  }
  // Legs: thick thighs, armoured knees, shins with pistons, broad feet.
  for (int side = 0; side < 2; ++side) {
    const std::string S = side ? "R" : "L";
    const vec3 hip = J(S + "UpperLeg"), knee = J(S + "LowerLeg"), foot = J(S + "Foot");
    m.Add("Body", Sphere(0.2f, 10, 6).Move(hip), S + "UpperLeg");
    m.Add("Body", BevelBox({0.32f, 0.62f, 0.38f}, 0.06f).Move((hip + knee) * 0.5f), S + "UpperLeg");
    m.Add("Armor", BevelBox({0.34f, 0.3f, 0.2f}, 0.05f).Move(knee + vec3(0, 0.02f, 0.18f)), S + "LowerLeg");
    m.Add("Body", Limb(knee, foot + vec3(0, 0.05f, 0), 0.16f, 0.13f, 10), S + "LowerLeg");
    m.Add("Gun", Limb(knee + vec3(0, -0.05f, -0.18f), foot + vec3(0, 0.16f, -0.16f), 0.045f, 0.045f, 6), S + "LowerLeg");
    m.Add("Armor", BevelBox({0.42f, 0.2f, 0.74f}, 0.06f).Move(foot + vec3(0, -0.12f, 0.1f)), S + "Foot");
    m.Add("Body", BevelBox({0.3f, 0.1f, 0.3f}, 0.03f).Move(foot + vec3(0, -0.17f, -0.3f)), S + "Foot");
  }

  m.Blend("Torso", "Hips", {0, 1, 0}, 0.06f, 0.45f);
  for (const std::string S : {"L", "R"}) {
    const vec3 thigh = J(S + "LowerLeg") - J(S + "UpperLeg");
    const vec3 shin = J(S + "Foot") - J(S + "LowerLeg");
    m.Blend(S + "LowerLeg", S + "UpperLeg", thigh + shin, 0.06f, 0.2f);
    m.Blend(S + "LowerArm", S + "UpperArm", J(S + "LowerArm") - J(S + "UpperArm"), 0.05f, 0.16f);
  }

  m.clips = {{"walk", 1.2f, Walk},
             {"fire", 0.8f, Fire},
             {"idle", 1.0f, Idle},
             {"hit", 0.4f, Hit},
             {"death", 1.5f, Death}};
  CheckMarker(m, "Muzzle", {"fire"}, kFirePoint, 0.05f);
  return m;
}

}  // namespace

Model MakeWalkingBoss() { return WalkingBoss(); }

}  // namespace art

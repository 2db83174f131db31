// The dissolving robot boss: a 2.6 m armoured robot (its template's capsule
// is 2.6 m tall, 0.6 m round) with a twin cannon on its chest, the muzzle at
// the template's fire point (0, 1.8, 0.8) while it aims and shoots. Big
// fists, a glowing visor and a glowing chest core. Its death sags it and
// freezes; the material's _Progress dissolves it from 0.9 s on (the engine's
// work, not the clip's).

#include <cmath>

#include "assets.h"
#include "body.h"

namespace art {

namespace {

constexpr vec3 kFirePoint(0, 1.8f, 0.8f);

Skeleton RoboSkeleton() {
  Skeleton s;
  s.Add("Hips", "", {0, 1.15f, 0});
  s.Add("Spine", "Hips", {0, 1.38f, 0});
  s.Add("Chest", "Spine", {0, 1.65f, 0});
  s.Add("Neck", "Chest", {0, 2.22f, 0});
  s.Add("Head", "Neck", {0, 2.30f, 0});
  for (int side = 0; side < 2; ++side) {
    const std::string S = side ? "R" : "L";
    const float x = side ? 1.0f : -1.0f;
    s.Add(S + "Shoulder", "Chest", {0.20f * x, 2.05f, 0});
    s.Add(S + "UpperArm", S + "Shoulder", {0.56f * x, 2.05f, 0});
    s.Add(S + "LowerArm", S + "UpperArm", {0.64f * x, 1.60f, -0.02f});
    s.Add(S + "Hand", S + "LowerArm", {0.68f * x, 1.20f, 0.02f});
    s.Add(S + "UpperLeg", "Hips", {0.26f * x, 1.08f, 0});
    s.Add(S + "LowerLeg", S + "UpperLeg", {0.28f * x, 0.62f, 0.03f});
    s.Add(S + "Foot", S + "LowerLeg", {0.29f * x, 0.16f, 0});
  }
  s.Add("Gun", "Chest", {0, 1.8f, 0.32f});
  return s;
}

void Idle(float t, Pose& p) {
  const float b = Wave(t);
  p.Turn("Chest", vec3(1.2f * b, 0, 0));
  p.Shift("Hips", vec3(0, -0.01f + 0.006f * b, 0));
  p.Turn("Head", vec3(0, 10 * Wave(t, 1, 0.1f), 0));
  for (const std::string S : {"L", "R"}) {
    const float x = S == "R" ? 1.0f : -1.0f;
    p.Turn(S + "UpperArm", vec3(-4 - 2 * b, 0, 8 * x));
    p.Turn(S + "LowerArm", vec3(-25, 0, 0));
    Knee(p, S + "LowerLeg", 6);
    Swing(p, S + "UpperLeg", 3);
  }
}

// A heavy stride: short steps, the body rolling over each foot.
void Stride(float ph, Pose& p, float step, float lean, float bob) {
  const float left = step * Wave(ph), right = -left;
  const float lk = 8 + 1.6f * step * std::max(0.0f, Wave(ph, 1, 0.25f));
  const float rk = 8 + 1.6f * step * std::max(0.0f, -Wave(ph, 1, 0.25f));
  Swing(p, "LUpperLeg", left);
  Swing(p, "RUpperLeg", right);
  Knee(p, "LLowerLeg", lk);
  Knee(p, "RLowerLeg", rk);
  Swing(p, "LFoot", 0.4f * left - 0.4f * lk);
  Swing(p, "RFoot", 0.4f * right - 0.4f * rk);
  p.Shift("Hips", vec3(0, bob * std::cos(4 * 3.14159265f * ph) - 0.03f, 0));
  p.Turn("Hips", vec3(lean * 0.3f, 7 * Wave(ph), 3 * Wave(ph, 1, 0.25f)));
  p.Turn("Spine", vec3(lean * 0.4f, -4 * Wave(ph), 0));
  p.Turn("Chest", vec3(lean * 0.3f, -5 * Wave(ph), -2 * Wave(ph, 1, 0.25f)));
  Swing(p, "LUpperArm", -0.7f * left);
  Swing(p, "RUpperArm", -0.7f * right);
  p.Turn("LUpperArm", vec3(0, 0, -8));
  p.Turn("RUpperArm", vec3(0, 0, 8));
  p.Turn("LLowerArm", vec3(-25 - 0.3f * std::max(0.0f, left), 0, 0));
  p.Turn("RLowerArm", vec3(-25 - 0.3f * std::max(0.0f, right), 0, 0));
}

void Walk(float t, Pose& p) { Stride(t / 1.5f, p, 20, 4, 0.03f); }
void Run(float t, Pose& p) { Stride(t / 1.0f, p, 32, 14, 0.06f); }

// Braced to fire: feet apart, arms forward gripping the cannon's handles,
// the chest square so the cannon points straight ahead.
void Braced(Pose& p, float recoil) {
  Swing(p, "LUpperLeg", 10);
  Swing(p, "RUpperLeg", -8);
  Knee(p, "LLowerLeg", 14);
  Knee(p, "RLowerLeg", 8);
  p.Turn("LUpperLeg", vec3(0, 0, -4));
  p.Turn("RUpperLeg", vec3(0, 0, 4));
  p.Turn("Chest", vec3(-recoil, 0, 0));
  for (const std::string S : {"L", "R"}) {
    const float x = S == "R" ? 1.0f : -1.0f;
    Swing(p, S + "UpperArm", 28);
    p.Turn(S + "UpperArm", vec3(0, -12 * x, 6 * x));
    p.Turn(S + "LowerArm", vec3(-55, 0, 0));
  }
}

void Aim(float t, Pose& p) {
  Braced(p, 0);
  p.Turn("Head", vec3(0, 3 * Wave(t), 0));
}

void Shoot(float t, Pose& p) {
  const Keys<float> kick{{0.0f, 0.0f}, {0.3f, 0.0f}, {0.333f, 1.0f}, {0.5f, 0.0f}};
  const float k = kick(t);
  Braced(p, 1.5f * k);
  p.Shift("Chest", vec3(0, 0, -0.01f * k));
  p.Shift("Gun", vec3(0, 0, -0.025f * k));
}

void Hit(float t, Pose& p) {
  const Keys<float> f{{0.0f, 0.0f}, {0.08f, 1.0f}, {0.4f, 0.0f}};
  const float k = f(t);
  Idle(0, p);
  p.Turn("Spine", vec3(-7 * k, 0, 3 * k));
  p.Turn("Chest", vec3(-8 * k, 8 * k, 0));
  p.Turn("Head", vec3(-12 * k, -10 * k, 0));
  p.Turn("LUpperArm", vec3(-20 * k, 0, -15 * k));
  p.Turn("RUpperArm", vec3(-15 * k, 0, 15 * k));
  p.Shift("Hips", vec3(0, -0.02f * k, -0.05f * k));
}

void Die(float t, Pose& p) {
  // It sags where it stands and freezes: knees buckle, the torso folds
  // forward, the arms hang, the head drops. Still from 0.7 s on.
  const Keys<float> sag{{0.0f, 0.0f}, {0.7f, 1.0f}, {1.0f, 1.0f}};
  const Keys<float> head{{0.15f, 0.0f}, {0.75f, 1.0f}};
  const float s = sag(t), h = head(t);
  p.Shift("Hips", vec3(0, -0.32f * s, -0.05f * s));
  Swing(p, "LUpperLeg", 35 * s);
  Swing(p, "RUpperLeg", 30 * s);
  Knee(p, "LLowerLeg", 70 * s);
  Knee(p, "RLowerLeg", 62 * s);
  Swing(p, "LFoot", -30 * s);
  Swing(p, "RFoot", -28 * s);
  p.Turn("Spine", vec3(14 * s, 0, 4 * s));
  p.Turn("Chest", vec3(16 * s, -5 * s, 3 * s));
  p.Turn("Head", vec3(35 * h, 0, -12 * h));
  for (const std::string S : {"L", "R"}) {
    const float x = S == "R" ? 1.0f : -1.0f;
    p.Turn(S + "UpperArm", vec3(-6 + 16 * s, 0, (8 - 6 * s) * x));
    p.Turn(S + "LowerArm", vec3(-25 + 15 * s, 0, 0));
  }
}

Model RoboBoss() {
  Model m("robo_boss", {{"Body", vec4(0.30f, 0.34f, 0.42f, 1), 0.4f, 0.7f, "painted_metal"},
                        {"Trim", vec4(0.06f, 0.06f, 0.07f, 1), 0.5f, 0.8f, "metal_dark"},
                        {"Glow", vec4(0.2f, 0.9f, 1.0f, 1), 0.2f, 0, ""},
                        {"Gun", vec4(0.08f, 0.08f, 0.09f, 1), 0.35f, 0.9f, "metal_dark"}});
  m.skeleton = RoboSkeleton();
  const Skeleton& s = *m.skeleton;
  auto J = [&](const std::string& n) { return s.joints()[size_t(s[n])].bind; };

  // Pelvis block and a jointed waist.
  m.Add("Body", BevelBox({0.62f, 0.28f, 0.42f}, 0.06f).Move({0, 1.12f, 0}), "Hips");
  m.Add("Trim", Cylinder(0.2f, 0.24f, 12).Move({0, 1.36f, 0}), "Spine");
  m.Add("Trim", BevelBox({0.5f, 0.12f, 0.34f}, 0.03f).Move({0, 1.42f, 0}), "Spine");
  // The chest: a broad armoured box tapering to the waist, shoulder yokes,
  // the glowing core and vents.
  m.Add("Body", Lathe({{0.0f, 1.48f}, {0.34f, 1.48f}, {0.52f, 1.80f}, {0.56f, 2.05f},
                       {0.42f, 2.22f}, {0.0f, 2.24f}},
                      8)
                    .Turn({0, 22.5f, 0})
                    .Scale({1.0f, 1.0f, 0.72f}),
        "Chest");
  m.Add("Body", BevelBox({0.36f, 0.20f, 0.46f}, 0.05f).Move({0.44f, 2.12f, 0}), "Chest");
  m.Add("Body", BevelBox({0.36f, 0.20f, 0.46f}, 0.05f).Move({-0.44f, 2.12f, 0}), "Chest");
  m.Add("Glow", Cylinder(0.09f, 0.04f, 12).Turn({90, 0, 0}).Move({0.0f, 2.03f, 0.39f}), "Chest");
  m.Add("Trim", Tube(0.12f, 0.09f, 0.05f, 12).Turn({90, 0, 0}).Move({0.0f, 2.03f, 0.385f}), "Chest");
  for (int i = 0; i < 3; ++i)
    for (float x : {-0.3f, 0.3f})
      m.Add("Trim", Box({0.16f, 0.025f, 0.02f}).Move({x, 1.86f - 0.05f * float(i), 0.36f}), "Chest");
  // The cannon: a mount on the chest and two barrels, the muzzle at their
  // ends' centre.
  const vec3 g = J("Gun");
  m.Add("Gun", BevelBox({0.34f, 0.2f, 0.22f}, 0.04f).Move(g + vec3(0, 0, 0.02f)), "Gun");
  for (float x : {-0.07f, 0.07f}) {
    m.Add("Gun", AlongZ(Cylinder(0.05f, 0.36f, 10)).Move(g + vec3(x, 0, 0.28f)), "Gun");
    m.Add("Gun", AlongZ(Tube(0.062f, 0.04f, 0.1f, 10)).Move(g + vec3(x, 0, 0.43f)), "Gun");
  }
  m.Add("Glow", AlongZ(Cylinder(0.03f, 0.01f, 8)).Move(g + vec3(0, 0.11f, 0.06f)), "Gun");
  m.markers.push_back({"Muzzle", "Gun", g + vec3(0, 0, 0.48f)});
  // Head: a helmet-like dome with a glowing visor slit.
  m.Add("Trim", Cylinder(0.1f, 0.14f, 10).Move({0, 2.26f, 0}), "Neck");
  m.Add("Body", BevelBox({0.34f, 0.26f, 0.32f}, 0.08f).Move({0, 2.44f, 0.02f}), "Head");
  m.Add("Glow", BevelBox({0.26f, 0.05f, 0.05f}, 0.015f).Move({0, 2.46f, 0.17f}), "Head");
  m.Add("Trim", Box({0.04f, 0.12f, 0.04f}).Move({0.12f, 2.62f, -0.05f}), "Head");
  // Arms: round shoulders, armoured upper arms, forearms with plates, fists.
  for (int side = 0; side < 2; ++side) {
    const std::string S = side ? "R" : "L";
    const float x = side ? 1.0f : -1.0f;
    m.Add("Body", Sphere(0.2f, 12, 7, 0, 110).Move(J(S + "UpperArm") + vec3(0, 0.05f, 0)), S + "Shoulder");
    m.Add("Trim", Limb(J(S + "UpperArm"), J(S + "LowerArm"), 0.11f, 0.09f, 10), S + "UpperArm");
    m.Add("Trim", Sphere(0.11f, 10, 6).Move(J(S + "LowerArm")), S + "LowerArm");
    m.Add("Body", Limb(J(S + "LowerArm") + vec3(0, -0.05f, 0), J(S + "Hand") + vec3(0, 0.04f, 0), 0.14f, 0.12f, 8),
          S + "LowerArm");
    m.Add("Trim", Fist(side == 1, 2.1f).Move(J(S + "Hand") + vec3(0, -0.02f, -0.08f)), S + "Hand");
    // Legs: thick thighs, knee caps, shins with pistons, wide feet.
    m.Add("Trim", Limb(J(S + "UpperLeg"), J(S + "LowerLeg"), 0.15f, 0.12f, 10), S + "UpperLeg");
    m.Add("Body", BevelBox({0.26f, 0.34f, 0.28f}, 0.05f).Move((J(S + "UpperLeg") + J(S + "LowerLeg")) * 0.5f + vec3(0.02f * x, 0.04f, 0.02f)),
          S + "UpperLeg");
    m.Add("Body", Sphere(0.13f, 10, 6).Move(J(S + "LowerLeg") + vec3(0, 0, 0.04f)), S + "LowerLeg");
    m.Add("Body", Limb(J(S + "LowerLeg"), J(S + "Foot") + vec3(0, 0.04f, 0), 0.14f, 0.11f, 8), S + "LowerLeg");
    m.Add("Trim", Limb(J(S + "LowerLeg") + vec3(0, -0.08f, -0.12f), J(S + "Foot") + vec3(0, 0.1f, -0.1f), 0.035f, 0.035f, 6),
          S + "LowerLeg");
    m.Add("Trim", BevelBox({0.26f, 0.16f, 0.46f}, 0.05f).Move(J(S + "Foot") + vec3(0, -0.08f, 0.08f)), S + "Foot");
    m.Add("Glow", Box({0.12f, 0.03f, 0.02f}).Move(J(S + "Foot") + vec3(0, -0.06f, 0.315f)), S + "Foot");
  }

  m.Blend("Spine", "Hips", {0, 1, 0}, 0.05f, 0.4f);
  m.Blend("Chest", "Spine", {0, 1, 0}, 0.05f, 0.4f);
  for (const std::string S : {"L", "R"}) {
    const vec3 arm = J(S + "LowerArm") - J(S + "UpperArm");
    const vec3 thigh = J(S + "LowerLeg") - J(S + "UpperLeg");
    const vec3 shin = J(S + "Foot") - J(S + "LowerLeg");
    m.Blend(S + "LowerArm", S + "UpperArm", arm, 0.05f, 0.15f);
    m.Blend(S + "LowerLeg", S + "UpperLeg", thigh + shin, 0.06f, 0.16f);
    m.Blend(S + "UpperLeg", "Hips", thigh, 0.06f, 0.2f);
  }

  m.clips = {{"idle", 1.0f, Idle}, {"walk", 1.5f, Walk},   {"run", 1.0f, Run}, {"aim", 1.0f, Aim},
             {"shoot", 0.6f, Shoot}, {"hit", 0.4f, Hit}, {"die", 1.0f, Die}};
  CheckMarker(m, "Muzzle", {"aim", "shoot"}, kFirePoint, 0.05f);
  return m;
}

}  // namespace

Model MakeRoboBoss() { return RoboBoss(); }

}  // namespace art

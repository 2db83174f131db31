#include "fp_rig.h"

#include <memory>
#include <stdexcept>

namespace art {

namespace {

constexpr float kUpper = 0.34f, kLower = 0.33f;
const vec3 kRightShoulder(0.17f, -0.28f, -0.02f);
const vec3 kLeftShoulder(-0.1f, -0.26f, 0.08f);
// Elbows hang down and out.
const vec3 kRightPole(0.55f, -0.7f, 0.05f);
const vec3 kLeftPole(-0.5f, -0.7f, 0.1f);
// Where the left fist waits, out of the view, when the weapon is one-handed.
const mat4 kLeftPark = At(vec3(-0.2f, -0.45f, 0.22f), vec3(-20, 0, 15));

glm::mat3 Rot(const mat4& m) { return glm::mat3(m); }
vec3 Pos(const mat4& m) { return vec3(m[3]); }

// The hand joint's world transform for its fist to stand in frame `grip`,
// the fist modelled in the bind pose turned by `bind`.
mat4 HandJoint(const mat4& grip, bool right, const glm::mat3& bind) {
  mat4 h = mat4(Rot(grip) * glm::transpose(bind));
  h[3] = vec4(Pos(grip) - Rot(grip) * FistHole(right), 1);
  return h;
}

mat4 Blend(const mat4& a, const mat4& b, float t) {
  const quat qa = glm::quat_cast(Rot(a)), qb = glm::quat_cast(Rot(b));
  mat4 m = glm::mat4_cast(glm::slerp(qa, qb, t));
  m[3] = vec4(glm::mix(Pos(a), Pos(b), t), 1);
  return m;
}

// What a frame of a clip asks for, besides the parts' own moves.
struct Frame {
  vec3 off{0}, turn{0};  // the weapon, from rest (view metres; weapon-frame degrees)
  float on_part = 0;     // the left fist: 0 at its rest grip, 1 on the reloaded part
  float park = 0;        // and 1 away below the view
};

struct Shared {
  FpWeapon w;
  mat4 rest;
  glm::mat3 bind_left, bind_right;
  vec3 weapon_from_hand;  // the Weapon joint's rest, from RHand
};

// Poses the arms for a frame once the parts' locals are set.
void PoseArms(const Shared& s, Pose& p, const Frame& f) {
  const mat4 weapon = glm::translate(mat4(1), s.w.rest_at + f.off) *
                      glm::mat4_cast(Rotation(s.w.rest_turn)) * glm::mat4_cast(Rotation(f.turn));
  Reach(p, "RUpperArm", "RLowerArm", "RHand", weapon * glm::translate(mat4(1), -s.weapon_from_hand),
        kRightPole, vec3(0, 0, 1));
  mat4 grip;
  if (s.w.family == Family::kKnife || s.w.family == Family::kGrenade) {
    grip = kLeftPark;
  } else {
    // The anchors' frames: their joint's world place, their joint's world
    // turn (parts turn with the weapon and with their own moves).
    auto frame_of = [&](const std::string& j) { return p.World(j); };
    const mat4 rest_grip = frame_of(s.w.left_anchor) * s.w.left_grip;
    grip = rest_grip;
    if (f.on_part > 0 && !s.w.part.empty())
      grip = Blend(rest_grip, frame_of(s.w.part) * s.w.left_on_part, f.on_part);
    if (f.park > 0) grip = Blend(grip, kLeftPark, f.park);
  }
  Reach(p, "LUpperArm", "LLowerArm", "LHand", HandJoint(grip, false, s.bind_left), kLeftPole,
        vec3(0, 0, 1));
}

// The weapon's turns are given in its own frame; a joint's local turn of
// a part is in the weapon's axes too, since every rest rotation is the
// identity.
float Frac(float t, float length) { return length > 0 ? t / length : 0; }

void Draw(const Shared& s, float t, Pose& p) {
  // Up from below the view, turning level as it comes.
  const Keys<vec3> off{{0.0f, vec3(0.02f, -0.34f, -0.06f)}, {0.25f, vec3(0)}};
  const Keys<vec3> turn{{0.0f, vec3(45, -15, 30)}, {0.25f, vec3(0)}};
  // The left fist meets the weapon as it arrives.
  const Keys<float> park{{0.0f, 1.0f}, {0.2f, 0.0f}};
  Frame f;
  f.off = off(t);
  f.turn = turn(t);
  f.park = park(t);
  PoseArms(s, p, f);
}

void Idle(const Shared& s, float t, Pose& p) {
  // One slow breath in the two seconds, and a little sway.
  const float b = Wave(t / 2.0f);
  Frame f;
  f.off = vec3(0.002f * Wave(t / 2.0f, 1, 0.25f), 0.004f * b, 0.001f * b);
  f.turn = vec3(0.6f * b, 0.4f * Wave(t / 2.0f, 1, 0.25f), 0.3f * b);
  PoseArms(s, p, f);
}

void Fire(const Shared& s, float t, Pose& p) {
  const float L = s.w.fire;
  Frame f;
  switch (s.w.family) {
    case Family::kKnife: {
      // A stab: forward and a little in, the blade level, and back.
      const Keys<vec3> off{{0.0f, vec3(0)}, {0.4f * L, vec3(-0.05f, 0.06f, 0.2f)}, {L, vec3(0)}};
      const Keys<vec3> turn{{0.0f, vec3(0)}, {0.4f * L, vec3(-25, -10, 0)}, {L, vec3(0)}};
      f.off = off(t);
      f.turn = turn(t);
      break;
    }
    case Family::kGrenade: {
      // A throw: back over the shoulder, over and forward; the grenade is
      // gone from the hand at the release and a new one comes up from below.
      const Keys<vec3> off{{0.0f, vec3(0)},
                           {0.10f, vec3(0.04f, 0.14f, -0.12f)},
                           {0.22f, vec3(-0.06f, 0.16f, 0.18f)},
                           {0.30f, vec3(-0.04f, -0.2f, 0.05f)},
                           {0.40f, vec3(0)}};
      const Keys<vec3> turn{{0.0f, vec3(0)},
                            {0.10f, vec3(-40, 0, 20)},
                            {0.22f, vec3(30, 0, -10)},
                            {0.30f, vec3(50, 0, 0)},
                            {0.40f, vec3(0)}};
      f.off = off(t);
      f.turn = turn(t);
      const float shown = t < 0.22f || t >= 0.34f ? 1.0f : 0.0f;
      p["Weapon"].s = vec3(shown);
      break;
    }
    default: {
      // Kick: back and up at once, home by the end.
      const Keys<float> kick{{0.0f, 0.0f}, {0.3f * L, 1.0f}, {L, 0.0f}};
      const float k = kick(t);
      f.off = vec3(0, 0.004f * s.w.kick_up * k, -s.w.kick_back * k);
      f.turn = vec3(-s.w.kick_up * k, 0, 0.3f * s.w.kick_up * k);
      if (s.w.family == Family::kPistol) p.Shift("Slide", vec3(0, 0, -0.035f * k));
      if (s.w.family == Family::kMagazine && p.skeleton->Has("Bolt"))
        p.Shift("Bolt", vec3(0, 0, -0.05f * k));
      if (s.w.family == Family::kGatling)
        p.Turn("Barrels", vec3(0, 0, 60.0f * t / L));  // one barrel on per shot
      if (s.w.family == Family::kPump) {
        // The pump racks after the shot, back and forward.
        const Keys<float> pump{{0.35f * L, 0.0f}, {0.6f * L, 1.0f}, {0.85f * L, 0.0f}};
        p.Shift("Pump", vec3(0, 0, -0.09f * pump(t)));
      }
    }
  }
  PoseArms(s, p, f);
}

void Reload(const Shared& s, float t, Pose& p) {
  const float x = Frac(t, s.w.reload);  // the moments: .15 .35 .55 .75 .9
  Frame f;
  // The weapon comes up and rolls to show its side (0.15), holds while the
  // part is changed, comes back down (0.75), is made ready (0.9) and is at
  // rest at the end.
  const Keys<vec3> off{{0.0f, vec3(0)},  {0.15f, vec3(-0.04f, 0.05f, -0.02f)},
                       {0.55f, vec3(-0.04f, 0.05f, -0.02f)}, {0.75f, vec3(-0.01f, 0.01f, 0)},
                       {0.9f, vec3(0, -0.01f, 0)}, {1.0f, vec3(0)}};
  Keys<vec3> turn{{0.0f, vec3(0)},           {0.15f, vec3(-10, 8, -28)},
                  {0.55f, vec3(-10, 8, -28)}, {0.75f, vec3(-3, 2, -8)},
                  {0.9f, vec3(2, 0, 0)},      {1.0f, vec3(0)}};
  if (s.w.family == Family::kPump) {
    // Belly up to the left hand: the loading port faces it.
    turn = Keys<vec3>{{0.0f, vec3(0)},           {0.15f, vec3(-12, 5, 38)},
                      {0.55f, vec3(-12, 5, 38)}, {0.75f, vec3(-3, 0, 8)},
                      {0.9f, vec3(2, 0, 0)},      {1.0f, vec3(0)}};
  }
  if (s.w.family == Family::kBreak || s.w.family == Family::kGatling) {
    turn = Keys<vec3>{{0.0f, vec3(0)},          {0.15f, vec3(-6, 12, -12)},
                      {0.75f, vec3(-6, 12, -12)}, {0.9f, vec3(2, 0, 0)},
                      {1.0f, vec3(0)}};
  }
  f.off = off(x);
  f.turn = turn(x);
  const vec3 out = s.w.part_out;
  switch (s.w.family) {
    case Family::kMagazine:
    case Family::kPistol: {
      // Out at 0.35 (pulled by the left fist), away out of the view, a full
      // one back under the well, in at 0.55; the hand goes home.
      const Keys<vec3> mag{{0.25f, vec3(0)},         {0.35f, out},
                           {0.43f, out * 3.5f + vec3(-0.08f, 0, -0.04f)},
                           {0.49f, out * 1.2f},       {0.55f, vec3(0)}};
      p.Shift(s.w.part, mag(x));
      const Keys<float> hand{{0.12f, 0.0f}, {0.25f, 1.0f}, {0.56f, 1.0f}, {0.7f, 0.0f}};
      f.on_part = hand(x);
      // Ready: the slide or the bolt racked.
      const Keys<float> rack{{0.8f, 0.0f}, {0.86f, 1.0f}, {0.9f, 0.0f}};
      if (s.w.family == Family::kPistol) p.Shift("Slide", vec3(0, 0, -0.04f * rack(x)));
      if (p.skeleton->Has("Bolt")) p.Shift("Bolt", vec3(0, 0, -0.06f * rack(x)));
      break;
    }
    case Family::kPump: {
      // A shell from below (in the left fist), to the loading port (0.35),
      // pushed in (0.55) and gone into the tube; then the pump racks (0.9).
      const Keys<vec3> shell{{0.15f, out * 3.0f + vec3(-0.1f, 0, -0.05f)},
                             {0.35f, out},
                             {0.55f, vec3(0)}};
      p.Shift("Shell", shell(x));
      p["Shell"].s = vec3(x > 0.14f && x < 0.57f ? 1.0f : 0.0f);
      const Keys<float> hand{{0.08f, 0.0f}, {0.18f, 1.0f}, {0.56f, 1.0f}, {0.7f, 0.0f}};
      f.on_part = hand(x);
      const Keys<float> pump{{0.78f, 0.0f}, {0.85f, 1.0f}, {0.9f, 0.0f}};
      p.Shift("Pump", vec3(0, 0, -0.09f * pump(x)));
      break;
    }
    case Family::kGatling: {
      // Open the feed cover (0.15), the empty box out (0.35) and a full one
      // in (0.55), the cover locked (0.75), the barrels turned over (0.9).
      const Keys<float> cover{{0.05f, 0.0f}, {0.15f, 1.0f}, {0.65f, 1.0f}, {0.75f, 0.0f}};
      p.Turn("Breech", vec3(-45 * cover(x), 0, 0));
      const Keys<vec3> box{{0.25f, vec3(0)},           {0.35f, out},
                           {0.43f, out * 3.5f},        {0.49f, out * 1.2f},
                           {0.55f, vec3(0)}};
      p.Shift(s.w.part, box(x));
      const Keys<float> hand{{0.15f, 0.0f}, {0.25f, 1.0f}, {0.56f, 1.0f}, {0.68f, 0.0f}};
      f.on_part = hand(x);
      const Keys<float> spin{{0.82f, 0.0f}, {0.95f, 1.0f}};
      p.Turn("Barrels", vec3(0, 0, 120 * spin(x)));
      break;
    }
    case Family::kBreak: {
      // Open (0.15): the barrel tips down on its hinge; the spent shell out
      // (0.35) and gone; a new one from the left fist in (0.55); closed
      // (0.75).
      const Keys<float> open{{0.04f, 0.0f}, {0.15f, 1.0f}, {0.65f, 1.0f}, {0.75f, 0.0f}};
      p.Turn("Breech", vec3(38 * open(x), 0, 0));
      const Keys<vec3> shell{{0.25f, vec3(0)},
                             {0.35f, out},
                             {0.42f, out + vec3(-0.1f, -0.3f, 0.05f)},
                             {0.47f, out + vec3(-0.06f, -0.14f, 0.02f)},
                             {0.55f, vec3(0)}};
      p.Shift("Shell", shell(x));
      const Keys<float> hand{{0.12f, 0.0f}, {0.22f, 1.0f}, {0.6f, 1.0f}, {0.72f, 0.0f}};
      f.on_part = hand(x);
      break;
    }
    default:
      break;
  }
  PoseArms(s, p, f);
}

}  // namespace

FpRig::FpRig(FpWeapon w)
    : w_(std::move(w)),
      m_(w_.name, {{"Sleeve", vec4(0.16f, 0.19f, 0.14f, 1), 0.9f, 0, "fabric"},
                   {"Glove", vec4(0.07f, 0.07f, 0.065f, 1), 0.8f, 0, "fabric"},
                   w_.metal, w_.furniture, w_.detail}) {
  m_.slots[2].name = "Metal";
  m_.slots[3].name = "Furniture";
  m_.slots[4].name = "Detail";
  rest_ = glm::translate(mat4(1), w_.rest_at) * glm::mat4_cast(Rotation(w_.rest_turn));
  Skeleton s;
  s.Add("Root", "", vec3(0));
  const mat4 right = rest_ * w_.right_grip;
  const vec3 rh = Pos(right) - Rot(right) * FistHole(true);
  s.Add("RUpperArm", "Root", kRightShoulder);
  s.Add("RLowerArm", "RUpperArm", MiddleJoint(kRightShoulder, rh, kUpper, kLower, kRightPole));
  s.Add("RHand", "RLowerArm", rh);
  if (glm::length(rh - kRightShoulder) > kUpper + kLower)
    throw std::runtime_error(w_.name + ": the right hand cannot reach the grip");
  s.Add("Weapon", "RHand", Pos(rest_));
  for (const FpJoint& j : w_.joints) s.Add(j.name, j.parent, vec3(rest_ * vec4(j.at, 1)));
  mat4 left = kLeftPark;
  if (w_.family != Family::kKnife && w_.family != Family::kGrenade) {
    const vec3 anchor = w_.left_anchor == "Weapon"
                            ? vec3(0)
                            : [&] {
                                for (const FpJoint& j : w_.joints)
                                  if (j.name == w_.left_anchor) return j.at;
                                throw std::runtime_error(w_.name + ": no anchor " + w_.left_anchor);
                              }();
    left = rest_ * glm::translate(mat4(1), anchor) * w_.left_grip;
  }
  const vec3 lh = Pos(left) - Rot(left) * FistHole(false);
  if (glm::length(lh - kLeftShoulder) > kUpper + kLower)
    throw std::runtime_error(w_.name + ": the left hand cannot reach its grip");
  s.Add("LUpperArm", "Root", kLeftShoulder);
  s.Add("LLowerArm", "LUpperArm", MiddleJoint(kLeftShoulder, lh, kUpper, kLower, kLeftPole));
  s.Add("LHand", "LLowerArm", lh);
  m_.skeleton = s;
  bind_left_ = Rot(left);
  bind_right_ = Rot(right);
}

void FpRig::Add(const std::string& slot, Mesh m, const std::string& joint) {
  m.Transform(rest_);
  m_.Add(slot, m, joint);
}

void FpRig::AddOn(const std::string& slot, Mesh m, const std::string& joint) {
  for (const FpJoint& j : w_.joints)
    if (j.name == joint) {
      Add(slot, m.Move(j.at), joint);
      return;
    }
  throw std::runtime_error(w_.name + ": no moving part " + joint);
}

Model FpRig::Finish() {
  const Skeleton& s = *m_.skeleton;
  auto J = [&](const std::string& n) { return s.joints()[size_t(s[n])].bind; };
  // Arms: sleeves from the shoulder to the wrist with a cuff, gloved fists,
  // a watch on the left wrist.
  for (const std::string S : {"L", "R"}) {
    const vec3 sh = J(S + "UpperArm"), el = J(S + "LowerArm"), wr = J(S + "Hand");
    m_.Add("Sleeve", Limb(sh, el, 0.062f, 0.054f, 10), S + "UpperArm");
    m_.Add("Sleeve", Sphere(0.054f, 10, 6).Move(el), S + "LowerArm");
    m_.Add("Sleeve", Limb(el, wr + glm::normalize(el - wr) * 0.02f, 0.054f, 0.043f, 10), S + "LowerArm");
    const quat along = Between(vec3(0, 1, 0), glm::normalize(wr - el));
    m_.Add("Sleeve", Tube(0.048f, 0.038f, 0.03f, 10).Transform(glm::translate(mat4(1), wr + glm::normalize(el - wr) * 0.035f) * glm::mat4_cast(along)),
           S + "LowerArm");
    const glm::mat3 bind = S == "R" ? bind_right_ : bind_left_;
    mat4 place = mat4(bind);
    place[3] = vec4(wr, 1);
    m_.Add("Glove", Fist(S == "R").Transform(place), S + "Hand");
    if (S == "L")
      m_.Add("Detail", BevelBox(vec3(0.034f, 0.014f, 0.03f), 0.004f)
                         .Transform(glm::translate(mat4(1), wr + glm::normalize(el - wr) * 0.06f + vec3(0, 0.042f, 0))),
             "LLowerArm");
    m_.Blend(S + "LowerArm", S + "UpperArm", wr - sh, 0.04f, 0.1f);
  }
  m_.markers.push_back({"Muzzle", "Weapon", vec3(rest_ * vec4(w_.muzzle, 1))});
  // Nothing of the rest pose nearer than 5 cm to the camera.
  for (const Mesh& part : m_.parts)
    for (const Vertex& v : part.v)
      if (glm::length(v.p) < 0.05f) throw std::runtime_error(w_.name + ": a part comes nearer than 5 cm to the camera");

  auto shared = std::make_shared<Shared>();
  shared->w = w_;
  shared->rest = rest_;
  shared->bind_left = bind_left_;
  shared->bind_right = bind_right_;
  shared->weapon_from_hand = J("Weapon") - J("RHand");
  m_.clips.push_back({"draw", 0.25f, [shared](float t, Pose& p) { Draw(*shared, t, p); }});
  m_.clips.push_back({"idle", 2.0f, [shared](float t, Pose& p) { Idle(*shared, t, p); }});
  m_.clips.push_back({"fire", w_.fire, [shared](float t, Pose& p) { Fire(*shared, t, p); }});
  if (w_.reload > 0)
    m_.clips.push_back({"reload", w_.reload, [shared](float t, Pose& p) { Reload(*shared, t, p); }});
  return m_;
}

}  // namespace art

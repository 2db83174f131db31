#pragma once
// Agents of the tactical AI package built in code, and a small level for them:
// a 60 m floor (its top at y = 0), the player, walls and crates. Everything is
// real: physics, the navigation mesh built from the static colliders, the
// crowd, the animators. Agents and the player carry kinematic rigid bodies,
// so their colliders are no part of the mesh.
//
// An agent's tree (the layout the game's spawner and death rules expect):
//   Agent         navigation agent, kinematic body, capsule, perception, AI base,
//                 health, animation, aim
//     Body        animator; child 0 "Hips" (a ragdoll bone when asked for),
//                 child 1 "Mesh" (the body's renderer), child 2 "Head" (a hit box)
//     Gun         the gun, its muzzle 1.4 m up and 0.5 m ahead

#include <gtest/gtest.h>
#include "platform/core/installer.h"

#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/engine.h"
#include "platform/core/template_asset.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_events.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/renderer.h"
#include "platform/tactical/agent_ai.h"
#include "platform/tactical/agent_aim.h"
#include "platform/tactical/agent_animation.h"
#include "platform/tactical/agent_gun.h"
#include "platform/tactical/agent_health.h"
#include "platform/tactical/agent_perception.h"
#include "platform/tactical/cover_point.h"
#include "platform/tactical/hit_box.h"

namespace sl::tactical_test {

// The test classes of agent_health_test.cpp and agent_gun_test.cpp.
void InstallHealthTestClasses(Installer& in);
void InstallGunTestClasses(Installer& in);

inline constexpr double kDt = 1.0 / 60;

inline std::unique_ptr<AnimatorController> AgentController() {
  return AnimatorController::FromJson("Agent", nlohmann::json::parse(R"({
    "parameters": [{"name": "Walk", "type": "bool"}, {"name": "Run", "type": "bool"},
                   {"name": "Crouch", "type": "bool"}, {"name": "Aim", "type": "bool"},
                   {"name": "Shoot", "type": "trigger"}, {"name": "Die", "type": "trigger"}],
    "states": [
      {"name": "Idle", "clip": "idle", "length": 1, "loop": true},
      {"name": "Dead", "clip": "fall", "length": 1.5}
    ],
    "anyState": [{"to": "Dead", "conditions": [{"parameter": "Die"}]}]})"));
}

struct AgentPlan {
  glm::vec3 at{0.0f};
  float yaw = 0;  // degrees; 0 faces +z
  AIType type = AIType::kTactical;
  IdleBehaviour idle = IdleBehaviour::kWander;
  float health = 30;
  bool ragdoll = false;
  // The classes of the parts a game derives (its health, AI base and gun).
  const ClassInfo* healthClass = &AgentHealth::StaticClass();
  const ClassInfo* aiClass = &AgentAI::StaticClass();
  const ClassInfo* gunClass = &AgentGun::StaticClass();
  AnimatorController* controller = nullptr;
};

// A dormant agent tree: copy it (a template) or adopt it into play.
inline std::unique_ptr<Entity> BuildAgent(const AgentPlan& plan) {
  auto root = std::make_unique<Entity>("Agent");
  root->transform().SetPosition(plan.at);
  root->transform().SetEulerAngles({0, plan.yaw, 0});
  root->AddComponent<NavigationAgent>()->radius = 0.4f;
  root->AddComponent<RigidBody>()->SetKinematic(true);
  auto* capsule = root->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.4f);
  capsule->SetHeight(1.8f);
  capsule->SetCenter({0, 0.9f, 0});
  root->AddComponent<AgentPerception>();
  auto* ai = static_cast<AgentAI*>(root->AddComponent(*plan.aiClass));
  ai->aiType = plan.type;
  ai->idleBehaviour = plan.idle;
  auto* health = static_cast<AgentHealth*>(root->AddComponent(*plan.healthClass));
  health->maxHealth = plan.health;
  root->AddComponent<AgentAnimation>();
  root->AddComponent<AgentAim>();

  Entity& body = root->AddChild(std::make_unique<Entity>("Body"));
  body.AddComponent<Animator>()->controller = plan.controller;
  Entity& hips = body.AddChild(std::make_unique<Entity>("Hips"));
  hips.transform().SetLocalPosition({0, 1.0f, 0});
  Entity& mesh = body.AddChild(std::make_unique<Entity>("Mesh"));
  mesh.AddComponent<Renderer>();
  Entity& head = body.AddChild(std::make_unique<Entity>("Head"));
  head.transform().SetLocalPosition({0, 1.65f, 0});
  head.AddComponent<SphereCollider>()->SetRadius(0.15f);
  head.AddComponent<HitBox>()->damageMultiplier = 3;
  health->body = &body;
  if (plan.ragdoll) {
    auto* bone = hips.AddComponent<RigidBody>();
    bone->SetKinematic(true);
    hips.AddComponent<BoxCollider>()->SetSize({0.4f, 0.3f, 0.3f});
    health->ragdoll.push_back(bone);
  }

  Entity& gun = root->AddChild(std::make_unique<Entity>("Gun"));
  gun.AddComponent(*plan.gunClass);
  Entity& muzzle = gun.AddChild(std::make_unique<Entity>("Muzzle"));
  muzzle.transform().SetLocalPosition({0, 1.4f, 0.5f});
  static_cast<AgentGun*>(gun.GetComponent(AgentGun::StaticClass()))->muzzle = &muzzle;
  return root;
}

class TacticalWorld : public ::testing::Test {
 protected:
  TacticalWorld() {
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
    player = &engine.CreateEntity("Player");
    player->SetTag("Player");
    player->transform().SetPosition({0, 0, 10});
    auto* box = player->AddComponent<BoxCollider>();
    box->SetSize({0.8f, 1.8f, 0.8f});
    box->SetCenter({0, 0.9f, 0});
    player->AddComponent<RigidBody>()->SetKinematic(true);
    player->AddComponent<PlayerEvents>();
    player_health = player->AddComponent<PlayerDamageHandler>();
    controller = AgentController();
  }

  Entity& Box(const std::string& name, glm::vec3 at, glm::vec3 size) {
    Entity& e = engine.CreateEntity(name);
    e.transform().SetPosition(at);
    e.AddComponent<BoxCollider>()->SetSize(size);
    return e;
  }
  // A cover point on the ground, facing `yaw` degrees (0 faces +z).
  CoverPoint& Cover(const std::string& name, glm::vec3 at, float yaw) {
    Entity& e = engine.CreateEntity(name);
    e.transform().SetPosition(at);
    e.transform().SetEulerAngles({0, yaw, 0});
    return *e.AddComponent<CoverPoint>();
  }
  AgentAI& Agent(AgentPlan plan) {
    if (!plan.controller) plan.controller = controller.get();
    Entity& e = engine.Adopt(BuildAgent(plan));
    return *e.GetComponent<AgentAI>();
  }
  static AgentHealth& HealthOf(AgentAI& ai) { return *ai.entity().GetComponent<AgentHealth>(); }
  static Animator& AnimatorOf(AgentAI& ai) {
    return *ai.entity().child(0)->GetComponent<Animator>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
  // Frames until `done` holds, at most `s` seconds; whether it came to hold.
  template <class F>
  bool RunUntil(double s, F&& done) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5); i < n; ++i) {
      if (done()) return true;
      engine.Step(kDt);
    }
    return done();
  }
  static float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
  }

  Engine engine;
  Entity* player = nullptr;
  PlayerDamageHandler* player_health = nullptr;
  std::unique_ptr<AnimatorController> controller;
};

}  // namespace sl::tactical_test

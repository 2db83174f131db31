#pragma once
// Small scenes built in code for the physics tests: an engine with a fixed
// frame, colliders on fresh objects, and a behaviour that journals trigger events.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/entity.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "support/frames.h"

namespace sl::physics_test {

constexpr double kFrame = 1.0 / 60;

// Journals every trigger event it receives as "Enter:Other", and counts them.
class TriggerJournal : public Behaviour {
  SL_COMPONENT(TriggerJournal, Behaviour)
  int enters = 0, stays = 0, exits = 0;
  std::vector<std::string> log;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

// Counts physics steps (its FixedUpdate runs once before each).
class StepCounter : public Behaviour {
  SL_COMPONENT(StepCounter, Behaviour)
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;

  PhysicsWorld& world() { return PhysicsWorld::Of(engine); }
  Entity& Make(const std::string& name, glm::vec3 position, int layer = 0) {
    Entity& e = engine.CreateEntity(name);
    e.transform().SetPosition(position);
    e.SetLayer(layer);
    return e;
  }
  BoxCollider& Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0) {
    auto* box = Make(name, position, layer).AddComponent<BoxCollider>();
    box->SetSize(size);
    return *box;
  }
  SphereCollider& Sphere(const std::string& name, glm::vec3 position, float radius, int layer = 0) {
    auto* sphere = Make(name, position, layer).AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    return *sphere;
  }
  void Frames(int n) { sl::test::StepFrames(engine, n, kFrame); }
};

}  // namespace sl::physics_test

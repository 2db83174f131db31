// The gun in the hands: where each enemy's shots leave (its gun's `muzzle`,
// the template's fire point) is where its model holds the muzzle of its gun
// while it aims and at the shot, sampled from the model's own clips by the
// engine's pose sampler and placed by the renderer's object, as the window
// draws it. A model whose rifle points elsewhere, or a fire point moved away
// from the model's, shows rounds leaving from thin air.

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/animation/animator.h"
#include "platform/animation/model_pose.h"
#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "platform/core/template_asset.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/model_file.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/tactical/agent_gun.h"

namespace game::testing {
namespace {

// The art contract's reach: the model's muzzle within 5 cm of the fire point.
constexpr float kWithin = 0.05f;

class EnemyMuzzle : public ::testing::Test {
 protected:
  EnemyMuzzle() {
    engine.log().SetSink([](std::string_view) {});
    sl::Content::Load(engine, STRIKELINE_CONTENT_DIR);
  }
  sl::Entity& Copy(const char* name) {
    const auto* tpl = engine.assets().Find<sl::Template>(name);
    if (!tpl) throw std::runtime_error(std::string("no template ") + name);
    // Turned and away from the origin, so a fire point or model placed in the
    // wrong space shows.
    return engine.Instantiate(tpl->root(), {3, 0.5f, -7}, glm::quat(glm::radians(glm::vec3(0, 35, 0))));
  }
  // The model on `renderer` and the controller of the animator that poses it.
  struct Posed {
    const sl::SkinnedMeshRenderer* renderer;
    std::shared_ptr<const sl::ModelData> model;
    const sl::AnimatorController* controller;
  };
  Posed PosedAt(sl::Entity& copy, const char* renderer_path) {
    sl::Entity* at = copy.FindChild(renderer_path);
    if (!at) throw std::runtime_error(std::string("no object ") + renderer_path);
    auto* renderer = at->GetComponent<sl::SkinnedMeshRenderer>();
    if (!renderer || !renderer->mesh) throw std::runtime_error("no skinned model there");
    sl::Animator* animator = sl::DrivingAnimator(*at);
    if (!animator || !animator->controller) throw std::runtime_error("no animator poses it");
    return {renderer, renderer->mesh->LoadModel(STRIKELINE_CONTENT_DIR), animator->controller};
  }
  // Where the model's Muzzle is in the world in `state`'s clip at `time`.
  static glm::vec3 MuzzleIn(const Posed& p, const std::string& state, double time) {
    const int index = p.controller->FindState(state);
    if (index < 0) throw std::runtime_error("no state " + state);
    const sl::AnimatorState& s = p.controller->states()[static_cast<std::size_t>(index)];
    const sl::ModelClip* clip = p.model->FindClip(s.clip);
    if (!clip) throw std::runtime_error("no clip " + s.clip);
    const auto at = sl::NodePositionAt(*p.model, "Muzzle", clip, time, s.loop);
    if (!at) throw std::runtime_error("no Muzzle node");
    return p.renderer->transform().TransformPoint(*at);
  }
  // The time of `operation`'s event in `state`.
  static double EventTime(const Posed& p, const std::string& state, const std::string& operation) {
    const auto& s = p.controller->states()[static_cast<std::size_t>(p.controller->FindState(state))];
    for (const sl::AnimationEvent& e : s.events)
      if (e.operation == operation) return e.time;
    throw std::runtime_error("no event " + operation + " in " + state);
  }

  sl::Engine engine;
};

// The agents fire from their gun's muzzle: while they aim (all through the
// loop), as the shot leaves (the kick's start) and at the kick itself.
TEST_F(EnemyMuzzle, EachAgentsModelHoldsItsMuzzleAtItsGunsFirePointAimingAndShooting) {
  struct Case {
    const char* agent;
    const char* renderer;
  } cases[] = {{"Trooper", "Body/Mesh"}, {"RoboBoss", "Model"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.agent);
    sl::Entity& copy = Copy(c.agent);
    const Posed posed = PosedAt(copy, c.renderer);
    auto* gun = copy.GetComponentInChildren<sl::AgentGun>(true);
    ASSERT_TRUE(gun && gun->muzzle);
    const glm::vec3 fire_point = gun->MuzzlePosition();
    struct At {
      const char* state;
      double time;
    } moments[] = {{"Aim", 0}, {"Aim", 0.25}, {"Aim", 0.5}, {"Aim", 0.75},
                   {"Shoot", 0}, {"Shoot", 0.15}, {"Shoot", 0.3}};
    for (const At& m : moments) {
      const glm::vec3 muzzle = MuzzleIn(posed, m.state, m.time);
      EXPECT_LT(glm::distance(muzzle, fire_point), kWithin)
          << m.state << " at " << m.time << " s: the model's muzzle at " << muzzle.x << " "
          << muzzle.y << " " << muzzle.z << ", the fire point at " << fire_point.x << " "
          << fire_point.y << " " << fire_point.z;
    }
    engine.DestroyNow(copy);
  }
}

// The soldier's shots are not traced, so it has no fire point of its own; it
// wears the trooper's model on a child at its feet, so at its shot (its Shoot
// clip's event) the muzzle is where a trooper's shots leave, turned with it.
TEST_F(EnemyMuzzle, TheSoldierShootsFromWhereTheTroopersRifleIs) {
  sl::Entity& soldier = Copy("Soldier");
  const Posed posed = PosedAt(soldier, "Model/Mesh");
  const double shot = EventTime(posed, "Shoot", "ShootEvent");
  sl::Entity& trooper = Copy("Trooper");
  const glm::vec3 fire_point = trooper.GetComponentInChildren<sl::AgentGun>(true)->MuzzlePosition();
  const glm::vec3 muzzle = MuzzleIn(posed, "Shoot", shot);
  EXPECT_LT(glm::distance(muzzle, fire_point), kWithin)
      << "at " << shot << " s: " << muzzle.x << " " << muzzle.y << " " << muzzle.z;
}

// The walking boss's shots are not traced either; its template's "Muzzle"
// says where they leave: at its shot (its firing clip's event) the cannon on
// its right arm holds its muzzle there, ahead of its hull.
TEST_F(EnemyMuzzle, TheWalkingBossFiresFromItsCannonAtItsTemplatesMuzzle) {
  sl::Entity& boss = Copy("WalkingBoss");
  const Posed posed = PosedAt(boss, "Body");
  const double shot = EventTime(posed, "Idle", "ShootEvent");
  const glm::vec3 muzzle = MuzzleIn(posed, "Idle", shot);
  const glm::vec3 fire_point = boss.FindChild("Muzzle")->transform().position();
  EXPECT_LT(glm::distance(muzzle, fire_point), kWithin)
      << "at " << shot << " s: " << muzzle.x << " " << muzzle.y << " " << muzzle.z;
  // Ahead of its hit capsule, whose radius takes the larger of its object's
  // other two scales.
  const glm::vec3 local = boss.transform().InverseTransformPoint(muzzle);
  const auto* capsule = boss.FindChild("Model")->GetComponent<sl::CapsuleCollider>();
  const sl::Transform& hull = capsule->entity().transform();
  EXPECT_GT(local.z, hull.localPosition().z + capsule->radius() * std::max(hull.localScale().x,
                                                                            hull.localScale().z));
  EXPECT_GT(local.x, 0.3f) << "on its right arm";
}

}  // namespace
}  // namespace game::testing

// The boss: it follows the player on the mesh (at exactly FollowDistance
// too), halts at random to fire within attack distance, picks its animation
// triggers from the state it is in, hurts with a per-shot chance, and dies
// without touching its animator. Its dissolving death as a tactical agent:
// "_Progress" from 1 to just below 0, a step a frame, the model's other parts
// with its body.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "enemies/boss_ai_script.h"
#include "enemies/robotic_boss_wrapper.h"
#include "enemy_level.h"
#include "platform/fps/surface_type.h"

namespace game::testing {
namespace {

std::unique_ptr<sl::AnimatorController> BossController() {
  return sl::AnimatorController::FromJson("Boss", nlohmann::json::parse(R"({
    "parameters": [{"name": "Walk", "type": "trigger"}, {"name": "Idle", "type": "trigger"},
                   {"name": "Die", "type": "trigger"}],
    "states": [
      {"name": "Idle", "clip": "idle", "length": 1, "loop": true,
       "transitions": [{"to": "Walk", "conditions": [{"parameter": "Walk"}]}]},
      {"name": "Walk", "clip": "walk", "length": 1, "loop": true,
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "Idle"}]}]},
      {"name": "Dead", "clip": "die", "length": 2}
    ],
    "anyState": [{"to": "Dead", "conditions": [{"parameter": "Die"}]}]})"));
}

class BossTest : public EnemyLevel {
 protected:
  BossTest() : controller_(BossController()) {}
  BossAIScript& Boss(glm::vec3 at) {
    sl::Entity& e = engine.CreateEntity("Boss");
    e.transform().SetPosition(at);
    e.SetActive(false);
    e.AddComponent<sl::NavigationAgent>()->speed = 3;
    e.AddComponent<sl::Animator>()->controller = controller_.get();
    e.AddComponent<sl::AudioSource>()->playOnAwake = false;
    e.AddComponent<sl::SurfaceType>();
    auto* b = e.AddComponent<BossAIScript>();
    b->Player = player;
    b->maxHealth = 200;
    b->GunSound = &gun_;
    b->deathSound = &roar_;
    e.SetActive(true);
    return *b;
  }
  std::unique_ptr<sl::AnimatorController> controller_;
  sl::AudioClip gun_{"bossgun", 0.3}, roar_{"roar", 1};
};

TEST_F(BossTest, EachShotHurtsWithTheHitChance) {
  BossAIScript& boss = Boss({0, 0, -10});
  boss._navMeshAgent->SetEnabled(false);  // only the shots matter here
  engine.random().Seed(7);
  struct Case {
    float accuracy;
    int min_hits, max_hits;  // of 1000
  } cases[] = {{0, 0, 0}, {0.3f, 255, 345}, {0.8f, 760, 840}, {1, 990, 1000}};
  for (const Case& c : cases) {
    boss.HitAccuracy = c.accuracy;
    boss.DamagePoints = 0.05f;
    player_health->health = 100;
    for (int i = 0; i < 1000; ++i) boss.ShootEvent();
    const int hits = static_cast<int>((100 - player_health->health) / 0.05f + 0.5f);
    EXPECT_GE(hits, c.min_hits) << c.accuracy;
    EXPECT_LE(hits, c.max_hits) << c.accuracy;
  }
  EXPECT_EQ(Recorded().Count(sl::AudioCall::kOneShot, "bossgun"), 4000u);
}

TEST_F(BossTest, FollowsAtExactlyFollowDistanceAndHoldsBeyondItWithoutADraw) {
  BossAIScript& boss = Boss({0, 0, -10});
  boss._navMeshAgent->isStopped = true;  // keep the distance exact
  Frames(1);
  const glm::vec3 at = boss.transform().position();  // on the mesh
  player->transform().SetPosition(at + glm::vec3(0, 0, 20));
  Frames(2);
  EXPECT_EQ(boss.dist, 20);
  EXPECT_EQ(boss._animator->currentStateName(), "Walk");
  EXPECT_LT(Flat(boss._navMeshAgent->destination(), player->transform().position()), 0.2f);
  player->transform().SetPosition(at + glm::vec3(0, 0, 20.5f));
  Frames(1);
  sl::Random copy = engine.random();
  Frames(2);
  EXPECT_EQ(engine.random().Range(0, 1000000), copy.Range(0, 1000000));  // nothing drawn
  EXPECT_EQ(boss._animator->currentStateName(), "Idle");
  EXPECT_LT(Flat(boss._navMeshAgent->destination(), boss.transform().position()), 0.2f);
  EXPECT_FALSE(boss._navMeshAgent->isStopped);
}

TEST_F(BossTest, WithoutAttackChanceItNeverHaltsAndWithCertainChanceItHaltsInRange) {
  BossAIScript& boss = Boss({0, 0, 2});  // 8 m: inside attack distance
  boss.AttackProbability = 0;
  boss._navMeshAgent->isStopped = true;
  Frames(30);
  EXPECT_EQ(boss._animator->currentStateName(), "Walk");
  EXPECT_LT(Flat(boss._navMeshAgent->destination(), player->transform().position()), 0.2f);
  // Halting from a walk sets "Idle" only; the next frame's decision, made in
  // "Idle", sets "Walk" only.
  boss.AttackProbability = 1;
  Frames(1);
  EXPECT_EQ(boss._animator->currentStateName(), "Idle");
  EXPECT_LT(Flat(boss._navMeshAgent->destination(), boss.transform().position()), 0.2f);
}

TEST_F(BossTest, TriggersComeFromTheCurrentState) {
  BossAIScript& boss = Boss({0, 0, 2});
  boss._navMeshAgent->SetEnabled(false);
  Frames(1);
  sl::Animator& a = *boss._animator;
  ASSERT_EQ(a.currentStateName(), "Idle");
  boss.TriggerIdle();
  EXPECT_FALSE(a.GetBool("Idle"));  // already there
  boss.TriggerWalk();
  EXPECT_TRUE(a.GetBool("Walk"));
  Frames(1);
  ASSERT_EQ(a.currentStateName(), "Walk");
  boss.TriggerWalk();
  EXPECT_FALSE(a.GetBool("Walk"));
  boss.TriggerIdle();
  EXPECT_TRUE(a.GetBool("Idle"));
}

TEST_F(BossTest, DiesOnceWithoutTouchingItsAnimator) {
  BossAIScript& boss = Boss({0, 0, -10});
  Frames(5);
  const std::string state = boss._animator->currentStateName();
  engine.time().timeScale = 0.5;
  boss.entity().SendMessage("Damage", sl::Value(500.0));
  EXPECT_FALSE(boss._navMeshAgent->enabled());
  EXPECT_FALSE(boss._animator->GetBool("Die"));
  EXPECT_EQ(boss._animator->currentStateName(), state);
  Frames(1);
  EXPECT_EQ(boss.entity().GetComponent<sl::SurfaceType>(), nullptr);
  EXPECT_TRUE(boss.entity().activeSelf());
  const auto roars = Recorded().Calls(sl::AudioCall::kOneShot, "roar");
  ASSERT_EQ(roars.size(), 1u);
  EXPECT_NEAR(roars[0].pitch, 0.5, 1e-6);
  boss.entity().SendMessage("Damage", sl::Value(500.0));
  EXPECT_EQ(Recorded().Count(sl::AudioCall::kOneShot, "roar"), 1u);
}

class RoboticBossTest : public EnemyLevel {
 protected:
  RoboticBossTest()
      : controller_(BossController()), material_("BossBody"), trim_("BossTrim"), glow_("BossGlow") {
    material_.SetFloat("_Progress", 0);  // left dissolved by an earlier boss
    trim_.SetFloat("_Progress", 0);
    boss_ = &Enemy({0, 0, -10});
    sl::Entity& model = *boss_->entity().child(0);
    model.SetActive(false);
    auto* animator = model.GetComponent<sl::Animator>();
    animator->controller = controller_.get();
    animator->SetEnabled(false);
    capsule_ = model.AddComponent<sl::CapsuleCollider>();
    wrapper_ = model.AddComponent<RoboticBossWrapper>();
    wrapper_->m_ = &material_;
    wrapper_->parts = {&trim_, nullptr, &glow_};  // an empty slot is passed over
    wrapper_->capsuleCol = capsule_;
    wrapper_->enemyController = &boss_->entity();
    model.SetActive(true);
  }
  float Progress() const { return material_.GetFloat("_Progress"); }
  // The parts' progress, when each is the body's; else one that is not.
  float PartsProgress() const {
    for (const sl::Material* part : {&trim_, &glow_})
      if (part->GetFloat("_Progress") != Progress()) return part->GetFloat("_Progress");
    return Progress();
  }

  std::unique_ptr<sl::AnimatorController> controller_;
  sl::Material material_, trim_, glow_;
  sl::AgentAI* boss_ = nullptr;
  sl::CapsuleCollider* capsule_ = nullptr;
  RoboticBossWrapper* wrapper_ = nullptr;
};

TEST_F(RoboticBossTest, TheDeathStartsOnceAndTheDissolveRunsAStepAFrame) {
  Frames(1);
  EXPECT_EQ(Progress(), 1);  // whole again at its first run
  EXPECT_EQ(PartsProgress(), 1);
  EXPECT_EQ(wrapper_->enemyHealthScript.get(), boss_->entity().GetComponent<sl::AgentHealth>());
  sl::Animator& animator = *wrapper_->entity().GetComponent<sl::Animator>();
  boss_->entity().SendMessage("Damage", sl::Value(1000.0));
  Frames(1);  // the agent's object is gone by now; the model stays
  EXPECT_TRUE(wrapper_->isOnce);
  EXPECT_FALSE(capsule_->enabled());
  EXPECT_TRUE(animator.enabled());
  EXPECT_EQ(animator.currentStateName(), "Dead");
  animator.ResetTrigger("Die");
  Frames(5);
  EXPECT_FALSE(animator.GetBool("Die"));  // once
  // The animation event starts the dissolve.
  wrapper_->StartDissolving();
  EXPECT_FLOAT_EQ(Progress(), 1);
  for (int frame = 1; frame <= 100; ++frame) {
    engine.Step(kDt);
    EXPECT_NEAR(Progress(), 1 - 0.01f * frame, 1e-4) << "frame " << frame;
    EXPECT_EQ(PartsProgress(), Progress()) << "frame " << frame;
  }
  // It ends at or just below 0, within a frame or two of the hundredth step.
  Frames(2);
  const float last = Progress();
  EXPECT_LE(last, 0);
  EXPECT_GT(last, -RoboticBossWrapper::kStep - 1e-4f);
  Frames(10);
  EXPECT_EQ(Progress(), last);  // over
  EXPECT_EQ(PartsProgress(), last);
  EXPECT_EQ(wrapper_->runningSequences(), 0u);
  // Switched off, the shared material is whole again.
  wrapper_->SetEnabled(false);
  EXPECT_EQ(Progress(), 1);
  EXPECT_EQ(PartsProgress(), 1);
}

}  // namespace
}  // namespace game::testing

// The game's enemy templates as the levels use them, in a level of the real
// content: a soldier and a trooper that die lie down, hit boxes and model
// alike (the model's head where its death clip leaves it, placed as the window
// draws it). A body left standing reads as an enemy still to kill: the player
// fires on at it, every hit on its hit boxes showing a number, and the
// crosshair's tracking goes on firing at it by itself in automatic fire.

#include <gtest/gtest.h>

#include "adverts/ad_empty.h"
#include "enemies/soldier.h"
#include "platform/animation/animator.h"
#include "platform/animation/model_pose.h"
#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "platform/core/template_asset.h"
#include "platform/physics/collider.h"
#include "platform/render/model_file.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/tactical/agent_health.h"
#include "profile/user_stats_holder.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60;

// Level 3 of the pool: its groups sleep until the player walks up to the
// pool, so nothing else moves near its start (0 0 -30) on the south deck.
class EnemyTemplates : public ::testing::Test {
 protected:
  EnemyTemplates() {
    AdEmpty::platform = platformName::VIVO;
    engine.log().SetSink([](std::string_view) {});
    sl::Content::Load(engine, STRIKELINE_CONTENT_DIR);
    engine.LoadScene("Consent");
    Frames(2);
    UserStatsHolder::Instance->selectedEnvID = 1;
    UserStatsHolder::Instance->selectedLevelID = 3;
    engine.LoadScene("1_scifi1");
    Frames(2);
  }
  ~EnemyTemplates() override { AdEmpty::platform = platformName::VIVO; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
  sl::Entity& At(const std::string& path) {
    sl::Entity* e = engine.FindPath(path);
    if (!e) throw std::runtime_error("no object at " + path);
    return *e;
  }
  sl::Entity& Copy(const char* name, glm::vec3 at) {
    const auto* tpl = engine.assets().Find<sl::Template>(name);
    if (!tpl) throw std::runtime_error(std::string("no template ") + name);
    return engine.Instantiate(tpl->root(), at, glm::quat(1, 0, 0, 0));
  }
  // How high the centre of the collider on `part` is above `feet`.
  static float Height(const sl::Entity& part, glm::vec3 feet) {
    return part.GetComponent<sl::Collider>()->worldShape().center.y - feet.y;
  }
  // How high the model's head on `mesh` is above `feet`, posed as the
  // animator that drives it poses it now, at its state's time.
  static float ModelHeadHeight(const sl::Entity& mesh, glm::vec3 feet) {
    const auto* renderer = mesh.GetComponent<sl::SkinnedMeshRenderer>();
    const sl::Animator* animator = sl::DrivingAnimator(mesh);
    if (!renderer || !animator) throw std::runtime_error("no posed model on " + mesh.name());
    const auto model = renderer->mesh->LoadModel(STRIKELINE_CONTENT_DIR);
    const sl::AnimatorPlayback now = animator->playback();
    const auto head = sl::NodePositionAt(*model, "Head", model->FindClip(now.state->clip), now.time,
                                         now.state->loop);
    if (!head) throw std::runtime_error("no Head node");
    return mesh.transform().TransformPoint(*head).y - feet.y;
  }

  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
};

const glm::vec3 kStart(0, 0, -30);  // the level's player start

TEST_F(EnemyTemplates, ASoldierThatDiesLiesDown) {
  ASSERT_EQ(At("Player").transform().position(), kStart);
  sl::Entity& body = Copy("Soldier", {6, 0, -24});
  auto& soldier = *body.GetComponent<Soldier>();
  soldier.Player = &At("Player");
  soldier.FollowDistance = 0;  // it stands where it is
  Frames(2);
  sl::Entity* head = nullptr;
  sl::Entity* chest = nullptr;
  for (sl::Collider* c : body.GetComponentsInChildren<sl::Collider>()) {
    if (c->entity().tag() == "Head") head = &c->entity();
    if (c->entity().tag() == "HitBox") chest = &c->entity();
  }
  ASSERT_TRUE(head && chest);
  const glm::vec3 feet = body.transform().position();
  EXPECT_GT(Height(*head, feet), 1.4f) << "standing, its head is up";
  const sl::Entity& model = *body.FindChild("Model/Mesh");
  EXPECT_GT(ModelHeadHeight(model, feet), 1.4f) << "and so is its model's";

  body.SendMessage("Damage", sl::Value(1000.0));
  ASSERT_TRUE(soldier.dead());
  Seconds(1.5);  // its fall is 1.2 s long
  EXPECT_TRUE(body.GetComponent<sl::Animator>()->IsInState("Dead"));
  EXPECT_LT(Height(*head, feet), 0.5f) << "its head lies on the ground";
  EXPECT_LT(Height(*chest, feet), 0.5f) << "and so does its chest";
  EXPECT_LT(ModelHeadHeight(model, feet), 0.5f) << "and its model's head";
}

TEST_F(EnemyTemplates, ATrooperKilledByOneRoundLiesDown) {
  sl::Entity& agent = Copy("Trooper", {-6, 0, -22});
  auto& health = *agent.GetComponent<sl::AgentHealth>();
  Frames(2);
  sl::Ref<sl::Entity> body(health.body.get());
  sl::Ref<sl::Entity> head(agent.FindChild("Body/Head"));
  ASSERT_TRUE(body && head);
  const glm::vec3 feet = agent.transform().position();
  EXPECT_GT(Height(*head, feet), 1.4f);
  EXPECT_GT(ModelHeadHeight(*body->FindChild("Mesh"), feet), 1.4f);

  // A round in the head counts double: one is the trooper's death.
  head->SendMessage("Damage", sl::Value(100.0));
  ASSERT_TRUE(health.deathStarted());
  Seconds(1.5);
  ASSERT_TRUE(body) << "the body stays a while after the trooper is gone";
  ASSERT_TRUE(head);
  EXPECT_LT(Height(*head, feet), 0.5f) << "its head lies on the ground";
  sl::Entity* mesh = body->FindChild("Mesh");
  ASSERT_NE(mesh, nullptr);
  EXPECT_LT(mesh->transform().position().y - feet.y, 0.5f) << "and so does the body's model";
  EXPECT_LT(ModelHeadHeight(*mesh, feet), 0.5f) << "its head too";
}

}  // namespace
}  // namespace game

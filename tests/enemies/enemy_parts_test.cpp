// The smaller pieces: the health bars, the enemy-bullet cleaner, the random
// pick from a list of enemies and the squad wiring.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "enemies/enemy_bullet_ai_destroyer.h"
#include "enemies/enemy_manager.h"
#include "enemies/health_bar_updater.h"
#include "enemies/heath_bar_controler.h"
#include "enemies/squad_member_setter.h"
#include "enemy_level.h"
#include "platform/ui/image.h"
#include "platform/ui/text_3d.h"

namespace game::testing {
namespace {

class EnemyPartsTest : public EnemyLevel {
 protected:
  // A health bar over an agent: a canvas 2.2 m up holding the bar.
  // The bar's canvas rides on the agent, as scenes have it, unless a test
  // needs to look at the bar after the agent is gone.
  HeathBarControler& Bar(sl::AgentAI& ai, bool on_agent = true) {
    sl::Entity& agent = ai.entity();
    sl::Entity& canvas = engine.CreateEntity("HealthCanvas", on_agent ? &agent : nullptr);
    canvas.transform().SetLocalPosition({0, 2.2f, 0});
    sl::Entity& bar = engine.CreateEntity("Bar", &canvas);
    auto* c = agent.AddComponent<HeathBarControler>();
    c->healthCanvas = &canvas;
    c->healthBar = bar.AddComponent<sl::Image>();
    return *c;
  }
};

TEST_F(EnemyPartsTest, AHealthBarShrinksWithHealthAndFacesThePlayer) {
  sl::AgentAI& ai = Enemy({0, 0, -5});
  ai.SetEnabled(false);
  HealthOf(ai).SetHealth(40);  // as a spawner sets it, before the bar's first run
  HeathBarControler& bar = Bar(ai);
  Frames(1);
  EXPECT_EQ(bar.maxHealth, 40);
  EXPECT_FLOAT_EQ(bar.healthBar->fillAmount(), 1);
  ai.entity().SendMessage("Damage", sl::Value(20.0));
  Frames(1);
  EXPECT_FLOAT_EQ(bar.healthBar->fillAmount(), 0.5f);
  // It looks at the player wherever the player goes.
  for (glm::vec3 at : {glm::vec3(8, 0, -5), glm::vec3(-6, 3, 4)}) {
    player->transform().SetPosition(at);
    Frames(1);
    const sl::Transform& t = bar.healthBar->transform();
    EXPECT_GT(glm::dot(t.forward(), glm::normalize(at - t.position())), 0.999f);
  }
  // Hidden, it neither fills nor turns.
  bar.healthCanvas->SetActive(false);
  const glm::quat facing = bar.healthBar->transform().rotation();
  ai.entity().SendMessage("Damage", sl::Value(10.0));
  player->transform().SetPosition({0, 0, 10});
  Frames(1);
  EXPECT_FLOAT_EQ(bar.healthBar->fillAmount(), 0.5f);
  EXPECT_EQ(bar.healthBar->transform().rotation(), facing);
  bar.healthCanvas->SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(bar.healthBar->fillAmount(), 0.25f);
}

TEST_F(EnemyPartsTest, ABarOfADeadAgentIsEmpty) {
  sl::AgentAI& ai = Enemy({0, 0, -5});
  const sl::Ref<sl::Image> image = Bar(ai, false).healthBar;
  Frames(1);
  ai.entity().SendMessage("Damage", sl::Value(100.0));  // far below zero
  EXPECT_LT(HealthOf(ai).health, 0);
  Frames(1);  // its last frame: the agent and its bar's controller are gone after it
  ASSERT_TRUE(image);
  EXPECT_EQ(image->fillAmount(), 0);
}

TEST_F(EnemyPartsTest, ATextDrivenBarReadsItsNumberOutOfAHundred) {
  sl::Entity& label = engine.CreateEntity("Label");
  auto* text = label.AddComponent<sl::Text3D>();
  sl::Entity& e = engine.CreateEntity("Bar");
  auto* image = e.AddComponent<sl::Image>();
  e.AddComponent<HealthBarUpdater>()->HeathBarText = text;
  struct Case {
    const char* text;
    float fill;
  } cases[] = {{"75", 0.75f}, {"150", 1}, {"0", 0}, {"12.5", 0.125f}, {"100", 1}};
  for (const Case& c : cases) {
    text->text = c.text;
    Frames(1);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.fill) << c.text;
  }
}

TEST_F(EnemyPartsTest, AnEnemyBulletLivesHalfASecondOfGameTime) {
  sl::Entity& bullet = engine.CreateEntity("EnemyBullet");
  bullet.AddComponent<EnemyBulletAIDestroyer>();
  sl::Ref<sl::Entity> ref(&bullet);
  engine.time().timeScale = 0.5;  // half a second of game time takes 60 frames
  Frames(58);
  EXPECT_TRUE(ref);
  Frames(4);
  EXPECT_FALSE(ref);
}

TEST_F(EnemyPartsTest, GetEnemyPicksEachEnemyAlike) {
  auto* manager = engine.CreateEntity("Enemies").AddComponent<EnemyManager>();
  EXPECT_EQ(manager->GetEnemy(), nullptr);
  std::vector<sl::Entity*> enemies;
  for (int i = 0; i < 3; ++i) {
    enemies.push_back(&engine.CreateEntity("E" + std::to_string(i)));
    manager->Enemies.push_back(enemies.back());
  }
  engine.random().Seed(11);
  std::map<sl::Entity*, int> picks;
  for (int i = 0; i < 3000; ++i) ++picks[manager->GetEnemy()];
  ASSERT_EQ(picks.size(), 3u);
  for (sl::Entity* e : enemies) {
    EXPECT_GT(picks[e], 900);
    EXPECT_LT(picks[e], 1100);
  }
}

TEST_F(EnemyPartsTest, TheSetterHandsItsMembersToTheCaptainOnCreation) {
  sl::AgentAI& lead = Enemy({0, 0, -10});
  auto* captain = lead.entity().AddComponent<sl::SquadCaptain>();
  std::vector<sl::Ref<sl::SquadFollower>> members;
  for (float x : {-3.0f, 3.0f})
    members.push_back(Enemy({x, 0, -14}).entity().AddComponent<sl::SquadFollower>());
  sl::Entity& e = engine.CreateEntity("Squad");
  e.SetActive(false);
  auto* setter = e.AddComponent<SquadMemberSetter>();
  setter->captain = captain;
  setter->squadMembers = members;
  EXPECT_TRUE(captain->squadMembers.empty());
  e.SetActive(true);  // created
  ASSERT_EQ(captain->squadMembers.size(), 2u);
  for (auto& m : members) EXPECT_EQ(m->captain(), captain);
}

}  // namespace
}  // namespace game::testing

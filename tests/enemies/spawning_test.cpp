// Waking enemy groups and spawning agents: the zone wakes its group for the
// player only, once; a generator spawns after its delay in game time, a
// second agent with 49 chances in 100 (counted into the level as it
// appears), each agent set up with the generator's health, AI type, idle
// behaviour and its own body material.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "enemies/enemy_generator.h"
#include "enemies/level_enemy_spawning_detector.h"
#include "enemy_level.h"
#include "platform/render/material.h"

namespace game::testing {
namespace {

class SpawningTest : public EnemyLevel {
 protected:
  SpawningTest() : EnemyLevel(1) {
    auto tree = sl::tactical_test::BuildAgent(Plan({0, 0, 0}));
    tree->transform().SetEulerAngles({0, 90, 0});  // the copies take none of it
    Dress(*tree, true);
    agent = std::make_unique<sl::Template>("Enemy", std::move(tree));
    // A bare agent (health and AI base only, the body's renderer where the
    // spawner looks), cheap enough by the hundred.
    auto bare_root = std::make_unique<sl::Entity>("Bare");
    bare_root->AddComponent<EnemyHealth>();
    bare_root->AddComponent<EnemyAI>();
    sl::Entity& body = bare_root->AddChild(std::make_unique<sl::Entity>("Body"));
    body.AddChild(std::make_unique<sl::Entity>("Hips"));
    body.AddChild(std::make_unique<sl::Entity>("Mesh")).AddComponent<sl::Renderer>();
    bare = std::make_unique<sl::Template>("Bare", std::move(bare_root));
    for (const char* name : {"Skin0", "Skin1", "Skin2"})
      skins.push_back(std::make_unique<sl::Material>(name));
  }
  EnemyGenerator& Generator(glm::vec3 at, sl::Template* what, sl::Entity* parent = nullptr) {
    sl::Entity& e = engine.CreateEntity("Generator", parent);
    sl::Entity& point = engine.CreateEntity("SpawnPoint", &e);
    point.transform().SetPosition(at);
    point.transform().SetEulerAngles({0, 45, 0});
    e.SetActive(false);
    auto* g = e.AddComponent<EnemyGenerator>();
    g->enemyPrefab = what;
    g->spawnPoint = &point;
    e.SetActive(true);  // in a sleeping group it wakes with the group
    return *g;
  }
  std::vector<sl::AgentAI*> Agents() const { return engine.FindObjectsOfType<sl::AgentAI>(); }
  // A seed whose first two draws (the body material, then the second-spawn
  // draw) make the spawner spawn twice or once.
  static std::uint64_t SeedFor(bool twice) {
    for (std::uint64_t seed = 1;; ++seed) {
      sl::Random r(seed);
      r.Range(0, 3);
      if ((r.Range(0, 100) >= EnemyGenerator::kSecondSpawnFrom) == twice) return seed;
    }
  }

  std::unique_ptr<sl::Template> agent, bare;
  std::vector<std::unique_ptr<sl::Material>> skins;
};

TEST_F(SpawningTest, AZoneWakesItsGroupForThePlayerOnlyAndOnlyOnce) {
  sl::Entity& group = engine.CreateEntity("Group");
  group.SetActive(false);
  Generator({0, 0, -10}, bare.get(), &group);
  sl::Entity& zone = engine.CreateEntity("Zone");
  zone.transform().SetPosition({0, 1, -20});
  zone.AddComponent<sl::BoxCollider>()->SetSize({4, 2, 4});
  zone.GetComponent<sl::BoxCollider>()->SetTrigger(true);
  auto* detector = zone.AddComponent<LevelEnemySpawningDetector>();
  detector->enemies = &group;
  sl::Ref<sl::Entity> zone_ref(&zone);
  // Something else walks in: nothing.
  sl::Entity& crate = engine.CreateEntity("Crate");
  crate.AddComponent<sl::BoxCollider>();
  crate.AddComponent<sl::RigidBody>()->SetKinematic(true);
  crate.transform().SetPosition({0, 1, -20});
  Seconds(0.5);
  EXPECT_FALSE(group.activeSelf());
  EXPECT_TRUE(zone_ref);
  // The player walks in: the group wakes, its generator spawns, the zone goes.
  player->transform().SetPosition({0, 0, -20});
  Seconds(0.2);
  EXPECT_TRUE(group.activeSelf());
  EXPECT_FALSE(zone_ref);
  const std::size_t spawned = Agents().size();
  EXPECT_GE(spawned, 1u);
  // Out and in again: nothing more.
  player->transform().SetPosition({0, 0, 10});
  Seconds(0.2);
  group.SetActive(false);
  player->transform().SetPosition({0, 0, -20});
  Seconds(0.2);
  EXPECT_FALSE(group.activeSelf());
  EXPECT_EQ(Agents().size(), spawned);
}

TEST_F(SpawningTest, AZoneWhoseGroupIsAwakeOnlyGoesAway) {
  sl::Entity& group = engine.CreateEntity("Group");
  sl::Entity& zone = engine.CreateEntity("Zone");
  zone.AddComponent<sl::BoxCollider>()->SetTrigger(true);
  zone.AddComponent<LevelEnemySpawningDetector>()->enemies = &group;
  sl::Ref<sl::Entity> zone_ref(&zone);
  player->transform().SetPosition({0, -0.5f, 0});
  Seconds(0.1);
  EXPECT_FALSE(zone_ref);
  EXPECT_TRUE(group.activeSelf());
}

TEST_F(SpawningTest, SpawnTimeIsGameTimeSoAPauseDelaysTheSpawn) {
  // spawnTime 0: the frame after the first run.
  EnemyGenerator& now = Generator({0, 0, -10}, bare.get());
  EXPECT_EQ(Agents().size(), 0u);
  engine.Step(kDt);  // first run
  EXPECT_EQ(Agents().size(), 0u);
  engine.Step(kDt);
  const std::size_t first = Agents().size();
  EXPECT_GE(first, 1u);
  engine.DestroyNow(now.entity());
  // spawnTime 2, with a second of pause on the way: 3 s of frames.
  EnemyGenerator& later = Generator({0, 0, -12}, bare.get());
  later.spawnTime = 2;
  engine.Step(kDt);
  Seconds(1);
  engine.time().timeScale = 0;
  Seconds(1);
  engine.time().timeScale = 1;
  Seconds(0.9);
  EXPECT_EQ(Agents().size(), first);
  Seconds(0.2);
  EXPECT_GT(Agents().size(), first);
}

TEST_F(SpawningTest, EachCopyGetsTheGeneratorsSetUpAtTheSpawnPointUnturned) {
  EnemyGenerator& g = Generator({4, 0, -8}, agent.get());
  g.enemyPower = 250;
  g.AI_ID = 0;
  g.behaviour_ID = 3;
  // At the spawn point, with the identity rotation whatever the point's and
  // the template's.
  sl::Entity* direct = g.SpawnEnemyPrefab();
  EXPECT_EQ(direct->transform().position(), glm::vec3(4, 0, -8));
  EXPECT_EQ(direct->transform().rotation(), glm::quat(1, 0, 0, 0));
  engine.DestroyNow(*direct);
  engine.random().Seed(SeedFor(true));
  Frames(2);
  const auto agents = Agents();
  ASSERT_EQ(agents.size(), 2u);
  for (sl::AgentAI* ai : agents) {
    EXPECT_LT(Flat(ai->transform().position(), {4, 0, -8}), 0.5f);
    EXPECT_EQ(ai->aiType, sl::AIType::kBerserker);
    EXPECT_EQ(ai->idleBehaviour, sl::IdleBehaviour::kWander);
    EXPECT_EQ(ai->entity().GetComponent<sl::AgentHealth>()->health, 250);
  }
}

TEST_F(SpawningTest, AITypeAndIdleBehaviourFollowTheGeneratorsNumbers) {
  struct Case {
    int id;
    sl::AIType type;
    sl::IdleBehaviour idle;
  } cases[] = {{1, sl::AIType::kTactical, sl::IdleBehaviour::kSearch},
               {0, sl::AIType::kBerserker, sl::IdleBehaviour::kPatrol},
               {2, sl::AIType::kBerserker, sl::IdleBehaviour::kPatrol},
               {3, sl::AIType::kBerserker, sl::IdleBehaviour::kWander},
               {4, sl::AIType::kBerserker, sl::IdleBehaviour::kPatrol},
               {-1, sl::AIType::kBerserker, sl::IdleBehaviour::kPatrol}};
  for (const Case& c : cases) {
    EXPECT_EQ(EnemyGenerator::AITypeOf(c.id), c.type) << c.id;
    EXPECT_EQ(EnemyGenerator::BehaviourOf(c.id), c.idle) << c.id;
    EnemyGenerator& g = Generator({0, 0, -10}, bare.get());
    g.AI_ID = c.id;
    g.behaviour_ID = c.id;
    sl::Entity* copy = g.SpawnEnemyPrefab();
    auto* ai = copy->GetComponent<sl::AgentAI>();
    EXPECT_EQ(ai->aiType, c.type) << c.id;
    EXPECT_EQ(ai->idleBehaviour, c.idle) << c.id;
    engine.DestroyNow(*copy);
    engine.DestroyNow(g.entity());
  }
}

TEST_F(SpawningTest, AboutHalfTheGeneratorsSpawnASecondAgentWithItsOwnMaterial) {
  engine.random().Seed(20240611);
  constexpr int kGenerators = 1000;
  const int start = placement->remainingEnemy;
  std::vector<EnemyGenerator*> generators;
  for (int i = 0; i < kGenerators; ++i) {
    EnemyGenerator& g = Generator(
        {static_cast<float>(i % 40) - 20, 0, static_cast<float>(i / 40) - 12}, bare.get());
    g.isAssignRandomTexture = true;
    g.bodyMaterials = {skins[0].get(), skins[1].get(), skins[2].get()};
    generators.push_back(&g);
  }
  Frames(2);
  // Agents by spawn point, with their body materials.
  std::map<glm::vec3, std::vector<sl::Material*>, bool (*)(const glm::vec3&, const glm::vec3&)> at(
      [](const glm::vec3& a, const glm::vec3& b) {
        return std::tie(a.x, a.z) < std::tie(b.x, b.z);
      });
  std::set<sl::Material*> used;
  for (sl::AgentAI* ai : Agents()) {
    auto* skin = ai->entity().child(0)->child(1)->GetComponent<sl::Renderer>();
    ASSERT_EQ(skin->sharedMaterials().size(), 1u);
    at[ai->transform().position()].push_back(skin->sharedMaterial());
    used.insert(skin->sharedMaterial());
  }
  ASSERT_EQ(at.size(), static_cast<std::size_t>(kGenerators));
  int twice = 0, alike = 0;
  for (const auto& [point, materials] : at) {
    ASSERT_LE(materials.size(), 2u);
    if (materials.size() == 2) {
      ++twice;
      if (materials[0] == materials[1]) ++alike;
    }
  }
  EXPECT_GT(twice, 430);  // 490 expected; 4 standard deviations either side
  EXPECT_LT(twice, 550);
  // Independent draws match a third of the time; a shared draw always would.
  EXPECT_GT(alike, twice / 5);
  EXPECT_LT(alike, twice / 2);
  EXPECT_EQ(used.size(), 3u);
  // Each second agent was counted into the level as it appeared.
  EXPECT_EQ(placement->remainingEnemy, start + twice);
}

TEST_F(SpawningTest, TheUniformGoesInTheBodysFirstSlotAndTheOtherSlotsStayAsDressed) {
  // A body dressed by slots, as the rigged model is: uniform, helmet, skin,
  // gear, gun.
  std::vector<std::unique_ptr<sl::Material>> slots;
  std::vector<sl::Material*> dressed;
  for (const char* name : {"Uniform", "Helmet", "Skin", "Gear", "Gun"}) {
    slots.push_back(std::make_unique<sl::Material>(name));
    dressed.push_back(slots.back().get());
  }
  auto root = std::make_unique<sl::Entity>("Dressed");
  root->AddComponent<EnemyHealth>();
  root->AddComponent<EnemyAI>();
  sl::Entity& body = root->AddChild(std::make_unique<sl::Entity>("Body"));
  body.AddChild(std::make_unique<sl::Entity>("Hips"));
  body.AddChild(std::make_unique<sl::Entity>("Mesh")).AddComponent<sl::Renderer>()->SetSharedMaterials(
      dressed);
  sl::Template dressed_agent("Dressed", std::move(root));
  for (bool assign : {false, true}) {
    SCOPED_TRACE(assign ? "re-dressed" : "as the template is");
    EnemyGenerator& g = Generator({0, 0, -10}, &dressed_agent);
    g.isAssignRandomTexture = assign;
    g.bodyMaterials = {skins[0].get(), skins[1].get(), skins[2].get()};
    sl::Entity* copy = g.SpawnEnemyPrefab();
    const std::vector<sl::Material*>& now =
        copy->child(0)->child(1)->GetComponent<sl::Renderer>()->sharedMaterials();
    ASSERT_EQ(now.size(), dressed.size());
    if (assign)
      EXPECT_TRUE(now[0] == skins[0].get() || now[0] == skins[1].get() || now[0] == skins[2].get())
          << now[0]->name();
    else
      EXPECT_EQ(now[0], dressed[0]);
    for (std::size_t i = 1; i < dressed.size(); ++i) EXPECT_EQ(now[i], dressed[i]) << "slot " << i;
    engine.DestroyNow(*copy);
    engine.DestroyNow(g.entity());
  }
}

TEST_F(SpawningTest, TheLevelCompletesWhicheverWayTheSecondSpawnIsDrawn) {
  for (bool twice : {false, true}) {
    SCOPED_TRACE(twice ? "two agents" : "one agent");
    placement->remainingEnemy = 1;  // the table's one agent for this generator
    engine.random().Seed(SeedFor(twice));
    EnemyGenerator& g = Generator({0, 0, -10}, bare.get());
    Frames(2);
    const auto agents = Agents();
    ASSERT_EQ(agents.size(), twice ? 2u : 1u);
    EXPECT_EQ(placement->remainingEnemy, twice ? 2 : 1);
    for (sl::AgentAI* ai : agents) ai->entity().SendMessage("Damage", sl::Value(1000.0));
    Frames(1);
    EXPECT_EQ(placement->remainingEnemy, 0);
    Seconds(LevelPlacementManager::kCompleteDelay + 0.1);
    EXPECT_TRUE(placement->missionCompleteScreenObject->activeSelf());
    placement->missionCompleteScreenObject->SetActive(false);
    placement->CancelCall(LevelPlacementManager::kShowMissionCompleteScreen);
    engine.DestroyNow(g.entity());
  }
}

}  // namespace
}  // namespace game::testing

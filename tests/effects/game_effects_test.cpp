// The game's effects as its shots, hits, throws and blasts play them, on the
// game's own content: the player's flash at the muzzle of the weapon in hand
// and its tracer to where the round struck, impacts and holes by the struck
// surface, an enemy's flash and tracer, a grenade drawn in flight with its
// trail, and its blast with a mark on the ground.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "app/content_folders.h"
#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "platform/core/template_asset.h"
#include "platform/fps/bullet.h"
#include "platform/fps/hit_zone.h"
#include "platform/fps/player_events.h"
#include "platform/fps/shot_effects.h"
#include "platform/fps/surface_type.h"
#include "platform/fps/weapon_set.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/effect_pool.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/tactical/agent_gun.h"
#include "enemies/soldier.h"
#include "profile/user_stats_holder.h"

namespace sl::effects_test {
namespace {

constexpr double kFrame = 1.0 / 60;

glm::vec3 At(const glm::mat4& m) {
  return glm::vec3(m[3]);
}

// The game's content in an engine of its own, with a room to shoot in.
class GameEffects : public ::testing::Test {
 protected:
  GameEffects() : installed(profile) {
    engine.log().SetSink([](std::string_view) {});
    Content::Load(engine, STRIKELINE_CONTENT_DIR);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  EffectPool& pool() { return EffectPool::Of(engine); }
  // A box of `size` at `position`.
  Entity& Box(const std::string& name, glm::vec3 position, glm::vec3 size) {
    Entity& e = engine.CreateEntity(name);
    e.transform().SetPosition(position);
    e.AddComponent<BoxCollider>()->SetSize(size);
    return e;
  }
  // A round (a copy of template `round`) flown from the origin along +x at
  // height `y`; what it struck.
  std::optional<RaycastHit> Shoot(float y, const std::string& round_name = "RifleRound") {
    Entity& round = engine.CreateEntity(round_name);
    return round.AddComponent<Bullet>()->Fly({0, y, 0}, {1, 0, 0}, 50);
  }

  MemoryStore profile;
  StoreRegistry::Scope installed;
  Engine engine;
};

// Each surface its impact, a hole on what stands still and is neither flesh
// nor water: marked, guessed from what it wears, or neither.
TEST_F(GameEffects, ARoundStrikingASurfacePlaysItsImpactAndLeavesAHole) {
  struct Case {
    const char* what;
    void (*dress)(Entity& target, Engine& engine);
    const char* impact;
    bool hole;
  };
  const Case cases[] = {
      {"a concrete wall", [](Entity& t, Engine&) { t.AddComponent<SurfaceType>()->surface = "Concrete"; },
       "ImpactConcreteEffect", true},
      {"a metal plate", [](Entity& t, Engine&) { t.AddComponent<SurfaceType>()->surface = "Metal"; },
       "ImpactMetalEffect", true},
      {"a plank", [](Entity& t, Engine&) { t.AddComponent<SurfaceType>()->surface = "Wood"; },
       "ImpactWoodEffect", true},
      {"the ground", [](Entity& t, Engine&) { t.AddComponent<SurfaceType>()->surface = "Earth"; },
       "ImpactEarthEffect", true},
      {"water", [](Entity& t, Engine&) { t.AddComponent<SurfaceType>()->surface = "Water"; },
       "ImpactWaterEffect", false},
      {"a soldier marked flesh", [](Entity& t, Engine&) { t.AddComponent<SurfaceType>(); },
       "ImpactFleshEffect", false},
      {"an enemy's hit box", [](Entity& t, Engine&) { t.AddComponent<HitZone>(); },
       "ImpactFleshEffect", false},
      {"a box in steel paint",
       [](Entity& t, Engine& e) {
         t.AddComponent<MeshFilter>()->mesh = e.assets().Find<Mesh>("Box");
         t.AddComponent<Renderer>()->SetSharedMaterial(e.assets().Find<Material>("Steel"));
       },
       "ImpactMetalEffect", true},
      {"a crate's model under the box",
       [](Entity& t, Engine& e) {
         Entity& model = e.CreateEntity("Model", &t);
         model.AddComponent<MeshFilter>()->mesh = e.assets().Find<Mesh>("Crate");
         model.AddComponent<Renderer>();
       },
       "ImpactWoodEffect", true},
      {"a metal drum a body carries",
       [](Entity& t, Engine&) {
         t.AddComponent<SurfaceType>()->surface = "Metal";
         t.AddComponent<RigidBody>();
       },
       "ImpactMetalEffect", false},
      {"a box that says nothing", [](Entity&, Engine&) {}, "ImpactEffect", true},
  };
  for (const Case& c : cases) {
    Engine& e = engine;
    Entity& target = Box(c.what, {5, 1, 0}, {0.5f, 2, 2});
    c.dress(target, e);
    const std::uint64_t impacts = pool().Played(c.impact);
    const std::uint64_t holes = pool().Played("BulletHoleEffect");
    const auto hit = Shoot(1);
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(shot_effects::SurfaceOf(*hit).empty(), std::string(c.impact) == "ImpactEffect") << c.what;
    EXPECT_EQ(pool().Played(c.impact), impacts + 1) << c.what;
    EXPECT_EQ(pool().Played("BulletHoleEffect"), holes + (c.hole ? 1 : 0)) << c.what;
    engine.DestroyNow(target);
  }
  // A hole lies on the struck face, facing out of it, and stays its ten seconds.
  Box("Wall", {5, 1, 0}, {0.5f, 2, 2}).AddComponent<SurfaceType>()->surface = "Concrete";
  pool().Clear();
  Shoot(1.2f);
  const EffectEmitter& hole = pool().emitters()[pool().Kind("BulletHoleEffect")->emitters[0]];
  ASSERT_EQ(hole.particles.size(), 1u);
  EXPECT_LT(glm::distance(hole.particles[0].position, glm::vec3(4.75f, 1.2f, 0)), 1e-3f);
  EXPECT_LT(glm::distance(hole.particles[0].normal, glm::vec3(-1, 0, 0)), 1e-3f);
  Frames(590);
  EXPECT_EQ(pool().Alive("BulletHoleEffect"), 1u) << "at 9.8 s";
  Frames(15);
  EXPECT_EQ(pool().Alive("BulletHoleEffect"), 0u) << "gone after 10 s";
}

// A knife scuffs a wall and leaves no hole; it draws blood all the same.
TEST_F(GameEffects, AKnifesStabScuffsAWallAndBleedsFlesh) {
  Entity& wall = Box("Wall", {1, 1, 0}, {0.5f, 2, 2});
  wall.AddComponent<SurfaceType>()->surface = "Concrete";
  ASSERT_TRUE(Shoot(1, "KnifeStab"));
  EXPECT_EQ(pool().Played("KnifeStabImpactEffect"), 1u);
  EXPECT_EQ(pool().Played("ImpactConcreteEffect"), 0u);
  EXPECT_EQ(pool().Played("BulletHoleEffect"), 0u) << "no hole";
  wall.GetComponent<SurfaceType>()->surface = "Flesh";
  ASSERT_TRUE(Shoot(1, "KnifeStab"));
  EXPECT_EQ(pool().Played("ImpactFleshEffect"), 1u);
  EXPECT_EQ(pool().Played("KnifeStabImpactEffect"), 1u);
}

TEST_F(GameEffects, AnEnemysShotFlashesAtItsMuzzleAndTracesToWhereItStruck) {
  Box("Wall", {0, 1, 20}, {10, 4, 0.5f});
  Entity& gun = engine.CreateEntity("Gun");
  gun.transform().SetPosition({0, 1.4f, 0});
  Entity& muzzle = engine.CreateEntity("Muzzle", &gun);
  muzzle.transform().SetLocalPosition({0.25f, 0, 0.55f});
  auto* agent_gun = gun.AddComponent<AgentGun>();
  agent_gun->muzzle = &muzzle;
  agent_gun->accuracy = 1;
  Frames(1);
  ASSERT_TRUE(agent_gun->TryFire({0.25f, 1.4f, 30}));
  EXPECT_EQ(pool().Played("AgentGunFlashEffect"), 1u);
  EXPECT_EQ(pool().Played("AgentGunTracerEffect"), 1u);
  EXPECT_EQ(pool().Played("ImpactEffect"), 1u) << "the wall it struck";
  const EffectEmitter& star = pool().emitters()[pool().Kind("AgentGunFlashEffect")->emitters[0]];
  ASSERT_EQ(star.particles.size(), 1u);
  EXPECT_LT(glm::distance(star.particles[0].position, glm::vec3(0.25f, 1.4f, 0.55f)), 1e-3f)
      << "at the muzzle";
  const EffectEmitter& tracer = pool().emitters()[pool().Kind("AgentGunTracerEffect")->emitters[0]];
  ASSERT_EQ(tracer.particles.size(), 1u);
  EXPECT_NEAR(tracer.particles[0].reach, 19.75f - 0.55f, 1e-3f) << "to the wall, no further";
  Frames(12);
  EXPECT_EQ(pool().Alive("AgentGunFlashEffect") > 0, true) << "smoke lingers";
  EXPECT_EQ(pool().Alive("AgentGunTracerEffect"), 0u) << "the tracer is gone at the wall";
}

// The game's simple soldier decides its hits by a draw: its shot flashes all
// the same, and its tracer runs at the player on a hit and past them on a miss.
TEST_F(GameEffects, ASoldiersShotFlashesAndTracesAtThePlayerOrPastThem) {
  Entity& player = engine.CreateEntity("Player");
  player.transform().SetPosition({0, 0, 20});
  Entity& soldier = engine.Instantiate(engine.assets().Find<Template>("Soldier")->root(),
                                       {0, 0, 0}, glm::quat(1, 0, 0, 0));
  auto* rules = soldier.GetComponent<game::Soldier>();
  ASSERT_NE(rules, nullptr);
  rules->Player = &player;
  Frames(1);
  const EffectEmitter& tracer = pool().emitters()[pool().Kind("AgentGunTracerEffect")->emitters[0]];
  const glm::vec3 aim(0, 1.4f, 20);
  for (float accuracy : {1.0f, 0.0f}) {  // a sure hit, a sure miss
    pool().Clear();
    rules->HitAccuracy = accuracy;
    rules->ShootEvent();
    EXPECT_EQ(pool().Alive("AgentGunFlashEffect") > 0, true) << accuracy;
    ASSERT_EQ(tracer.particles.size(), 1u) << accuracy;
    const EffectParticle& t = tracer.particles[0];
    const glm::vec3 end = t.start + glm::normalize(t.velocity) * t.reach;
    if (accuracy == 1)
      EXPECT_LT(glm::distance(end, aim), 1e-3f) << "at the player";
    else
      EXPECT_GT(glm::distance(end, aim), 0.8f) << "past the player";
  }
}

TEST_F(GameEffects, AGrenadeIsDrawnInFlightWithItsTrailAndItsBlastMarksTheGround) {
  Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  const auto* grenade = engine.assets().Find<Template>("HandGrenade");
  ASSERT_NE(grenade, nullptr);
  Entity& thrown = engine.Instantiate(grenade->root(), {0, 1.5f, 0}, glm::quat(1, 0, 0, 0));
  thrown.GetComponent<RigidBody>()->SetVelocity({0, 4, 6});
  Frames(1);
  ASSERT_EQ(pool().Played("HandGrenadeEffect"), 1u);
  const EffectKind& flight = *pool().Kind("HandGrenadeEffect");
  const EffectEmitter& body = pool().emitters()[flight.emitters[0]];
  ASSERT_EQ(body.settings.look, ParticleLook::kBody);
  Frames(30);
  ASSERT_EQ(body.particles.size(), 1u) << "its body, in flight";
  pool().UpdatePlacements();
  EXPECT_LT(glm::distance(At(pool().PlacementOf(body.particles[0])), thrown.transform().position()), 1e-4f)
      << "where the grenade is";
  const std::size_t trail = pool().Alive("HandGrenadeEffect");
  EXPECT_GT(trail, 15u) << "and a trail of smoke behind it";
  Frames(100);  // the fuse of two seconds burns down
  EXPECT_EQ(pool().Played("GrenadeBlastEffect"), 1u);
  EXPECT_EQ(pool().Played("GrenadeBlastMarkEffect"), 1u) << "a scorch on the ground under it";
  EXPECT_EQ(body.particles.size(), 0u) << "no body once it went off";
  EXPECT_GT(pool().Alive("GrenadeBlastEffect"), 50u);
  const EffectEmitter& mark =
      pool().emitters()[pool().Kind("GrenadeBlastMarkEffect")->emitters[0]];
  ASSERT_EQ(mark.particles.size(), 1u);
  EXPECT_NEAR(mark.particles[0].position.y, 0, 1e-3f) << "on the ground's top";
}

// The player's shot in the first level: its flash at the muzzle of the
// model in hand (the weapon camera's layer), its tracer from that muzzle to
// where the round struck.
TEST_F(GameEffects, ThePlayersShotFlashesAtTheMuzzleOfTheWeaponInHand) {
  engine.LoadScene(0);
  Frames(1);
  auto* holder = engine.FindWithTag("MainDataHolder")->GetComponent<game::UserStatsHolder>();
  holder->selectedEnvID = 1;
  holder->selectedLevelID = 1;
  engine.LoadScene("1_scifi1");
  Frames(30);
  if (Entity* troopers = engine.FindPath("Levels/Level1/Troopers")) troopers->SetActive(false);
  PlayerEvents* player = PlayerEvents::Local();
  ASSERT_NE(player, nullptr);
  Entity* model = engine.FindPath("Player/Weapons/2Pistol/Model");
  ASSERT_NE(model, nullptr);
  // The window reads the model in hand; so does this test, to find its muzzle.
  model->GetComponent<SkinnedMeshRenderer>()->mesh->LoadModel(STRIKELINE_CONTENT_DIR);
  glm::mat4 node;
  ASSERT_TRUE(shot_effects::LocateModelNode(*model, "Muzzle", node));
  const glm::vec3 muzzle = At(node);
  EXPECT_GT(glm::distance(muzzle, model->transform().position()), 0.2f) << "ahead of the view";

  ASSERT_EQ(pool().Played("LightRoundFlashEffect"), 0u);
  ASSERT_TRUE(player->attack.TryStart());
  Frames(1);
  player->attack.TryStop();
  EXPECT_EQ(pool().Played("LightRoundFlashEffect"), 1u) << "on the frame of the shot";
  EXPECT_EQ(pool().Played("LightRoundTracerEffect"), 1u);
  const EffectKind& flash = *pool().Kind("LightRoundFlashEffect");
  const EffectEmitter& star = pool().emitters()[flash.emitters[0]];
  ASSERT_EQ(star.particles.size(), 1u);
  EXPECT_EQ(star.particles[0].layer, 10) << "drawn by the weapon camera";
  pool().UpdatePlacements();
  EXPECT_LT(glm::distance(At(pool().PlacementOf(star.particles[0])), muzzle), 0.05f)
      << "at the muzzle as it moves";
  const EffectEmitter& tracer =
      pool().emitters()[pool().Kind("LightRoundTracerEffect")->emitters[0]];
  ASSERT_EQ(tracer.particles.size(), 1u);
  EXPECT_LT(glm::distance(tracer.particles[0].start, muzzle), 0.15f)
      << "the tracer leaves the muzzle as the world's camera shows it";
  Frames(6);
  EXPECT_EQ(star.particles.size(), 0u) << "the flash is gone a few frames later";
}

}  // namespace
}  // namespace sl::effects_test

// The player's shots and the crosshair's aim tracking in a world of 500
// static boxes, against the bare Bullet queries they are built on, plus the
// allocations of a steady stream of shots.
//
// - One round: a copy of the game's bullet template from the object pool,
//   its cast, the damage step with the game's rule (damage mode 3: "TAG : "
//   line, damage message, damage handler lookup) and its removal back to the
//   pool, against one btCollisionWorld::rayTest of the same segment with a
//   closest-hit callback. Target: at most 1.5 times.
// - One frame of aim tracking (GameCrosshair::Update with an enemy under the
//   crosshair: the cast that finds it, the sphere sweep that tracks it, the
//   automatic-fire call), against a bare rayTest and a bare convexSweepTest
//   of the same sphere that collects every hit. Target: at most 1.3 times.
// - 100 shots a second for 10 s of automatic fire through the real frame
//   (input, weapon set, rounds from the pool, 100 frames a second): the
//   allocations after a second of warm-up, counted by the replaced global
//   operator new (allocation_count.cpp). Target: none.
//
// The two sides of each ratio run in alternating turns inside one benchmark,
// so both meet the same machine; the summary prints the median of 5
// repetitions. The bare queries of the tracking frame keep to the enemy layer
// as the crosshair's do, with the same test on each candidate. Untargeted: a
// round that hits a "HitBox" collider (a popup copy and pooled blood).

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "combat/cfx_blood_particle_destroyer.h"
#include "combat/game_bullet.h"
#include "combat/game_crosshair.h"
#include "combat/install.h"
#include "combat/to_get_active_weapon_status.h"
#include "enemies/floating_text.h"
#include "enemies/floating_text_controller.h"
#include "median_reporter.h"
#include "mission/game_player_input.h"
#include "mission/level_manager_script.h"
#include "paired_turns.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/template_asset.h"
#include "platform/fps/damage_handler.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/object_pool.h"
#include "platform/fps/weapon_set.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/rich_text.h"

namespace {

using bench::Tally;
constexpr int kBoxes = 500;
constexpr int kSegments = 1024;
constexpr int kTurn = 128;  // queries per turn: some tens of microseconds
constexpr int kEnemyLayer = 8;
constexpr float kTrackingRadius = 0.4f;
constexpr double kFireRate = 100;         // shots a second
constexpr double kFrame = 1 / kFireRate;  // one frame per shot
constexpr int kWarmUpFrames = 100;        // one second
constexpr int kCountedFrames = 1000;      // ten seconds

btVector3 Bt(glm::vec3 v) {
  return btVector3(v.x, v.y, v.z);
}

struct Segment {
  glm::vec3 from, to;
};

// 500 boxes of 1 to 4 m scattered over 100 m by 100 m (fixed seed), one
// object each, untagged, under a damage handler every tenth; the game's level
// manager, damage popups and object pool; the player's bullet template (damage
// mode 3, blood); segments between points outside every box.
struct Range {
  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
  std::vector<Segment> segments;
  std::unique_ptr<sl::AnimatorController> pop;
  std::unique_ptr<sl::Template> popupTemplate, bloodTemplate, bulletTemplate;
  std::vector<sl::Entity*> boxes;

  explicit Range(const char* tag = "Untagged") {
    engine.log().SetEnabled(false);  // the terminal is not what is measured
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> xz(-50, 50), y(0, 10), size(1, 4), turn(0, 360);
    for (int i = 0; i < kBoxes; ++i) {
      sl::Entity& e = engine.CreateEntity("Box" + std::to_string(i));
      e.SetTag(tag);
      e.transform().SetPosition({xz(rng), y(rng), xz(rng)});
      e.transform().SetEulerAngles({0, turn(rng), 0});
      e.AddComponent<sl::BoxCollider>()->SetSize({size(rng), size(rng), size(rng)});
      if (i % 10 == 0) e.AddComponent<sl::DamageHandler>()->maxHealth = 1e30f;
      boxes.push_back(&e);
    }
    auto outside = [&](glm::vec3 p) {
      return sl::PhysicsWorld::Of(engine).OverlapSphere(p, 0.01f).empty();
    };
    while (static_cast<int>(segments.size()) < kSegments) {
      Segment s{{xz(rng), y(rng), xz(rng)}, {xz(rng), y(rng), xz(rng)}};
      if (outside(s.from)) segments.push_back(s);
    }

    sl::Entity& manager = engine.CreateEntity("LevelManager");
    manager.SetActive(false);
    manager.SetTag("LevelManager");
    auto* source = manager.AddComponent<sl::AudioSource>();
    source->playOnAwake = false;
    manager.AddComponent<game::LevelManagerScript>()->source = source;
    manager.SetActive(true);

    pop = sl::AnimatorController::FromJson(
        "Pop",
        nlohmann::json::parse(R"({"states": [{"name": "Pop", "clip": "pop", "length": 1}]})"));
    auto popup = std::make_unique<sl::Entity>("Popup");
    auto* animator = popup->AddComponent<sl::Animator>();
    animator->controller = pop.get();
    popup->AddComponent<sl::RichText>();
    popup->AddComponent<game::FloatingText>()->animator = animator;
    popupTemplate = std::make_unique<sl::Template>("Popup", std::move(popup));
    engine.CreateEntity("Canvas").SetTag("MainCanvas");
    engine.CreateEntity("Popups").AddComponent<game::FloatingTextController>()->popupText =
        popupTemplate.get();

    auto blood = std::make_unique<sl::Entity>("Blood");
    blood->AddComponent<game::cfxBloodParticleDestroyer>();
    bloodTemplate = std::make_unique<sl::Template>("Blood", std::move(blood));
    auto round = std::make_unique<sl::Entity>("Bullet");
    auto* settings = round->AddComponent<game::GameBullet>();
    settings->damage = 20;
    settings->damageMode = sl::DamageMode::kBoth;
    settings->bloodfx = bloodTemplate.get();
    bulletTemplate = std::make_unique<sl::Template>("Bullet", std::move(round));

    engine.CreateEntity("Pool").AddComponent<sl::ObjectPool>();
    engine.Step(kFrame);
    sl::PhysicsWorld::Of(engine).SyncTransforms();
  }
};

// --- one round ---

void RoundTurns(benchmark::State& state, Range& range) {
  btCollisionWorld& world = sl::PhysicsWorld::Of(range.engine).bulletWorld();
  const sl::Entity& original = range.bulletTemplate->root();
  Tally ours, bare;
  int next = 0, hits = 0, frames = 0;
  for (auto _ : state) {
    const int first = next;
    ours.Turn(kTurn, [&](int i) {
      const Segment& s = range.segments[(first + i) % kSegments];
      const glm::vec3 d = s.to - s.from;
      sl::Entity& copy = sl::FrameworkUtility::Instantiate(original, s.from,
                                                           sl::RotationTowards(glm::normalize(d)));
      auto hit = copy.GetComponent<sl::Bullet>()->Fly(s.from, d, glm::length(d));
      hits += hit.has_value();
      benchmark::DoNotOptimize(hit);
    });
    bare.Turn(kTurn, [&](int i) {
      const Segment& s = range.segments[(first + i) % kSegments];
      btCollisionWorld::ClosestRayResultCallback cb(Bt(s.from), Bt(s.to));
      world.rayTest(Bt(s.from), Bt(s.to), cb);
      benchmark::DoNotOptimize(cb.m_closestHitFraction);
    });
    next = (first + kTurn) % kSegments;
    // Popups and blood are destroyed at the end of a frame, out of the timing.
    if (++frames % 8 == 0) range.engine.Step(kFrame);
  }
  state.counters["engine_ns"] = ours.ns();
  state.counters["bullet_ns"] = bare.ns();
  state.counters["ratio"] = ours.ns() / bare.ns();
  state.counters["hit_share"] = hits / ours.count;
}

void BM_RoundVsBulletRay(benchmark::State& state) {
  Range range;
  RoundTurns(state, range);
}

void BM_RoundOnHitBoxesVsBulletRay(benchmark::State& state) {
  Range range("HitBox");
  RoundTurns(state, range);
}

// --- one frame of aim tracking ---

// A player at the middle of the range whose camera looks at an enemy (a
// "HitBox" body under a damage handler, on the enemy layer) 30 m away, with
// the boxes around; automatic fire on.
struct TrackingRange : Range {
  sl::Entity* player = nullptr;
  sl::FirstPersonCamera* camera = nullptr;
  game::GameCrosshair* crosshair = nullptr;
  game::GamePlayerInput* input = nullptr;
  glm::vec3 eye{0}, forward{0, 0, 1};
  float reach = 0;

  TrackingRange() {
    // A clear lane for the view, so the enemy is in sight.
    for (sl::Entity* box : boxes) {
      const glm::vec3 p = box->transform().position();
      if (std::abs(p.x) < 4 && p.z > -3 && p.z < 40)
        box->transform().SetPosition(p + glm::vec3(12, 0, 0));
    }
    player = &engine.CreateEntity("Player");
    player->SetActive(false);
    player->SetTag("Player");
    player->transform().SetPosition({0, 0, 0});
    auto* events = player->AddComponent<sl::PlayerEvents>();
    sl::Entity& view = engine.CreateEntity("View", player);
    view.transform().SetLocalPosition({0, 1.6f, 0});
    camera = view.AddComponent<sl::FirstPersonCamera>();
    auto* rifle = engine.CreateEntity("4AssaultRifle", player).AddComponent<sl::Weapon>();
    rifle->ammo = rifle->clipSize = 1000000;
    input = player->AddComponent<game::GamePlayerInput>();
    player->AddComponent<game::ToGetActiveWeaponStatus>();
    auto* set = player->AddComponent<sl::WeaponSet>();
    player->SetActive(true);
    set->startIndex = 1;

    sl::Entity& enemy = engine.CreateEntity("Enemy");
    enemy.SetActive(false);
    enemy.AddComponent<sl::DamageHandler>();
    sl::Entity& body = engine.CreateEntity("Body", &enemy);
    body.SetTag("HitBox");
    body.SetLayer(kEnemyLayer);
    body.transform().SetPosition({0, 1.6f, 30});
    body.AddComponent<sl::BoxCollider>()->SetSize({0.6f, 1.8f, 0.5f});
    enemy.SetActive(true);

    crosshair = engine.CreateEntity("Aim").AddComponent<game::GameCrosshair>();
    crosshair->player = events;
    crosshair->camera = camera;
    crosshair->enemyLayers = sl::LayerBit(kEnemyLayer);
    crosshair->trackingRadius = kTrackingRadius;
    engine.Step(kFrame);
    engine.Step(kFrame);
    game::LevelManagerScript::instance->isAutoFiring = true;
    sl::PhysicsWorld::Of(engine).SyncTransforms();
    eye = view.transform().position();
    reach = crosshair->maxDistance;
  }
};

// The layer test the engine's casts make on each candidate Bullet's broad
// phase hands them.
bool OnEnemyLayer(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const auto* collider = static_cast<const sl::Collider*>(object->getUserPointer());
  return collider && (sl::LayerBit(collider->entity().layer()) & sl::LayerBit(kEnemyLayer)) != 0;
}

struct EnemyRay : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestRayResultCallback::needsCollision(proxy) && OnEnemyLayer(proxy);
  }
};

// Every hit of a sweep on the enemy layer, as the engine's all-hits sweep collects them.
struct AllSweepHits : btCollisionWorld::ConvexResultCallback {
  explicit AllSweepHits(std::vector<const btCollisionObject*>& out) : hits(out) { hits.clear(); }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ConvexResultCallback::needsCollision(proxy) && OnEnemyLayer(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    hits.push_back(r.m_hitCollisionObject);
    return m_closestHitFraction;
  }
  std::vector<const btCollisionObject*>& hits;
};

void BM_TrackingFrameVsBulletQueries(benchmark::State& state) {
  TrackingRange range;
  btCollisionWorld& world = sl::PhysicsWorld::Of(range.engine).bulletWorld();
  range.crosshair->Update();
  if (!range.crosshair->tracking()) {
    state.SkipWithError("the crosshair does not track the enemy");
    return;
  }
  const btVector3 from = Bt(range.eye);
  const btVector3 to = Bt(range.eye + range.forward * range.reach);
  btSphereShape sphere(kTrackingRadius);
  const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
  std::vector<const btCollisionObject*> swept;
  swept.reserve(64);
  Tally ours, bare;
  int tracked = 0;
  for (auto _ : state) {
    ours.Turn(kTurn, [&](int) {
      range.crosshair->Update();
      tracked += range.crosshair->tracking();
    });
    bare.Turn(kTurn, [&](int) {
      EnemyRay ray(from, to);
      world.rayTest(from, to, ray);
      AllSweepHits sweep(swept);
      world.convexSweepTest(&sphere, start, end, sweep);
      benchmark::DoNotOptimize(ray.m_closestHitFraction);
      benchmark::DoNotOptimize(swept.data());
    });
  }
  state.counters["engine_ns"] = ours.ns();
  state.counters["bullet_ns"] = bare.ns();
  state.counters["ratio"] = ours.ns() / bare.ns();
  state.counters["tracked_share"] = tracked / ours.count;
}

// --- allocations of 100 shots a second ---

void BM_ShotsAllocateNothingAfterWarmUp(benchmark::State& state) {
  std::unique_ptr<TrackingRange> range;
  double allocations = 0, shots = 0;
  for (auto _ : state) {
    state.PauseTiming();
    range = std::make_unique<TrackingRange>();
    // The lane's end moves aside: the rounds fly into the boxes, not into the
    // enemy, whose hits would pop numbers up (popups are never reused).
    range->engine.FindPath("Enemy")->SetActive(false);
    range->camera->SetEulerAngles({2, 25});
    sl::Weapon& rifle = *range->player->FindChild("4AssaultRifle")->GetComponent<sl::Weapon>();
    rifle.bullet = range->bulletTemplate.get();
    rifle.fireRate = static_cast<float>(kFireRate);
    rifle.spread = 3;
    rifle.range = 150;
    // Tap-to-fire with the fire button held: automatic fire would stop the
    // flag on every frame without an enemy.
    game::LevelManagerScript::instance->isAutoFiring = false;
    range->input->ISFireStart();
    state.ResumeTiming();
    for (int i = 0; i < kWarmUpFrames; ++i) range->engine.Step(kFrame);
    const int before_rounds = rifle.ammo;
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < kCountedFrames; ++i) range->engine.Step(kFrame);
    allocations += static_cast<double>(bench::AllocationCount() - before);
    shots += before_rounds - rifle.ammo;
    state.PauseTiming();
    range.reset();
    state.ResumeTiming();
  }
  state.counters["allocations"] = allocations / static_cast<double>(state.iterations());
  state.counters["shots"] = shots / static_cast<double>(state.iterations());
}

void Common(benchmark::internal::Benchmark* b) {
  b->Repetitions(5)->DisplayAggregatesOnly(true)->MinTime(0.3)->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_RoundVsBulletRay)->Apply(Common);
BENCHMARK(BM_RoundOnHitBoxesVsBulletRay)->Apply(Common);
BENCHMARK(BM_TrackingFrameVsBulletQueries)->Apply(Common);
BENCHMARK(BM_ShotsAllocateNothingAfterWarmUp)
    ->Iterations(1)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

namespace {

// True when the ratio was measured and is within the target.
bool Ratio(const MedianReporter& r, const char* name, const char* what, double target) {
  const double ratio = r.Median(name, "ratio");
  std::printf("  %s: engine %.1f ns, bare Bullet %.1f ns\n", what, r.Median(name, "engine_ns"),
              r.Median(name, "bullet_ns"));
  if (std::isnan(ratio)) {
    std::printf("    ratio engine / bare Bullet: not run\n");
    return false;
  }
  if (target <= 0) {
    std::printf("    ratio engine / bare Bullet               = %5.2f  (no target)\n", ratio);
    return true;
  }
  const bool met = ratio <= target;
  std::printf("    ratio engine / bare Bullet               = %5.2f  (target <= %.1f)  %s\n", ratio,
              target, met ? "met" : "MISSED");
  return met;
}

}  // namespace

int main(int argc, char** argv) {
  sl::Installer in;
  game::combat::Install(in);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nShooting summary (median of 5 repetitions; both sides in turns of %d)\n", kTurn);
  int missed = 0;
  missed +=
      !Ratio(reporter, "BM_RoundVsBulletRay",
             "one round into 500 untagged boxes (pooled copy, cast, game rule, removal)", 1.5);
  std::printf("    %.0f %% of the rounds hit\n",
              100 * reporter.Median("BM_RoundVsBulletRay", "hit_share"));
  Ratio(reporter, "BM_RoundOnHitBoxesVsBulletRay",
        "one round into 500 \"HitBox\" boxes (a popup copy and pooled blood per hit)", 0);
  missed += !Ratio(reporter, "BM_TrackingFrameVsBulletQueries",
                   "one frame of aim tracking, enemy 30 m ahead among 500 boxes", 1.3);
  const double allocations = reporter.Median("BM_ShotsAllocateNothingAfterWarmUp", "allocations");
  const double shots = reporter.Median("BM_ShotsAllocateNothingAfterWarmUp", "shots");
  if (std::isnan(allocations)) {
    std::printf("  allocations of 100 shots a second: not run\n");
    ++missed;
  } else {
    const bool met = allocations == 0 && shots >= 0.99 * kFireRate * kCountedFrames * kFrame;
    missed += !met;
    std::printf(
        "  100 shots a second for 10 s, after 1 s of warm-up, pool active: %.0f shots, %.0f "
        "allocations (target 0)  %s\n",
        shots, allocations, met ? "met" : "MISSED");
  }
  for (const std::string& e : reporter.errors()) std::printf("  error: %s\n", e.c_str());
  return missed || !reporter.errors().empty() ? 1 : 0;
}

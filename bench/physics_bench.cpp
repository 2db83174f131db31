// A line cast in a scene of 500 static boxes, through the engine
// (Physics::Linecast: transform check, layer mask, start-inside rule, hit
// record) against the same query issued straight to Bullet
// (btCollisionWorld::rayTest with a closest-hit callback on the same world).
// Target: at most 1.3 times. The two sides run in alternating turns inside one
// benchmark, so both meet the same machine; the summary prints the median
// ratio of 5 repetitions. A second, untargeted benchmark casts after a
// transform write each time (something moved since the last cast), which
// makes the engine look over its colliders for the ones that moved.

#include <benchmark/benchmark.h>

#include "median_reporter.h"
#include "paired_turns.h"

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/entity.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/install.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace {

using bench::Tally;
constexpr int kBoxes = 500;
constexpr int kCasts = 1024;
constexpr int kTurn = 128;  // casts per turn: some tens of microseconds

struct Segment {
  glm::vec3 from, to;
};

// 500 boxes of 1 to 4 m scattered over 100 m by 100 m (fixed seed), one
// object each, and line casts between points outside all of them.
struct Scene {
  sl::Engine engine;
  std::vector<Segment> casts;
  sl::Entity* mover = nullptr;

  // `longest`: segments are cut to this many metres (0: across the whole area).
  explicit Scene(float longest) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> xz(-50, 50), y(0, 10), size(1, 4), turn(0, 360);
    for (int i = 0; i < kBoxes; ++i) {
      sl::Entity& e = engine.CreateEntity("Box" + std::to_string(i));
      e.transform().SetPosition({xz(rng), y(rng), xz(rng)});
      e.transform().SetEulerAngles({0, turn(rng), 0});
      e.AddComponent<sl::BoxCollider>()->SetSize({size(rng), size(rng), size(rng)});
    }
    mover = &engine.CreateEntity("Mover");
    mover->transform().SetPosition({0, 100, 0});
    auto& world = sl::PhysicsWorld::Of(engine);
    auto outside = [&](glm::vec3 p) {
      return sl::PhysicsWorld::Of(engine).OverlapSphere(p, 0.01f).empty();
    };
    while (static_cast<int>(casts.size()) < kCasts) {
      Segment s{{xz(rng), y(rng), xz(rng)}, {xz(rng), y(rng), xz(rng)}};
      if (longest > 0 && glm::distance(s.from, s.to) > longest)
        s.to = s.from + glm::normalize(s.to - s.from) * longest;
      if (outside(s.from)) casts.push_back(s);
    }
    world.SyncTransforms();
  }
};

btVector3 Bt(glm::vec3 v) {
  return btVector3(v.x, v.y, v.z);
}

// Both sides must find the same first hit for every cast.
bool SidesAgree(Scene& scene, btCollisionWorld& world, std::string& why) {
  for (const Segment& s : scene.casts) {
    auto ours = sl::Physics::Linecast(s.from, s.to);
    btCollisionWorld::ClosestRayResultCallback bare(Bt(s.from), Bt(s.to));
    world.rayTest(Bt(s.from), Bt(s.to), bare);
    if (ours.has_value() != bare.hasHit()) {
      why = "the sides disagree on whether a cast hits";
      return false;
    }
    // Bullet's ray against a box converges to within a few millimetres, and
    // the engine's ray is rebuilt from a unit direction: the same box must come
    // first, at the same distance within 1 cm.
    const float length = glm::distance(s.from, s.to);
    if (ours && (ours->collider != bare.m_collisionObject->getUserPointer() ||
                 std::abs(ours->distance - bare.m_closestHitFraction * length) > 0.01f)) {
      why = "the sides disagree on a hit";
      return false;
    }
  }
  return true;
}

void Run(benchmark::State& state, bool move_between) {
  Scene scene(static_cast<float>(state.range(0)));
  btCollisionWorld& world = sl::PhysicsWorld::Of(scene.engine).bulletWorld();
  std::string why;
  if (!SidesAgree(scene, world, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  Tally ours, bare;
  int next = 0, hits = 0;
  float lift = 0;
  for (auto _ : state) {
    const int first = next;
    ours.Turn(kTurn, [&](int i) {
      if (move_between) scene.mover->transform().SetPosition({0, 100 + (lift += 1e-3f), 0});
      const Segment& s = scene.casts[(first + i) % kCasts];
      auto hit = sl::Physics::Linecast(s.from, s.to);
      hits += hit.has_value();
      benchmark::DoNotOptimize(hit);
    });
    bare.Turn(kTurn, [&](int i) {
      if (move_between) scene.mover->transform().SetPosition({0, 100 + (lift += 1e-3f), 0});
      const Segment& s = scene.casts[(first + i) % kCasts];
      btCollisionWorld::ClosestRayResultCallback cb(Bt(s.from), Bt(s.to));
      world.rayTest(Bt(s.from), Bt(s.to), cb);
      benchmark::DoNotOptimize(cb.m_closestHitFraction);
    });
    next = (first + kTurn) % kCasts;
  }
  state.counters["engine_ns"] = ours.ns();
  state.counters["bullet_ns"] = bare.ns();
  state.counters["ratio"] = ours.ns() / bare.ns();
  state.counters["hit_share"] = hits / ours.count;
}

void BM_LinecastVsBullet(benchmark::State& state) {
  Run(state, false);
}
void BM_LinecastAfterAMove(benchmark::State& state) {
  Run(state, true);
}

void Common(benchmark::internal::Benchmark* b) {
  b->Repetitions(5)->DisplayAggregatesOnly(true)->MinTime(0.3)->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_LinecastVsBullet)->ArgName("longest_m")->Arg(0)->Arg(10)->Apply(Common);
BENCHMARK(BM_LinecastAfterAMove)->ArgName("longest_m")->Arg(0)->Arg(10)->Apply(Common);

namespace {}  // namespace

int main(int argc, char** argv) {
  sl::Installer in;
  sl::physics::Install(in);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nPhysics summary (median of 5 repetitions; both sides in turns of %d casts)\n",
              kTurn);
  int missed = 0;
  for (const char* arg : {"0", "10"}) {
    const std::string name = std::string("BM_LinecastVsBullet/longest_m:") + arg;
    const std::string moved = std::string("BM_LinecastAfterAMove/longest_m:") + arg;
    const bool whole = *arg == '0';
    std::printf("  %s, 500 static boxes: engine %.1f ns, bare Bullet %.1f ns, %.0f %% hit\n",
                whole ? "line casts across the area" : "line casts of up to 10 m",
                reporter.Median(name, "engine_ns"), reporter.Median(name, "bullet_ns"),
                100 * reporter.Median(name, "hit_share"));
    const double ratio = reporter.Median(name, "ratio");
    if (std::isnan(ratio)) {
      std::printf("    ratio engine / bare Bullet: not run\n");
    } else {
      const bool met = ratio <= 1.3;
      missed += !met;
      std::printf("    ratio engine / bare Bullet               = %5.2f  (target <= 1.3)  %s\n",
                  ratio, met ? "met" : "MISSED");
    }
    std::printf(
        "    after a transform write each cast: engine %.1f ns, bare Bullet %.1f ns, ratio %.2f "
        "(no target)\n",
        reporter.Median(moved, "engine_ns"), reporter.Median(moved, "bullet_ns"),
        reporter.Median(moved, "ratio"));
  }
  for (const std::string& e : reporter.errors()) std::printf("  error: %s\n", e.c_str());
  return missed || !reporter.errors().empty() ? 1 : 0;
}

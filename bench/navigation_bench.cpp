// Navigation costs, on the largest navigation fixture (the 120 m compound of
// tests/platform/navigation/fixtures, with its 50 agents):
//   1. one frame of the 50 agents moving (NavigationSystem's frame-step work:
//      joining, field changes, one crowd update, transforms written, arrival)
//      against one bare dtCrowd::update of 50 agents set up alike on the same
//      mesh, measured in alternating turns (target: at most 1.3 times);
//   2. the navigation mesh of that fixture built from its colliders (the
//      triangles gathered, then Recast and Detour), at tile sizes 32, 64 and
//      128 cells, against loading the same mesh from its finished tile data
//      (what a mesh baked into the scene file would cost at load, before
//      reading the file). No target: the figures decide build or bake.
// The summary after the benchmark table prints each figure.

#include <benchmark/benchmark.h>

#include "bare_crowd.h"
#include "median_reporter.h"
#include "paired_turns.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/entity.h"
#include "platform/core/scene_file.h"
#include "platform/navigation/collider_geometry.h"
#include "platform/navigation/install.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_system.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kTurnFrames = 8;   // frames of one side per turn
constexpr int kLegFrames = 240;  // frames between the two goal sets, so agents keep moving

std::filesystem::path FixtureDir() {
  return std::filesystem::path(STRIKELINE_CONTENT_DIR).parent_path() / "tests" / "platform" /
         "navigation" / "fixtures";
}

// The fixture with the most objects.
std::filesystem::path LargestFixture() {
  std::filesystem::path best;
  std::size_t most = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FixtureDir())) {
    if (entry.path().extension() != ".json") continue;
    auto file = sl::SceneFile::Read(entry.path(), [](auto, auto) { return nullptr; });
    if (file->objectCount() > most) {
      most = file->objectCount();
      best = entry.path();
    }
  }
  return best;
}

using bench::Tally;

// The fixture loaded into an Engine, its mesh built and its agents in the crowd.
struct World {
  sl::Engine engine;
  sl::NavigationSystem& nav = sl::NavigationSystem::Of(engine);
  std::vector<sl::NavigationAgent*> agents;
  std::vector<glm::vec3> starts;

  explicit World(const std::filesystem::path& fixture) {
    auto file = sl::SceneFile::Read(fixture, [](auto, auto) { return nullptr; });
    engine.RegisterScene("Fixture", sl::SceneFile::Builder(file, engine.assets()));
    engine.LoadScene("Fixture");
    engine.Step(kFrame);
    agents = engine.FindObjectsOfType<sl::NavigationAgent>();
    for (auto* a : agents) starts.push_back(a->transform().position());
  }
  // Leg 0 goes across the compound (each start mirrored through its centre),
  // leg 1 back.
  glm::vec3 Goal(std::size_t i, int leg) const {
    return leg % 2 == 0 ? glm::vec3(-starts[i].x, 0, -starts[i].z) : starts[i];
  }
};

// 50 agents on the same mesh in a crowd set up as the engine's, with the
// parameters NavigationSystem gives an agent of the default fields.
struct BareCrowd {
  const sl::NavMesh& mesh;
  dtCrowd* crowd;
  std::vector<int> ids;

  BareCrowd(const World& w, const sl::NavMesh& m)
      : mesh(m), crowd(bench::MakeBareCrowd(m, w.starts.size())) {
    const dtCrowdAgentParams p = bench::BareAgentParams(3.5f);
    for (const glm::vec3& at : w.starts) ids.push_back(crowd->addAgent(&at.x, &p));
  }
  ~BareCrowd() { dtFreeCrowd(crowd); }
  void SetGoal(std::size_t i, glm::vec3 goal) {
    auto p = mesh.NearestPoint(goal, glm::vec3(10, 10, 10));
    if (p) crowd->requestMoveTarget(ids[i], p->polygon, &p->position.x);
  }
  double MeanSpeed() const { return bench::MeanSpeed(*crowd, ids); }
};

// ---------------------------------------------------------------- 1. a frame of agents

void BM_AgentsFrame(benchmark::State& state) {
  World world(LargestFixture());
  BareCrowd bare(world, world.nav.mesh());
  const std::size_t n = world.agents.size();
  int leg = 0, frames_in_leg = 0;
  for (std::size_t i = 0; i < n; ++i) {
    world.agents[i]->SetDestination(world.Goal(i, leg));
    bare.SetGoal(i, world.Goal(i, leg));
  }
  // Up to speed before the clock starts (one second).
  for (int i = 0; i < 60; ++i, ++frames_in_leg) {
    world.nav.RunStage(kFrame);
    bare.crowd->update(static_cast<float>(kFrame), nullptr);
  }
  Tally ours, raw;
  double ours_speed = 0, raw_speed = 0, samples = 0;
  for (auto _ : state) {
    if (frames_in_leg >= kLegFrames) {
      ++leg;
      frames_in_leg = 0;
      for (std::size_t i = 0; i < n; ++i) {
        world.agents[i]->SetDestination(world.Goal(i, leg));
        bare.SetGoal(i, world.Goal(i, leg));
      }
    }
    ours.Turn(kTurnFrames, [&] { world.nav.RunStage(kFrame); });
    raw.Turn(kTurnFrames, [&] { bare.crowd->update(static_cast<float>(kFrame), nullptr); });
    frames_in_leg += kTurnFrames;
    double s = 0;
    for (auto* a : world.agents) s += glm::length(glm::vec2(a->velocity().x, a->velocity().z));
    ours_speed += s / n;
    raw_speed += bare.MeanSpeed();
    ++samples;
  }
  state.counters["agents"] = static_cast<double>(n);
  state.counters["ours_us"] = ours.ns() / 1000;
  state.counters["bare_us"] = raw.ns() / 1000;
  state.counters["ours_agent_us"] = ours.ns() / 1000 / n;
  state.counters["bare_agent_us"] = raw.ns() / 1000 / n;
  state.counters["ratio"] = ours.ns() / raw.ns();
  state.counters["ours_mps"] = ours_speed / samples;
  state.counters["bare_mps"] = raw_speed / samples;
  if (n != 50) state.SkipWithError("the fixture does not hold 50 agents");
  if (ours_speed / samples < 1 || raw_speed / samples < 1)
    state.SkipWithError("the agents were not moving (mean speed under 1 m/s)");
}

// ---------------------------------------------------------------- 2. building or loading

void BM_BuildMesh(benchmark::State& state) {
  World world(LargestFixture());
  sl::NavMeshSettings settings = world.nav.settings();
  settings.tileSize = static_cast<int>(state.range(0));
  Tally gather, build;
  std::unique_ptr<sl::NavMesh> mesh;
  sl::NavMeshGeometry geometry;
  for (auto _ : state) {
    gather.Turn(1, [&] { geometry = sl::ColliderGeometry::Collect(world.engine); });
    build.Turn(1, [&] { mesh = sl::NavMeshBuilder::Build(geometry, settings); });
  }
  double bytes = 0;
  const dtNavMesh& detour = mesh->detour();
  for (int i = 0; i < detour.getMaxTiles(); ++i)
    if (const dtMeshTile* t = detour.getTile(i); t && t->header) bytes += t->dataSize;
  state.counters["gather_ms"] = gather.ns() / 1e6;
  state.counters["build_ms"] = build.ns() / 1e6;
  state.counters["triangles"] = static_cast<double>(geometry.triangleCount());
  state.counters["tiles"] = mesh->tileCount();
  state.counters["polygons"] = mesh->polygonCount();
  state.counters["data_kib"] = bytes / 1024;
}

// The finished tiles of the default build added to a fresh Detour mesh, as a
// load of baked data would (the file's reading and parsing not counted).
void BM_LoadBakedMesh(benchmark::State& state) {
  World world(LargestFixture());
  const sl::NavMesh& built = world.nav.mesh();
  const dtNavMesh& source = built.detour();
  std::vector<std::vector<unsigned char>> tiles;
  for (int i = 0; i < source.getMaxTiles(); ++i)
    if (const dtMeshTile* t = source.getTile(i); t && t->header)
      tiles.emplace_back(t->data, t->data + t->dataSize);
  Tally load;
  for (auto _ : state) {
    std::unique_ptr<sl::NavMesh> mesh;
    load.Turn(1, [&] {
      dtNavMesh* nav = dtAllocNavMesh();
      nav->init(source.getParams());
      for (const auto& bytes : tiles) {
        auto* data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
        std::memcpy(data, bytes.data(), bytes.size());
        nav->addTile(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA, 0, nullptr);
      }
      mesh = std::make_unique<sl::NavMesh>(nav);
    });
    if (mesh->polygonCount() != built.polygonCount()) state.SkipWithError("the load lost polygons");
  }
  state.counters["load_ms"] = load.ns() / 1e6;
}

void Common(benchmark::internal::Benchmark* b) {
  b->Repetitions(5)->DisplayAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_AgentsFrame)->Apply(Common)->MinTime(0.5);
BENCHMARK(BM_BuildMesh)->ArgName("tile")->Arg(32)->Arg(64)->Arg(128)->Apply(Common)->MinTime(0.5);
BENCHMARK(BM_LoadBakedMesh)->Apply(Common)->MinTime(0.2);

// ---------------------------------------------------------------- summary

namespace {

void PrintSummary(const MedianReporter& r) {
  std::printf("\nNavigation summary (median of 5 repetitions; %s)\n",
              LargestFixture().filename().c_str());
  const std::string f = "BM_AgentsFrame";
  const double ratio = r.Median(f, "ratio");
  std::printf(
      "  %g agents, one frame: ours %.1f us (%.3f us per agent), bare dtCrowd::update %.1f us "
      "(%.3f us per agent); mean speed %.2f / %.2f m/s\n",
      r.Median(f, "agents"), r.Median(f, "ours_us"), r.Median(f, "ours_agent_us"),
      r.Median(f, "bare_us"), r.Median(f, "bare_agent_us"), r.Median(f, "ours_mps"),
      r.Median(f, "bare_mps"));
  int met = 0, missed = 0;
  if (std::isnan(ratio)) {
    std::printf("  1. agents' frame / bare crowd update: not run\n");
  } else {
    const bool ok = ratio <= 1.3;
    ++(ok ? met : missed);
    std::printf("  1. agents' frame / bare crowd update = %5.3f  (target <= 1.3)  %s\n", ratio,
                ok ? "met" : "MISSED");
  }
  for (const char* tile : {"32", "64", "128"}) {
    const std::string b = std::string("BM_BuildMesh/tile:") + tile;
    std::printf(
        "  2. mesh from colliders, tile %3s cells: gather %.2f ms + build %.1f ms; %g triangles "
        "-> %g tiles, %g polygons, %.0f KiB\n",
        tile, r.Median(b, "gather_ms"), r.Median(b, "build_ms"), r.Median(b, "triangles"),
        r.Median(b, "tiles"), r.Median(b, "polygons"), r.Median(b, "data_kib"));
  }
  std::printf("  2. the same mesh loaded from finished tile data: %.2f ms\n",
              r.Median("BM_LoadBakedMesh", "load_ms"));
  for (const auto& e : r.errors()) std::printf("  ERROR %s\n", e.c_str());
  std::printf("  targets: %d met, %d missed; %zu benchmark error(s)\n", met, missed,
              r.errors().size());
}

}  // namespace

int main(int argc, char** argv) {
  sl::Installer in;
  sl::navigation::Install(in);
  return RunWithSummary(argc, argv, &PrintSummary);
}

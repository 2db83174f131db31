// Enemy costs, on a level built in code (bench/enemy_arenas.h): four alike
// arenas 200 m apart, each on its own 90 m floor with 12 walls and 12 crates
// round its middle (laid out from one seed), a cover point on either side of
// each, and a player standing inside them. 50 agents fight in the first
// arena; 200 fight 50 to an arena, each arena's agents its own player, so
// that the level and each agent's work stay the same and only the number of
// agents changes (packed round one player, more agents would make the crowd
// library's own work dearer per agent, whatever the engine around it does).
//   1. One frame (Engine::Step(1/60)) of N soldiers (the game's Soldier, with
//      its navigation agent, animator, capsule and eyes) chasing their player,
//      against the bare library work that frame needs: N Bullet ray tests of
//      the same sight lines (each soldier's eyes to its player, on the
//      engine's own Bullet world) and one dtCrowd::update of N agents set up
//      alike on the same mesh, chasing the same goals. N = 50 and 200.
//      Targets: at most 1.3 times the bare work; 200 soldiers at most 4.2
//      times 50.
//   2. One frame of N awake tactical agents (perception, the tactical fight
//      with cover, hiding, peeking and flanking, navigation, firing at the
//      player) against the same kind of bare work: N ray tests of their sight
//      lines and one dtCrowd::update of N bare agents given the agents'
//      destinations and stops. N = 50 and 200. Targets: at most 1.5 times;
//      200 agents at most 4.2 times 50.
//   3. One agent's sight test (AgentPerception::CanSee: view cone, then the
//      line cast) against the bare Bullet ray test it makes. Target: at most
//      1.3 times.
// Sides alternate in turns inside each benchmark (8 frames, or 128 sight
// tests), so both meet the same machine. The summary prints the medians of 5
// repetitions, each frame's share of a 60 fps frame, the bare crowd's
// neighbours per agent (the density it works at, alike at 50 and 200), and
// the targets.

#include <benchmark/benchmark.h>

#include "enemies/install.h"
#include "platform/core/installer.h"

#include "enemy_arenas.h"
#include "median_reporter.h"
#include "verdicts.h"

#include <DetourCrowd.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "enemies/soldier.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/engine.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/tactical/agent_ai.h"
#include "platform/tactical/agent_aim.h"
#include "platform/tactical/agent_animation.h"
#include "platform/tactical/agent_gun.h"
#include "platform/tactical/agent_health.h"
#include "platform/tactical/agent_perception.h"
#include "platform/tactical/cover_point.h"
#include "platform/tactical/noise_board.h"

namespace {

using namespace enemies_bench;
constexpr double kFrameBudgetUs = 1e6 / 60;
constexpr int kTurnFrames = 8;
constexpr int kLegFrames = 320;  // each player moves to its other spot this often
constexpr int kSightTests = 1024;
constexpr int kSightTurn = 128;

void Report(benchmark::State& state, const Tally& ours, const Tally& bare, const BareParts& parts,
            double ours_mps, double bare_mps, double neighbours) {
  state.counters["agents"] = static_cast<double>(state.range(0));
  state.counters["bare_rays_us"] = parts.rays_ns / parts.frames / 1000;
  state.counters["bare_crowd_us"] = parts.crowd_ns / parts.frames / 1000;
  state.counters["ours_us"] = ours.us();
  state.counters["bare_us"] = bare.us();
  state.counters["ratio"] = ours.us() / bare.us();
  state.counters["ours_mps"] = ours_mps;
  state.counters["bare_mps"] = bare_mps;
  state.counters["neighbours"] = neighbours;
}

// ---------------------------------------------------------------- 1. soldiers

constexpr const char* kSoldierController = R"({
  "parameters": [{"name": "Shoot", "type": "bool"}, {"name": "Run", "type": "bool"},
                 {"name": "IsFollow", "type": "bool"}, {"name": "Attack", "type": "bool"},
                 {"name": "Die", "type": "trigger"}],
  "states": [
    {"name": "Idle", "clip": "idle", "length": 1, "loop": true,
     "transitions": [{"to": "Run", "conditions": [{"parameter": "Run", "is": true}]}]},
    {"name": "Run", "clip": "run", "length": 0.8, "loop": true,
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "Run", "is": false}]}]},
    {"name": "Dead", "clip": "die", "length": 1}
  ],
  "anyState": [{"to": "Dead", "conditions": [{"parameter": "Die"}]}]})";

void BM_SoldiersFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int per_arena = std::min(n, Level::kAgentsPerArena);
  Level level(Level::kArenas);
  auto controller = Controller(kSoldierController);
  const std::vector<glm::vec3> starts = level.Starts(per_arena, n / per_arena);
  std::vector<game::Soldier*> soldiers;
  std::vector<sl::NavigationAgent*> agents;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    sl::Entity& e = level.engine.CreateEntity("Soldier");
    e.transform().SetPosition(starts[i]);
    e.SetActive(false);
    agents.push_back(e.AddComponent<sl::NavigationAgent>());
    e.AddComponent<sl::Animator>()->controller = controller.get();
    Level::Body(e);
    sl::Entity& head = level.engine.CreateEntity("Head", &e);
    head.transform().SetLocalPosition({0, 1.6f, 0});
    auto* s = e.AddComponent<game::Soldier>();
    s->Player = level.PlayerOf(i, per_arena);
    s->head = &head;
    s->FollowDistance = 200;   // every one of them chases
    s->AttackProbability = 0;  // and never halts, on both sides alike
    e.SetActive(true);
    soldiers.push_back(s);
  }
  level.engine.Step(kFrame);  // the mesh is built, the crowd made
  BareCrowd bare(level.nav.mesh(), starts, agents[0]->speed);
  btCollisionWorld& world = sl::PhysicsWorld::Of(level.engine).bulletWorld();
  for (std::size_t a = 0; a < level.players.size(); ++a) bare.AllTo(level, a, per_arena);
  for (int i = 0; i < 30; ++i) {
    level.engine.Step(kFrame);
    bare.crowd->update(static_cast<float>(kFrame), nullptr);
  }
  Tally ours, raw;
  BareParts parts;
  std::vector<glm::vec3> eyes(soldiers.size()), targets(soldiers.size());
  double ours_mps = 0, bare_mps = 0, neighbours = 0, samples = 0;
  int frame = 0;
  for (auto _ : state) {
    const std::vector<std::size_t> moved = level.MoveDue(frame, kLegFrames);
    ours.Turn(kTurnFrames, [&](int) { level.engine.Step(kFrame); });
    for (std::size_t i = 0; i < soldiers.size(); ++i) {
      eyes[i] = soldiers[i]->head->transform().position();
      targets[i] = soldiers[i]->Player->transform().position();
    }
    raw.Turn(kTurnFrames, [&](int i) {
      if (i == 0)
        for (std::size_t a : moved) bare.AllTo(level, a, per_arena);
      parts.Frame([&] { BareRays(world, eyes, targets); },
                  [&] { bare.crowd->update(static_cast<float>(kFrame), nullptr); });
    });
    frame += kTurnFrames;
    ours_mps += MeanSpeed(agents);
    bare_mps += bare.MeanSpeed();
    neighbours += bare.MeanNeighbours();
    ++samples;
  }
  Report(state, ours, raw, parts, ours_mps / samples, bare_mps / samples, neighbours / samples);
  if (ours_mps / samples < 0.5 || bare_mps / samples < 0.5)
    state.SkipWithError("the soldiers were not chasing (mean speed under 0.5 m/s)");
}

// ---------------------------------------------------------------- 2. tactical agents

constexpr const char* kAgentController = R"({
  "parameters": [{"name": "Walk", "type": "bool"}, {"name": "Run", "type": "bool"},
                 {"name": "Crouch", "type": "bool"}, {"name": "Aim", "type": "bool"},
                 {"name": "Shoot", "type": "trigger"}, {"name": "Die", "type": "trigger"}],
  "states": [
    {"name": "Idle", "clip": "idle", "length": 1, "loop": true,
     "transitions": [{"to": "Run", "conditions": [{"parameter": "Run", "is": true}]},
                     {"to": "Crouch", "conditions": [{"parameter": "Crouch", "is": true}]}]},
    {"name": "Run", "clip": "run", "length": 0.8, "loop": true,
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "Run", "is": false}]}]},
    {"name": "Crouch", "clip": "crouch", "length": 1, "loop": true,
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "Crouch", "is": false}]}]},
    {"name": "Dead", "clip": "die", "length": 1}
  ],
  "anyState": [{"to": "Dead", "conditions": [{"parameter": "Die"}]}]})";

struct Tactical {
  std::vector<sl::AgentAI*> ai;
  std::vector<sl::NavigationAgent*> agents;
  std::vector<sl::AgentPerception*> eyes;
};

// Agents per arena as Level::Starts gives them, each fighting its arena's player.
Tactical MakeTactical(Level& level, const std::vector<glm::vec3>& starts, int per_arena,
                      sl::AnimatorController* controller) {
  Tactical t;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    sl::Entity& e = level.engine.CreateEntity("Agent");
    e.transform().SetPosition(starts[i]);
    e.SetActive(false);
    t.agents.push_back(e.AddComponent<sl::NavigationAgent>());
    Level::Body(e);
    t.eyes.push_back(e.AddComponent<sl::AgentPerception>());
    t.eyes.back()->hearingRange = 100;
    auto* ai = e.AddComponent<sl::AgentAI>();
    ai->aiType = sl::AIType::kTactical;
    ai->idleBehaviour = sl::IdleBehaviour::kSearch;
    ai->forgetTime = 60;  // awake the whole run
    ai->target = level.PlayerOf(i, per_arena);
    e.AddComponent<sl::AgentHealth>();
    e.AddComponent<sl::AgentAnimation>();
    e.AddComponent<sl::AgentAim>();
    sl::Entity& body = level.engine.CreateEntity("Body", &e);
    body.AddComponent<sl::Animator>()->controller = controller;
    sl::Entity& gun = level.engine.CreateEntity("Gun", &e);
    gun.transform().SetLocalPosition({0, 1.4f, 0.5f});
    gun.AddComponent<sl::AgentGun>()->accuracy = 0.5f;
    e.SetActive(true);
    t.ai.push_back(ai);
  }
  return t;
}

// An arena's player fires from where it stands: every agent of the arena hears it.
void PlayerShoots(Level& level, std::size_t arena) {
  sl::Entity* p = level.players[arena];
  const glm::vec3 at = p->transform().position();
  sl::NoiseBoard::Of(level.engine).Emit(at + glm::vec3(0, 1.5f, 0), 60, at, p);
}

void BM_TacticalFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int per_arena = std::min(n, Level::kAgentsPerArena);
  Level level(Level::kArenas);
  auto controller = Controller(kAgentController);
  const std::vector<glm::vec3> starts = level.Starts(per_arena, n / per_arena);
  Tactical t = MakeTactical(level, starts, per_arena, controller.get());
  level.engine.Step(kFrame);
  for (std::size_t a = 0; a < level.players.size(); ++a) PlayerShoots(level, a);
  BareCrowd bare(level.nav.mesh(), starts, t.ai[0]->runSpeed);
  btCollisionWorld& world = sl::PhysicsWorld::Of(level.engine).bulletWorld();
  auto mirror = [&] {
    for (std::size_t i = 0; i < t.agents.size(); ++i) {
      const sl::NavigationAgent& a = *t.agents[i];
      bare.Follow(i, a.destination(), a.isStopped || !(a.hasPath() || a.pathPending()));
    }
  };
  for (int i = 0; i < 30; ++i) {
    level.engine.Step(kFrame);
    mirror();
    bare.crowd->update(static_cast<float>(kFrame), nullptr);
  }
  Tally ours, raw;
  BareParts parts;
  std::vector<glm::vec3> from(t.ai.size()), to(t.ai.size());
  double ours_mps = 0, bare_mps = 0, neighbours = 0, samples = 0;
  int frame = 0;
  for (auto _ : state) {
    // A player going round to its other spot fires: its agents' cover no
    // longer shelters them. Those bare agents start where ours stand.
    for (std::size_t a : level.MoveDue(frame, kLegFrames)) {
      PlayerShoots(level, a);
      for (std::size_t i = a * per_arena; i < (a + 1) * per_arena && i < t.agents.size(); ++i)
        bare.Place(i, t.agents[i]->transform().position());
    }
    ours.Turn(kTurnFrames, [&](int) { level.engine.Step(kFrame); });
    mirror();
    for (std::size_t i = 0; i < t.ai.size(); ++i) {
      from[i] = t.eyes[i]->EyePosition();
      to[i] = t.eyes[i]->AimPointOf(*t.ai[i]->targetObject());
    }
    raw.Turn(kTurnFrames, [&](int) {
      parts.Frame([&] { BareRays(world, from, to); },
                  [&] { bare.crowd->update(static_cast<float>(kFrame), nullptr); });
    });
    frame += kTurnFrames;
    ours_mps += MeanSpeed(t.agents);
    bare_mps += bare.MeanSpeed();
    neighbours += bare.MeanNeighbours();
    ++samples;
  }
  int shots = 0, in_cover = 0, flanked = 0;
  for (sl::AgentAI* ai : t.ai) {
    shots += ai->gun()->shotsFired();
    in_cover += ai->cover() ? 1 : 0;
    flanked += ai->timesFlanked();
  }
  Report(state, ours, raw, parts, ours_mps / samples, bare_mps / samples, neighbours / samples);
  state.counters["shots_per_agent_s"] = shots / (level.engine.time().time * n);
  state.counters["in_cover_share"] = static_cast<double>(in_cover) / n;
  state.counters["flanked_per_agent"] = static_cast<double>(flanked) / n;
  for (sl::AgentAI* ai : t.ai)
    if (!ai->engaged()) {
      state.SkipWithError("an agent fell out of the fight");
      break;
    }
  if (shots == 0) state.SkipWithError("no agent fired");
}

// ---------------------------------------------------------------- 3. one sight test

void BM_SightTest(benchmark::State& state) {
  Level level(1);
  auto controller = Controller(kAgentController);
  const std::vector<glm::vec3> starts = level.Starts(kSightTests, 1);
  Tactical t = MakeTactical(level, starts, kSightTests, controller.get());
  level.engine.Step(kFrame);
  const sl::Entity& target = *level.players[0];
  // Standing still, each facing the player: every test casts its line.
  for (std::size_t i = 0; i < t.ai.size(); ++i) {
    t.ai[i]->SetEnabled(false);
    t.agents[i]->SetEnabled(false);
    t.ai[i]->transform().LookAt(target.transform().position());
  }
  level.engine.Step(kFrame);
  btCollisionWorld& world = sl::PhysicsWorld::Of(level.engine).bulletWorld();
  std::vector<glm::vec3> from, to;
  for (auto* e : t.eyes) {
    from.push_back(e->EyePosition());
    to.push_back(e->AimPointOf(target));
  }
  Tally ours, raw;
  int next = 0, seen = 0;
  for (auto _ : state) {
    const int first = next;
    ours.Turn(kSightTurn, [&](int i) {
      const bool s = t.eyes[(first + i) % kSightTests]->CanSee(target);
      seen += s;
      benchmark::DoNotOptimize(s);
    });
    raw.Turn(kSightTurn, [&](int i) {
      const int k = (first + i) % kSightTests;
      btCollisionWorld::ClosestRayResultCallback cb(Bt(from[k]), Bt(to[k]));
      world.rayTest(Bt(from[k]), Bt(to[k]), cb);
      benchmark::DoNotOptimize(cb.m_closestHitFraction);
    });
    next = (first + kSightTurn) % kSightTests;
  }
  state.counters["ours_ns"] = ours.us() * 1000;
  state.counters["bare_ns"] = raw.us() * 1000;
  state.counters["ratio"] = ours.us() / raw.us();
  state.counters["seen_share"] = seen / ours.count;
}

void Common(benchmark::internal::Benchmark* b) {
  b->Repetitions(5)->DisplayAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

}  // namespace

// A frame's cost depends on what the agents are doing, so every run plays the
// same stretch of the fight: 160 turns of 8 frames (21 s of game time, four
// legs), whatever the number of agents.
constexpr int kTurns = 160;
BENCHMARK(BM_SoldiersFrame)->ArgName("n")->Arg(50)->Arg(200)->Apply(Common)->Iterations(kTurns);
BENCHMARK(BM_TacticalFrame)->ArgName("n")->Arg(50)->Arg(200)->Apply(Common)->Iterations(kTurns);
BENCHMARK(BM_SightTest)->Apply(Common)->MinTime(0.3);

// ---------------------------------------------------------------- summary

namespace {

using Targets = bench::Verdicts;

void Frames(const MedianReporter& r, const char* name, const char* what, double target,
            Targets& t) {
  for (const char* n : {"50", "200"}) {
    const std::string b = std::string(name) + "/n:" + n;
    const double ours = r.Median(b, "ours_us");
    std::printf(
        "  %s %s: ours %.1f us (%.2f %% of a 60 fps frame), bare %.1f us (rays %.1f + crowd "
        "%.1f); mean speed %.2f / %.2f m/s; %.2f neighbours per agent\n",
        n, what, ours, ours / kFrameBudgetUs * 100, r.Median(b, "bare_us"),
        r.Median(b, "bare_rays_us"), r.Median(b, "bare_crowd_us"), r.Median(b, "ours_mps"),
        r.Median(b, "bare_mps"), r.Median(b, "neighbours"));
    const std::string label = std::string(n) + " " + what + ": ours / bare";
    t.Check(label.c_str(), r.Median(b, "ratio"), target);
  }
  const std::string label = std::string("200 ") + what + " / 50 " + what;
  t.Check(label.c_str(),
          r.Median(std::string(name) + "/n:200", "ours_us") /
              r.Median(std::string(name) + "/n:50", "ours_us"),
          4.2);
}

void PrintSummary(const MedianReporter& r) {
  std::printf("\nEnemies summary (median of 5 repetitions; sides of each ratio in turns)\n");
  Targets t;
  t.width = 52;
  Frames(r, "BM_SoldiersFrame", "soldiers", 1.3, t);
  Frames(r, "BM_TacticalFrame", "tactical agents", 1.5, t);
  for (const char* n : {"50", "200"}) {
    const std::string b = std::string("BM_TacticalFrame/n:") + n;
    std::printf(
        "  %s tactical agents: %.2f shots per agent and second, %.0f %% in cover at the end, "
        "%.2f times flanked per agent\n",
        n, r.Median(b, "shots_per_agent_s"), r.Median(b, "in_cover_share") * 100,
        r.Median(b, "flanked_per_agent"));
  }
  std::printf("  one sight test: ours %.1f ns, bare ray test %.1f ns, %.0f %% seen\n",
              r.Median("BM_SightTest", "ours_ns"), r.Median("BM_SightTest", "bare_ns"),
              r.Median("BM_SightTest", "seen_share") * 100);
  t.Check("one sight test: ours / bare", r.Median("BM_SightTest", "ratio"), 1.3);
  t.Close(r.errors());
}

}  // namespace

int main(int argc, char** argv) {
  sl::Installer in;
  game::enemies::Install(in);
  // The repetitions of all benchmarks run interleaved, so that the ratio of
  // 200 agents to 50, taken across two benchmarks, meets the machine alike on
  // both sides; a later flag on the command line overrides this one.
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  return RunWithSummary(count, args.data(), &PrintSummary);
}

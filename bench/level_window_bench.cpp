// The game's heaviest frames in its window, against a shipped shooter's.
//
// For each environment, the level with the most enemies (counted alive once
// every group of the level is woken and the generators have spawned; the
// later level on a tie) is opened as the menu opens it, in a real 1280x720
// window (DesktopSession: the scene through GlRenderer, then the HUD through
// GlCanvas) under Mesa's software renderer. Every enemy group of the level
// is switched on and every agent is told where the player is (a noise at its
// feet whose point of interest is the player), so they all fight; the player
// stands at its start in tap-to-fire, never firing, kept alive. The view is turned, every half
// second of play and outside the timing, to the heading that has the most living enemies on screen
// (the most drawn objects on a tie). Each frame is timed whole: the window's events, the game's
// logic, the scene and the HUD drawn, shown and finished (glFinish).
//
// Then, when Debian's OpenArena is installed, its built-in timedemo of the
// demo it ships (demo088-test1) is run as a child process at 1280x720 in a
// window on the same display, with the same cores and the same llvmpipe
// threads, and the program prints ours over its frame time per environment:
// the median frame over the median of its record of each frame
// (cl_timedemoLog), and the mean frame over its mean (1000 / its fps).
// STRIKELINE_OPENARENA_MS=M (its median frame) and STRIKELINE_OPENARENA_FPS=F
// take its figures as given instead; STRIKELINE_OPENARENA_RUNS=N (default 3,
// 0 skips it) sets how many runs the medians are of;
// STRIKELINE_OPENARENA_ARGS adds engine arguments (e.g. "+set cl_renderer
// opengl1"); STRIKELINE_OPENARENA names the program (default
// /usr/games/openarena). Run it pinned, e.g.
//   LP_NUM_THREADS=2 taskset -c 0,1 ./bench/level_window_bench
// (without LP_NUM_THREADS the program sets it to the number of cores it may
// run on). STRIKELINE_BENCH_SHOTS=DIR writes each level's measured view as
// a PNG there. STRIKELINE_CONTENT=DIR plays another content folder.

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "app/content_folders.h"
#include "app/desktop_session.h"
#include "app/game_install.h"
#include "desktop/display.h"
#include "enemies/boss_ai_script.h"
#include "enemies/enemy_generator.h"
#include "enemies/level_enemy_spawning_detector.h"
#include "enemies/soldier.h"
#include "median_reporter.h"
#include "mission/level_placement_manager.h"
#include "platform/core/engine.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/navigation/navigation_system.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/renderer.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/tactical/agent_health.h"
#include "platform/tactical/noise_board.h"
#include "profile/user_stats_holder.h"

namespace {

using namespace sl;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60;
constexpr int kTimedFrames = 300;  // a repetition's frames
constexpr int kRepetitions = 3;
// Frames played before the timing: the latest generator of any level spawns
// 10 s after its group wakes.
constexpr int kSettleFrames = 660;
constexpr int kViewEvery = 30;  // frames between two choices of the view
constexpr double kDrawCallBudget = 150;
constexpr double kTriangleBudget = 200000;
const char* const kScenes[] = {"", "1_scifi1", "2_scifi2", "3_scifi3"};
const char* const kPlaces[] = {"", "Pool", "Turren", "Forest"};

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

std::string ContentDir() {
  if (const char* dir = std::getenv("STRIKELINE_CONTENT")) return dir;
  return STRIKELINE_CONTENT_DIR;
}

int CoresAllowed() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
  return CPU_COUNT(&set);
}

std::string CoreList() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return "?";
  std::string out;
  for (int i = 0; i < CPU_SETSIZE; ++i)
    if (CPU_ISSET(i, &set)) out += (out.empty() ? "" : ",") + std::to_string(i);
  return out;
}

// The machine's one-minute load average: the two sides are timed minutes
// apart, and other work on the machine moves both.
double LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double one = std::nan("");
  in >> one;
  return one;
}

double Median(std::vector<double> v) {
  if (v.empty()) return std::nan("");
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool IsEnemy(const Entity& e) {
  return e.GetComponent<AgentHealth>() || e.GetComponent<game::Soldier>() ||
         e.GetComponent<game::BossAIScript>() || e.GetComponent<game::EnemyGenerator>();
}

bool HoldsEnemy(const Entity& e) {
  if (IsEnemy(e)) return true;
  for (std::size_t i = 0; i < e.childCount(); ++i)
    if (HoldsEnemy(*e.child(i))) return true;
  return false;
}

// Every group of enemies under the level switched on, whatever would have
// woken it in play (a zone walked into, a bomb planted): the groups are the
// inactive objects that hold enemies. An enemy's own inner objects stay as
// they are.
void WakeAll(Entity& e) {
  if (!e.activeSelf() && HoldsEnemy(e)) e.SetActive(true);
  if (IsEnemy(e)) return;
  for (std::size_t i = 0; i < e.childCount(); ++i) WakeAll(*e.child(i));
}

// The enemies alive in the open scene, with where each stands.
std::vector<glm::vec3> LivingEnemies(Engine& engine) {
  std::vector<glm::vec3> out;
  for (auto* h : engine.FindObjectsOfType<AgentHealth>())
    if (!h->dead() && !h->deathStarted()) out.push_back(h->transform().position());
  for (auto* s : engine.FindObjectsOfType<game::Soldier>())
    if (!s->dead()) out.push_back(s->transform().position());
  for (auto* b : engine.FindObjectsOfType<game::BossAIScript>())
    if (!b->dead()) out.push_back(b->transform().position());
  return out;
}

// One engine and one window for the whole program; the levels open in turn.
struct Game {
  MemoryStore profile;
  std::unique_ptr<StoreRegistry::Scope> installed;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<app::DesktopSession> session;
  std::string why;
  PlayerDamageHandler* body = nullptr;

  Game() {
    if (auto none = desktop_test::EnsureDisplay()) {
      why = *none;
      return;
    }
    installed = std::make_unique<StoreRegistry::Scope>(profile);
    engine = std::make_unique<Engine>();
    engine->log().SetEnabled(false);
    engine->random().Seed(3);
    app::LoadContentFolders(*engine, {ContentDir()});
    app::DesktopSettings settings;
    settings.window.width = 1280;
    settings.window.height = 720;
    settings.content_dir = ContentDir();
    try {
      session = std::make_unique<app::DesktopSession>(*engine, settings);
    } catch (const std::exception& e) {
      why = e.what();
      return;
    }
    engine->LoadScene("Consent");  // seeds the profile, makes the choice holder
    engine->Step(kFrame);
    // Tap-to-fire, the fire button never pressed: in automatic fire the
    // player's gun would bring down whoever crossed the crosshair.
    profile.WriteInt("isAutoFire", 0);
  }
  ~Game() {
    session.reset();
    engine.reset();
  }

  // The level opened as the menu opens it, every enemy group woken and told
  // where the player is, played headless until the last generator has
  // spawned. False when the level has no player.
  bool Open(int env, int level) {
    game::UserStatsHolder::Instance->selectedEnvID = env;
    game::UserStatsHolder::Instance->selectedLevelID = level;
    engine->random().Seed(3);
    engine->LoadScene(kScenes[env]);
    engine->Step(kFrame);
    NavigationSystem::Of(*engine).mesh();
    body = engine->FindObjectOfType<PlayerDamageHandler>();
    if (!body) return false;
    if (Entity* root = engine->FindPath("Levels/Level" + std::to_string(level))) WakeAll(*root);
    for (int i = 0; i < kSettleFrames; ++i) {
      if (i % 30 == 0) Alert();
      Step();
    }
    return true;
  }
  // Each living agent hears a shot at its feet that points it at the
  // player, so none stays idle; soldiers and the walking boss go for the
  // player by themselves.
  void Alert() {
    const glm::vec3 player = body->transform().position();
    for (auto* h : engine->FindObjectsOfType<AgentHealth>())
      if (!h->dead()) NoiseBoard::Of(*engine).Emit(h->transform().position(), 5, player, nullptr);
  }
  // Back to full health every frame: a frame's shots take far less than
  // the whole of it, and the HUD shows the player's own figures.
  void KeepAlive() { body->health = body->maxHealth; }
  void Step() {
    KeepAlive();
    engine->Step(kFrame);
  }

  struct View {
    glm::vec2 angles{0};
    int enemies = -1;
    int objects = -1;
  };
  // The heading (every 15 degrees, level or 10 degrees down) that has the
  // most living enemies on screen, then the most drawn objects.
  View BestView() {
    View best;
    FirstPersonCamera* look = engine->FindObjectOfType<FirstPersonCamera>();
    Camera* camera = look ? look->entity().GetComponent<Camera>() : nullptr;
    if (!camera) return best;
    const glm::vec2 screen(session->window().drawableSize());
    const std::vector<glm::vec3> enemies = LivingEnemies(*engine);
    std::vector<glm::vec3> things;
    for (Renderer* r : engine->FindObjectsOfType<Renderer>())
      if (r->enabled()) things.push_back(r->transform().position());
    auto on_screen = [&](const CameraView& v, glm::vec3 p) {
      const auto s = v.Project(p);
      return s && s->x >= 0 && s->y >= 0 && s->x <= screen.x && s->y <= screen.y &&
             s->z <= v.farPlane;
    };
    for (float pitch : {0.0f, 10.0f})
      for (int yaw = 0; yaw < 360; yaw += 15) {
        look->SetEulerAngles({pitch, static_cast<float>(yaw)});
        const CameraView v = CameraView::Of(*camera, screen);
        int e = 0, o = 0;
        for (glm::vec3 p : enemies) e += on_screen(v, p + glm::vec3(0, 1, 0)) ? 1 : 0;
        for (glm::vec3 p : things) o += on_screen(v, p) ? 1 : 0;
        if (e > best.enemies || (e == best.enemies && o > best.objects))
          best = {{pitch, static_cast<float>(yaw)}, e, o};
      }
    look->SetEulerAngles(best.angles);
    return best;
  }
};

Game& TheGame() {
  static Game game;
  return game;
}

// What each enabled camera draws on its own: the frame drawn again (not
// shown, not timed) once a camera with the others switched off. The
// renderer's own figures are the whole frame's, every camera together.
struct ViewStats {
  RenderStats world;   // the lowest depth: the player's view of the place
  RenderStats weapon;  // any camera drawn over it (the weapon in hand)
  int views = 0;
};

ViewStats PerView(Game& g) {
  ViewStats out;
  std::vector<Camera*> cameras;
  for (Camera* c : g.engine->FindObjectsOfType<Camera>())
    if (c->enabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  const glm::ivec2 size = g.session->window().drawableSize();
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    for (Camera* c : cameras) c->SetEnabled(c == cameras[i]);
    const RenderStats s = g.session->renderer().Render(*g.engine, size);
    RenderStats& into = i == 0 ? out.world : out.weapon;
    into.drawCalls += s.drawCalls;
    into.triangles += s.triangles;
    into.objects += s.objects;
    into.skinned += s.skinned;
  }
  for (Camera* c : cameras) c->SetEnabled(true);
  glFinish();
  out.views = static_cast<int>(cameras.size());
  return out;
}

struct Heaviest {
  int level = 0;
  int enemies = 0;
  std::vector<int> counts;  // level n at n - 1
};

// Every level of the environment opened and woken, its living enemies
// counted; the most wins, the later level on a tie.
const Heaviest& HeaviestOf(int env) {
  static Heaviest found[4];
  Heaviest& h = found[env];
  if (h.level) return h;
  Game& g = TheGame();
  game::UserStatsHolder::Instance->selectedEnvID = env;
  game::UserStatsHolder::Instance->selectedLevelID = 1;
  g.engine->LoadScene(kScenes[env]);
  g.engine->Step(kFrame);
  auto* placement = g.engine->FindObjectOfType<game::LevelPlacementManager>();
  const int levels = placement ? static_cast<int>(placement->EnemiesInlevel.size()) : 0;
  for (int level = 1; level <= levels; ++level) {
    const int n = g.Open(env, level) ? static_cast<int>(LivingEnemies(*g.engine).size()) : 0;
    h.counts.push_back(n);
    if (n >= h.enemies) h = {level, n, h.counts};
  }
  return h;
}

void BM_HeaviestLevelFrame(benchmark::State& state) {
  Game& g = TheGame();
  if (!g.session) return state.SkipWithError(g.why.c_str());
  const int env = static_cast<int>(state.range(0));
  const Heaviest& heaviest = HeaviestOf(env);
  if (!heaviest.level) return state.SkipWithError("the environment has no level");
  if (!g.Open(env, heaviest.level)) return state.SkipWithError("the level has no player");
  // The first frames upload the meshes and textures.
  for (int i = 0; i < 5; ++i) g.Step(), g.session->Draw();
  glFinish();
  std::vector<double> frames, drawing;
  frames.reserve(kTimedFrames);
  drawing.reserve(kTimedFrames);
  Game::View view, first;
  int on_screen = 0;
  const std::size_t awake = LivingEnemies(*g.engine).size();
  for (auto _ : state) {
    if (frames.size() % kViewEvery == 0) {
      view = g.BestView();
      if (frames.empty()) first = view;
      on_screen += view.enemies;
    }
    g.KeepAlive();
    const auto start = Clock::now();
    g.session->PumpEvents();
    g.session->BeforeFrame(kFrame);
    g.engine->Step(kFrame);
    const auto draw = Clock::now();
    g.session->Draw();
    glFinish();
    drawing.push_back(Seconds(draw));
    frames.push_back(Seconds(start));
  }
  if (const char* dir = std::getenv("STRIKELINE_BENCH_SHOTS"); dir && *dir) {
    std::filesystem::create_directories(dir);
    g.session->Screenshot(std::string(dir) + "/level_frame_" + std::to_string(env) + ".png");
  }
  const RenderStats scene = g.session->renderer().lastFrameStats();
  const ViewStats views = PerView(g);
  state.counters["level"] = heaviest.level;
  state.counters["enemies"] = static_cast<double>(awake);
  state.counters["enemies_end"] = static_cast<double>(LivingEnemies(*g.engine).size());
  state.counters["on_screen"] = static_cast<double>(on_screen) /
                                static_cast<double>((frames.size() + kViewEvery - 1) / kViewEvery);
  state.counters["yaw"] = first.angles.y;
  state.counters["pitch"] = first.angles.x;
  state.counters["frame_ms"] = Median(frames) * 1e3;
  state.counters["mean_ms"] = [&] {
    double s = 0;
    for (double f : frames) s += f;
    return s / static_cast<double>(frames.size()) * 1e3;
  }();
  state.counters["draw_ms"] = Median(drawing) * 1e3;
  state.counters["scene_calls"] = static_cast<double>(scene.drawCalls);
  state.counters["triangles"] = static_cast<double>(scene.triangles);
  state.counters["objects"] = static_cast<double>(scene.objects);
  state.counters["cameras"] = static_cast<double>(scene.cameras);
  state.counters["skinned"] = static_cast<double>(scene.skinned);
  state.counters["world_calls"] = static_cast<double>(views.world.drawCalls);
  state.counters["world_tris"] = static_cast<double>(views.world.triangles);
  state.counters["weapon_calls"] = static_cast<double>(views.weapon.drawCalls);
  state.counters["weapon_tris"] = static_cast<double>(views.weapon.triangles);
  state.counters["canvas_calls"] = static_cast<double>(g.session->canvasStats().drawCalls);
  state.counters["load"] = LoadAverage();
}

}  // namespace

BENCHMARK(BM_HeaviestLevelFrame)
    ->DenseRange(1, 3)
    ->Iterations(kTimedFrames)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

namespace {

// --- OpenArena's timedemo, as a child process ---

const char* const kOpenArenaDemo = "demo088-test1";

struct OpenArenaRun {
  bool ok = false;
  double frames = 0, seconds = 0, fps = 0;
  double median_ms = std::nan("");  // of the engine's own record of each frame
  std::string why;
};

// The program to run, or empty with why there is none.
std::string OpenArenaBinary(std::string& why) {
  if (const char* path = std::getenv("STRIKELINE_OPENARENA"); path && *path) {
    if (access(path, X_OK) == 0) return path;
    why = std::string("STRIKELINE_OPENARENA=") + path + " is no program that can be run";
    return "";
  }
  for (const char* path : {"/usr/games/openarena", "/usr/bin/openarena"})
    if (access(path, X_OK) == 0) return path;
  why = "not installed (apt-get install openarena)";
  return "";
}

// STRIKELINE_OPENARENA_ARGS adds arguments of the engine's own before the
// demo starts (e.g. "+set cl_renderer opengl1").
std::vector<std::string> OpenArenaArguments(const std::string& binary) {
  std::vector<std::string> args = {
      binary, "+set",           "com_hunkmegs",
      "256",  // the demo's map needs more than the default
      "+set", "s_initsound",    "0",
      "+set", "r_mode",         "-1",
      "+set", "r_customwidth",  "1280",
      "+set", "r_customheight", "720",
      "+set", "r_fullscreen",   "0",
      "+set", "cl_timedemoLog", "timedemo.txt",  // each frame's milliseconds
      "+set", "nextdemo",       "quit"};         // leave when the demo ends
  if (const char* extra = std::getenv("STRIKELINE_OPENARENA_ARGS")) {
    std::istringstream words(extra);
    for (std::string w; words >> w;) args.push_back(w);
  }
  for (const char* a : {"+timedemo", "1", "+demo", kOpenArenaDemo}) args.emplace_back(a);
  return args;
}

std::string Quoted(const std::vector<std::string>& args) {
  std::string out;
  for (const auto& a : args) out += (out.empty() ? "" : " ") + a;
  return out;
}

// One timedemo in a home folder of its own (no player's settings read, none
// left behind), its console written to a file and read for the engine's
// closing line "N frames, S seconds: F fps".
OpenArenaRun RunOpenArena(const std::string& binary, double limit_seconds) {
  OpenArenaRun run;
  char home_template[] = "/tmp/strikeline-openarena-XXXXXX";
  const char* home = mkdtemp(home_template);
  if (!home) return run.why = "no temporary folder", run;
  const std::string log = std::string(home) + "/console.txt";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  std::vector<std::string> args = OpenArenaArguments(binary);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_strings;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "HOME=", 5) != 0) env_strings.emplace_back(*e);
  env_strings.push_back(std::string("HOME=") + home);
  std::vector<char*> envp;
  for (auto& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, binary.c_str(), &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return run.why = "could not start " + binary, run;
  const auto start = Clock::now();
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (Seconds(start) > limit_seconds) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      run.why = "no result within " + std::to_string(static_cast<int>(limit_seconds)) + " s";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  static const std::regex result(R"((\d+) frames,? ([0-9.]+) seconds:? ([0-9.]+) fps)");
  std::smatch m;
  const std::string console = text.str();
  if (std::regex_search(console, m, result)) {
    run.ok = true;
    run.frames = std::stod(m[1]);
    run.seconds = std::stod(m[2]);
    run.fps = std::stod(m[3]);
    // A "#" line, then one frame's whole milliseconds a line, in the game's folder.
    std::ifstream frames(std::string(home) + "/.openarena/baseoa/timedemo.txt");
    std::vector<double> ms;
    for (std::string line; std::getline(frames, line);)
      if (!line.empty() && line[0] != '#') ms.push_back(std::atof(line.c_str()));
    run.median_ms = Median(ms);
  } else if (run.why.empty()) {
    run.why = "no timedemo line in its console (" + log + ")";
  }
  if (run.ok) std::filesystem::remove_all(home);
  return run;
}

// OpenArena's frame: the median of its own record of each frame, and the
// mean its closing line gives (1000 / fps); given, measured, or NaN with the
// reason printed.
struct OpenArenaFrame {
  double median_ms = std::nan("");
  double mean_ms = std::nan("");
};

OpenArenaFrame OpenArenaFigure() {
  OpenArenaFrame out;
  const char* given_ms = std::getenv("STRIKELINE_OPENARENA_MS");
  const char* given_fps = std::getenv("STRIKELINE_OPENARENA_FPS");
  if ((given_ms && *given_ms) || (given_fps && *given_fps)) {
    if (given_ms && *given_ms) out.median_ms = std::atof(given_ms);
    if (given_fps && *given_fps && std::atof(given_fps) > 0)
      out.mean_ms = 1000 / std::atof(given_fps);
    std::printf(
        "  OpenArena, as given (STRIKELINE_OPENARENA_MS, _FPS): median frame %.2f ms, mean "
        "%.2f ms\n",
        out.median_ms, out.mean_ms);
    return out;
  }
  const char* runs_text = std::getenv("STRIKELINE_OPENARENA_RUNS");
  const int runs = runs_text ? std::atoi(runs_text) : 3;
  std::string why = "not run (STRIKELINE_OPENARENA_RUNS=0)";
  const std::string binary = runs > 0 ? OpenArenaBinary(why) : "";
  if (binary.empty()) {
    std::printf(
        "  OpenArena: %s, and neither STRIKELINE_OPENARENA_MS nor STRIKELINE_OPENARENA_FPS is "
        "set: no ratio\n",
        why.c_str());
    return out;
  }
  std::printf("  OpenArena timedemo, %d run(s), HOME a fresh folder each: %s\n", runs,
              Quoted(OpenArenaArguments(binary)).c_str());
  std::fflush(stdout);
  std::vector<double> fps, medians;
  for (int i = 0; i < runs; ++i) {
    const OpenArenaRun r = RunOpenArena(binary, 1800);
    if (r.ok)
      std::printf(
          "    run %d: %.0f frames, %.1f seconds: %.1f fps = %.2f ms a frame; median "
          "frame %.0f ms; load average %.1f after it\n",
          i + 1, r.frames, r.seconds, r.fps, 1000 / r.fps, r.median_ms, LoadAverage());
    else
      std::printf("    run %d: failed: %s\n", i + 1, r.why.c_str());
    std::fflush(stdout);
    if (!r.ok) continue;
    fps.push_back(r.fps);
    if (r.median_ms == r.median_ms) medians.push_back(r.median_ms);
  }
  if (fps.empty()) return out;
  out.mean_ms = 1000 / Median(fps);
  out.median_ms = Median(medians);
  std::printf(
      "  OpenArena, median of the runs: %.1f fps = %.2f ms a frame (mean); median frame "
      "%.2f ms\n",
      Median(fps), out.mean_ms, out.median_ms);
  return out;
}

void PrintSummary(const MedianReporter& r) {
  Game& g = TheGame();
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf(
      "\nLevel window summary (1280x720, %s, LP_NUM_THREADS=%s, cores %s; median of %d "
      "repetitions of %d frames, each the median frame)\n",
      g.session ? g.session->window().glRenderer().c_str() : "no display",
      threads ? threads : "unset", CoreList().c_str(), kRepetitions, kTimedFrames);
  for (int env = 1; env <= 3; ++env) {
    const std::string name = "BM_HeaviestLevelFrame/" + std::to_string(env);
    const double ms = r.Median(name, "frame_ms");
    if (ms != ms) {
      std::printf("  %s: not run\n", kPlaces[env]);
      continue;
    }
    const Heaviest& h = HeaviestOf(env);
    std::string counts;
    for (std::size_t i = 0; i < h.counts.size(); ++i)
      counts += (i ? " " : "") + std::to_string(h.counts[i]);
    std::printf(
        "  %s level %.0f (living enemies by level, woken: %s): %.0f enemies, %.1f on screen; a "
        "frame %.2f ms (mean %.2f, drawing %.2f); load average %.1f\n",
        kPlaces[env], r.Median(name, "level"), counts.c_str(), r.Median(name, "enemies"),
        r.Median(name, "on_screen"), ms, r.Median(name, "mean_ms"), r.Median(name, "draw_ms"),
        r.Median(name, "load"));
    // The renderer's figures are the whole frame's; each view's come from
    // drawing it alone.
    std::printf(
        "    the frame (lastFrameStats): %.0f draw calls, %.0f triangles, %.0f objects, %.0f "
        "skinned models posed, %.0f camera(s); HUD %.0f draw calls\n",
        r.Median(name, "scene_calls"), r.Median(name, "triangles"), r.Median(name, "objects"),
        r.Median(name, "skinned"), r.Median(name, "cameras"), r.Median(name, "canvas_calls"));
    auto view = [&](const char* what, const char* key) {
      const double calls = r.Median(name, std::string(key) + "_calls");
      const double tris = r.Median(name, std::string(key) + "_tris");
      std::printf(
          "    %s: %.0f draw calls (budget <= %.0f)  %s; %.0f triangles (budget <= %.0f)  "
          "%s\n",
          what, calls, kDrawCallBudget, calls <= kDrawCallBudget ? "met" : "NOT met", tris,
          kTriangleBudget, tris <= kTriangleBudget ? "met" : "NOT met");
    };
    view("the world's view", "world");
    if (r.Median(name, "cameras") > 1) view("the weapon's view", "weapon");
  }
  // Freed before OpenArena opens its own window on the same cores.
  g.session.reset();
  const OpenArenaFrame oa = OpenArenaFigure();
  for (int env = 1; env <= 3; ++env) {
    const std::string name = "BM_HeaviestLevelFrame/" + std::to_string(env);
    const double median = r.Median(name, "frame_ms"), mean = r.Median(name, "mean_ms");
    if (median != median) continue;
    if (oa.median_ms == oa.median_ms)
      std::printf("  ratio ours/OpenArena, %s: %.2f (median frames %.2f ms / %.2f ms)",
                  kPlaces[env], median / oa.median_ms, median, oa.median_ms);
    else
      std::printf("  ratio ours/OpenArena, %s: no median frame of OpenArena's", kPlaces[env]);
    if (oa.mean_ms == oa.mean_ms)
      std::printf("; means %.2f (%.2f ms / %.2f ms)", mean / oa.mean_ms, mean, oa.mean_ms);
    std::printf("\n");
  }
}

}  // namespace

namespace {

// The figures the environment gives, checked before anything runs: one line
// and exit status 2 for one that is no number.
bool EnvironmentFiguresValid() {
  for (const char* name :
       {"STRIKELINE_OPENARENA_MS", "STRIKELINE_OPENARENA_FPS", "STRIKELINE_OPENARENA_RUNS"}) {
    const char* text = std::getenv(name);
    if (!text || !*text) continue;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    const bool whole = std::string_view(name) != "STRIKELINE_OPENARENA_RUNS" ||
                       value == static_cast<double>(static_cast<long>(value));
    if (*end != '\0' || !(value >= 0) || !whole ||
        (value == 0 && std::string_view(name) != "STRIKELINE_OPENARENA_RUNS")) {
      std::fprintf(stderr, "level_window_bench: %s=%s is not a %s\n", name, text,
                   std::string_view(name) == "STRIKELINE_OPENARENA_RUNS" ? "whole number >= 0"
                                                                         : "number > 0");
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!EnvironmentFiguresValid()) return 2;
  // Both sides with as many llvmpipe threads as the cores the program may use.
  if (!std::getenv("LP_NUM_THREADS"))
    setenv("LP_NUM_THREADS", std::to_string(std::max(1, CoresAllowed())).c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  sl::Installer in;
  sl::app::InstallGame(in);
  return RunWithSummary(argc, argv, PrintSummary);
}

// The desktop renderer and canvas under Mesa's software renderer: one frame
// of a 1,000-object scene at 1280x720 with its draw calls, and the HUD
// canvas's cost per frame with its text cached.

#include <chrono>
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include "platform/core/installer.h"
#include "platform/ui/install.h"

#include "desktop/display.h"
#include "median_reporter.h"
#include "platform/core/engine.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/gl_canvas.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/text_cache.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

namespace {

using namespace sl;
// Times two kinds of drawing with Google Benchmark and prints a summary checked against fixed
// targets. Both benchmarks draw through one window and set of GL objects, made on first use and
// kept for the rest of the program, while each run builds its own engine and content. A run first
// draws one untimed frame, so that one-time work stays out of the figures, then times frames that
// end in glFinish. The results travel as named counters, which the summary looks up by benchmark
// and counter name, so these strings must match in both places.
constexpr int kObjects = 1000;

// Members are destroyed in reverse order, so the window goes last, after the objects that draw
// into it.
struct Desk {
  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<GlCanvas> canvas;
  std::unique_ptr<TextCache> text;
};

// The static is filled on the first call and shared from then on. Without a display all four
// pointers stay null, so callers must test window before using the others.
Desk& Window() {
  static Desk desk = [] {
    Desk d;
    if (auto why = desktop_test::EnsureDisplay()) {
      std::fprintf(stderr, "render_bench: %s\n", why->c_str());
      return d;
    }
    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    // OpenGL calls need a current context, so the window is opened before the renderer, canvas and
    // text cache are made.
    d.window = DesktopWindow::Open(options);
    d.renderer = std::make_unique<GlRenderer>(STRIKELINE_CONTENT_DIR);
    d.canvas = std::make_unique<GlCanvas>();
    d.text = std::make_unique<TextCache>();
    return d;
  }();
  return desk;
}

// Hands ownership to the engine's assets and returns a plain pointer of the asset's own type, to
// be used while the engine lives.
template <class A>
A* Add(Engine& e, std::unique_ptr<A> a) {
  return static_cast<A*>(e.assets().Add(std::move(a)));
}

// A yard of 1,000 things (five shapes, eight materials, two of them
// textured) on a textured ground, in daylight with fog, seen from above one
// corner so nearly all are in view.
void BuildScene(Engine& engine) {
  Entity& eye = engine.CreateEntity("Eye");
  eye.SetTag(std::string(Camera::kMainTag));
  eye.AddComponent<Camera>();
  eye.transform().SetLocalPosition({0, 12, -30});
  eye.transform().SetLocalEulerAngles({25, 0, 0});
  engine.CreateEntity("Sun").AddComponent<DirectionalLight>()->transform().SetLocalEulerAngles(
      {50, 30, 0});
  auto* settings = engine.CreateEntity("Settings").AddComponent<RenderSettings>();
  settings->fog = true;
  auto art = [](const char* json) { return PixelArt::FromJson(nlohmann::json::parse(json)); };
  auto ground_tex = std::make_unique<Texture>("ground", glm::ivec2(256, 256));
  ground_tex->SetArt(
      art(R"([{"checker": 32, "colors": [[0.42, 0.45, 0.38], [0.38, 0.41, 0.34]]}])"));
  auto crate_tex = std::make_unique<Texture>("crate", glm::ivec2(128, 128));
  crate_tex->SetArt(art(
      R"([{"fill": [0.55, 0.4, 0.22]}, {"rect": [4, 4, 120, 120], "color": [0.3, 0.2, 0.1], "outline": 10}])"));
  Texture* ground_t = Add(engine, std::move(ground_tex));
  Texture* crate_t = Add(engine, std::move(crate_tex));
  std::vector<Material*> materials;
  // Red rises and green falls with i, from 0.3 and 0.7 at i = 0 to 0.86 and 0.35 at i = 7, so the
  // eight materials differ in colour as well as gloss.
  for (int i = 0; i < 8; ++i) {
    auto m = std::make_unique<Material>("M" + std::to_string(i));
    m->SetColor({0.3f + 0.08f * i, 0.7f - 0.05f * i, 0.4f, 1});
    m->SetFloat("_Glossiness", 0.1f * i);
    if (i == 0) m->SetMainTexture(crate_t);
    if (i == 7) m->SetFloat(Material::kProgress, 0.6f);  // dissolving
    materials.push_back(Add(engine, std::move(m)));
  }
  auto ground_m = std::make_unique<Material>("Ground");
  ground_m->SetMainTexture(ground_t);
  Material* ground = Add(engine, std::move(ground_m));
  const MeshShape shapes[] = {MeshShape::kBox, MeshShape::kSphere, MeshShape::kCapsule,
                              MeshShape::kCylinder, MeshShape::kBox};
  std::vector<Mesh*> meshes;
  // Looks for a mesh of that name before adding one. The box stands twice in the list, and its
  // second entry should share the first one's mesh.
  for (MeshShape s : shapes)
    meshes.push_back(engine.assets().Find<Mesh>(std::string(Mesh::ShapeName(s)))
                         ? engine.assets().Find<Mesh>(std::string(Mesh::ShapeName(s)))
                         : Add(engine, std::make_unique<Mesh>(std::string(Mesh::ShapeName(s)), s)));
  Entity& floor = engine.CreateEntity("Ground");
  floor.transform().SetLocalScale({8, 1, 8});
  floor.AddComponent<MeshFilter>()->mesh =
      Add(engine, std::make_unique<Mesh>("Plane", MeshShape::kPlane));
  floor.AddComponent<Renderer>()->SetSharedMaterial(ground);
  for (int i = 0; i < kObjects; ++i) {
    Entity& e = engine.CreateEntity("Thing" + std::to_string(i));
    // A grid of 40 columns and 25 rows, 1.5 apart. The integer division i / 40 picks the row: i =
    // 999 is column 39 of row 24, at x = 28.5 and z = 36.
    e.transform().SetLocalPosition(
        {static_cast<float>(i % 40) * 1.5f - 30, 0.5f, static_cast<float>(i / 40) * 1.5f});
    // The product is taken before the remainder, so i = 10 gives 370 % 360, a turn of 10 degrees.
    e.transform().SetLocalEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
    e.AddComponent<MeshFilter>()->mesh = meshes[static_cast<std::size_t>(i % 5)];
    // Since 7 and 8 share no factor, i * 7 % 8 reaches all eight materials. With the mesh chosen
    // by i % 5, the pairing repeats every 40 things, so each grid column holds one mesh and
    // material: i = 9 and i = 49 both get mesh 4 and material 7.
    e.AddComponent<Renderer>()->SetSharedMaterial(materials[static_cast<std::size_t>(i * 7 % 8)]);
  }
}

// The engine is never stepped, so each timed frame draws the same unchanged scene. The counters
// for calls, objects and triangles come from the last frame.
void BM_SceneFrame(benchmark::State& state) {
  Desk& d = Window();
  if (!d.window) return state.SkipWithError("no display");
  Engine engine;
  BuildScene(engine);
  const glm::ivec2 size = d.window->drawableSize();
  RenderStats stats;
  // Needed in each run, even though the renderer is shared, because the engine and its assets are
  // new.
  stats = d.renderer->Render(engine, size);  // first frame: meshes and textures made
  // Waits for the first frame's work, which would otherwise run on into the first timed frame.
  glFinish();
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    stats = d.renderer->Render(engine, size);
    glFinish();  // the software renderer's work, not only the calls
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // kAvgIterations divides the summed time by the number of iterations, which gives milliseconds
  // per frame.
  state.counters["frame_ms"] =
      benchmark::Counter(seconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
  state.counters["objects"] = static_cast<double>(stats.objects);
  state.counters["triangles"] = static_cast<double>(stats.triangles);
}

// The level HUD's shape: a dozen buttons with pictures, a health bar, a
// crosshair, ammo, health, weapon and cash labels (plain and rich, Chinese
// among them), the pause panel's three choices.
void BuildHud(Engine& engine, AnchorLayout& layout) {
  // The layout finds a box by the entity's path, so each name here must be different.
  auto place = [&](const std::string& name, glm::vec2 anchor, glm::vec2 size,
                   glm::vec2 offset) -> Entity& {
    Entity& e = engine.CreateEntity(name);
    layout.PlaceBox(e.Path(), anchor, size, offset);
    return e;
  };
  for (int i = 0; i < 12; ++i) {
    // Four columns and three rows, 160 apart, which leaves 20 between buttons of 140. Button 5 is
    // in column 1 of row 1, at offset (-260, 260).
    Entity& b = place("Button" + std::to_string(i), {1, 0}, {140, 140},
                      {-100 - 160.0f * (i % 4), 100 + 160.0f * static_cast<float>(i / 4)});
    b.AddComponent<Image>();
    b.AddComponent<Button>();
  }
  auto* bar = place("HealthBar", {0, 1}, {500, 40}, {300, -60}).AddComponent<Image>();
  bar->color = {0.8f, 0.1f, 0.1f, 1};
  bar->SetFillAmount(0.7f);
  place("CrossHair", {0.5f, 0.5f}, {64, 64}, {0, 0}).AddComponent<Image>();
  place("Ammo", {1, 1}, {300, 80}, {-200, -60}).AddComponent<Text>()->text = "30/120";
  place("Health", {0, 1}, {300, 80}, {300, -130}).AddComponent<RichText>()->text =
      "<color=#ff4040>100</color>";
  place("Weapon", {0.5f, 0}, {500, 80}, {0, 80}).AddComponent<RichText>()->text =
      "<b>AK47</b> 突击步枪";
  place("Cash", {0.5f, 1}, {500, 80}, {0, -60}).AddComponent<Text>()->text = "金币 2500";
  for (int i = 0; i < 3; ++i)
    place("Choice" + std::to_string(i), {0.5f, 0.5f}, {420, 90}, {0, 200 - 120.0f * i})
        .AddComponent<Text>()
        ->text = i == 0   ? "继续"
                 : i == 1 ? "声音"
                          : "灵敏度";
}

void BM_CanvasFrame(benchmark::State& state) {
  Desk& d = Window();
  if (!d.window) return state.SkipWithError("no display");
  Engine engine;
  AnchorLayout layout;
  BuildHud(engine, layout);
  CanvasBuilder builder(layout);
  const glm::ivec2 size = d.window->drawableSize();
  // Draws the HUD once so that its labels are in the text cache before the count is taken.
  CanvasStats stats =
      d.canvas->Draw(builder.Build(engine, glm::vec2(size)), size, d.renderer->textures(), *d.text);
  glFinish();
  // The cache outlives the run, so its count may include textures from earlier runs. Only the
  // difference from this value belongs to the timed frames.
  const std::size_t made = d.text->made();
  std::size_t items = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // Building the draw list is part of the measured frame, along with drawing it.
    const CanvasDrawList list = builder.Build(engine, glm::vec2(size));
    items = list.items.size();
    stats = d.canvas->Draw(list, size, d.renderer->textures(), *d.text);
    glFinish();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["frame_us"] =
      benchmark::Counter(seconds * 1e6, benchmark::Counter::kAvgIterations);
  state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
  state.counters["items"] = static_cast<double>(items);
  // A total over all timed frames, not an average, so even one label made again shows up against
  // the target of 0.
  state.counters["new_text_textures"] = static_cast<double>(d.text->made() - made);
}

}  // namespace

// The summary's heading names 5 repetitions in fixed text, so a change here must be made there
// too.
BENCHMARK(BM_SceneFrame)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasFrame)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

namespace {

// Window() returns the desk the benchmarks used, or makes it now if none of them ran. The verdicts
// are only printed, as the function returns nothing.
void PrintSummary(const MedianReporter& r) {
  std::printf("\nRender summary (median of 5 repetitions, 1280x720, %s)\n",
              Window().window ? Window().window->glRenderer().c_str() : "no display");
  const double calls = r.Median("BM_SceneFrame", "draw_calls");
  // calls == calls is false only for NaN, so a missing figure is reported as NOT met.
  std::printf("  scene of %d objects: %.2f ms a frame, %.0f draw calls (target at most 300)  %s\n",
              kObjects, r.Median("BM_SceneFrame", "frame_ms"), calls,
              calls == calls && calls <= 300 ? "met" : "NOT met");
  const double fresh = r.Median("BM_CanvasFrame", "new_text_textures");
  std::printf(
      "  HUD canvas: %.1f us a frame, %.0f draw calls, %.0f new text textures (target 0)  %s\n",
      r.Median("BM_CanvasFrame", "frame_us"), r.Median("BM_CanvasFrame", "draw_calls"), fresh,
      fresh == 0 ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  // Installed before the benchmarks run, since they create entities with UI components.
  sl::Installer in;
  sl::ui::Install(in);
  return RunWithSummary(argc, argv, PrintSummary);
}

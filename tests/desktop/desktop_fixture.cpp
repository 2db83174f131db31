/*
 * Supports tests that check real pixels, through two fixtures and a few colour helpers.
 * DesktopFixture drives the renderer and the canvas itself over a small scene with one camera,
 * while GameWindowFixture runs a whole desktop session on the loaded content. Both skip their
 * tests when no display can be had. Projected points and layout rectangles count y from the bottom
 * and images count it from the top, so PixelOf and RectOf turn them over before a test reads a
 * frame.
 */
#include "desktop/desktop_fixture.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include <SDL.h>

#include "app/content_folders.h"
#include "desktop/display.h"
#include "platform/render/camera_view.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_pointer.h"

namespace sl::desktop_test {

void DesktopFixture::SetUp() {
  // The skip returns from SetUp with the members still null. TearDown runs all the same, and
  // resetting null pointers does nothing.
  if (auto why = EnsureDisplay()) GTEST_SKIP() << "desktop tests skipped: " << *why;
  engine = std::make_unique<Engine>();
  WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  window = DesktopWindow::Open(options);
  // Tests name pixels by fixed coordinates, so a drawable of another size, as on a scaled display,
  // has to stop the test here.
  ASSERT_EQ(window->drawableSize(), glm::ivec2(kWidth, kHeight));
  renderer = std::make_unique<GlRenderer>(STRIKELINE_CONTENT_DIR);
  canvas = std::make_unique<GlCanvas>();
  text = std::make_unique<TextCache>();
  builder = std::make_unique<CanvasBuilder>(layout);
  Entity& view = engine->CreateEntity("View");
  view.SetTag(std::string(Camera::kMainTag));
  camera = view.AddComponent<Camera>();
  camera->backgroundColor = kBackground;
  camera->nearClipPlane = 0.1f;
  // Full white ambient light and a sun of no strength leave surfaces in their plain material
  // colour, which lets tests compare pixels with that colour directly.
  auto* settings = engine->CreateEntity("Settings").AddComponent<RenderSettings>();
  settings->ambientColor = glm::vec3(1);
  auto* sun = engine->CreateEntity("Sun").AddComponent<DirectionalLight>();
  sun->intensity = 0;
}

// What draws with GL goes before the window, since GL objects have to be released while their
// context is alive.
void DesktopFixture::TearDown() {
  builder.reset();
  text.reset();
  canvas.reset();
  renderer.reset();
  window.reset();
  engine.reset();
}

// Makes a new material on each call, without the look-up by name that Shape does. The engine's
// assets own it.
Material* DesktopFixture::Colour(const std::string& name, glm::vec4 color) {
  auto m = std::make_unique<Material>(name);
  m->SetColor(color);
  return static_cast<Material*>(engine->assets().Add(std::move(m)));
}

Mesh* DesktopFixture::Shape(MeshShape shape) {
  const std::string name(Mesh::ShapeName(shape));
  // The first request for a shape registers its mesh under the shape's name; later ones share that
  // mesh.
  if (Mesh* m = engine->assets().Find<Mesh>(name)) return m;
  return static_cast<Mesh*>(engine->assets().Add(std::make_unique<Mesh>(name, shape)));
}

Entity& DesktopFixture::Thing(const std::string& name, MeshShape shape, Material* material,
                              glm::vec3 position, glm::vec3 scale) {
  Entity& e = engine->CreateEntity(name);
  e.transform().SetLocalPosition(position);
  e.transform().SetLocalScale(scale);
  e.AddComponent<MeshFilter>()->mesh = Shape(shape);
  e.AddComponent<Renderer>()->SetSharedMaterial(material);
  return e;
}

// Draws the scene, then the canvas over it, and returns the pixels. It does not step the engine,
// and it needs camera to be set.
RgbaImage DesktopFixture::Frame() {
  const glm::ivec2 size = window->drawableSize();
  stats = renderer->Render(*engine, size);
  const CameraView view = CameraView::Of(*camera, glm::vec2(size));
  // The view is captured by value because the builder keeps the projector after this call returns.
  builder->SetProjector([view](glm::vec3 p) { return view.Project(p); });
  canvasStats =
      canvas->Draw(builder->Build(*engine, glm::vec2(size)), size, renderer->textures(), *text);
  // Read before Present: once the buffers are swapped, the back buffer's contents are undefined.
  RgbaImage image = window->ReadPixels();
  if (const char* dir = std::getenv("STRIKELINE_DESKTOP_TEST_FRAMES")) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The name comes from the test alone, so a later frame of the same test goes to the same path.
    image.WritePng(std::string(dir) + "/" + info->test_suite_name() + "." + info->name() + ".png");
  }
  window->Present();
  return image;
}

glm::ivec2 DesktopFixture::PixelOf(glm::vec3 world) const {
  const CameraView view = CameraView::Of(*camera, glm::vec2(window->drawableSize()));
  const auto p = view.Project(world);
  // A point that cannot be projected gives (-1, -1), which lies outside every frame.
  if (!p) return {-1, -1};
  // Turns y over: in a window 360 high, a projected y of 100 is row 360 - 1 - 100 = 259.
  return {static_cast<int>(p->x), window->drawableSize().y - 1 - static_cast<int>(p->y)};
}

void GameWindowFixture::SetUp() {
  if (auto why = EnsureDisplay()) GTEST_SKIP() << "desktop tests skipped: " << *why;
  profile = std::make_unique<MemoryStore>();
  // The profile is installed before the engine and its content exist, so scripts that read it find
  // this store and not another.
  installed = std::make_unique<StoreRegistry::Scope>(*profile);
  engine = std::make_unique<Engine>();
  app::LoadContentFolders(*engine, {STRIKELINE_CONTENT_DIR, STRIKELINE_FIXTURE_CONTENT_DIR});
  app::DesktopSettings settings;
  settings.window.width = kWidth;
  settings.window.height = kHeight;
  settings.content_dir = STRIKELINE_CONTENT_DIR;
  settings.record_sounds = true;
  session = std::make_unique<app::DesktopSession>(*engine, settings);
  ASSERT_EQ(session->window().drawableSize(), glm::ivec2(kWidth, kHeight));
}

void GameWindowFixture::TearDown() {
  // The session refers to the engine and the scope to the profile, so each goes before what it
  // uses.
  session.reset();
  engine.reset();  // while the profile is installed
  installed.reset();
  profile.reset();
}

// Events are pumped before the step, so a click queued beforehand reaches the game in the first of
// these frames.
void GameWindowFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    session->PumpEvents();
    session->BeforeFrame(1.0 / 60);
    engine->Step(1.0 / 60);
    session->Draw();
  }
}

RgbaImage GameWindowFixture::Frame() {
  RgbaImage image = session->Capture();
  if (const char* dir = std::getenv("STRIKELINE_DESKTOP_TEST_FRAMES")) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    image.WritePng(std::string(dir) + "/" + info->test_suite_name() + "." + info->name() + ".png");
  }
  return image;
}

GameWindowFixture::PixelRect GameWindowFixture::RectOf(const std::string& path) const {
  Entity* e = engine->FindPath(path);
  // An unknown path gives an empty rectangle, in which CountNear counts 0.
  if (!e) return {0, 0, 0, 0};
  const ScreenRect r = UiPointer::Of(*engine).layout().RectOf(*e);
  // The top edge comes from max.y: with a height of 360, a layout span of 100 to 130 becomes rows
  // 230 to 260, the last one excluded.
  return {static_cast<int>(r.min.x), kHeight - static_cast<int>(r.max.y), static_cast<int>(r.max.x),
          kHeight - static_cast<int>(r.min.y)};
}

// Only queues the press and the release; nothing happens until Frames pumps them, both in the same
// frame. The pixel counts from the window's top-left corner.
void GameWindowFixture::ClickThroughSdl(glm::ivec2 pixel) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(session->window().sdl());
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = pixel.x;
    e.button.y = pixel.y;
    SDL_PushEvent(&e);
  }
}

int CountNear(const RgbaImage& frame, const GameWindowFixture::PixelRect& r, glm::vec4 colour,
              int tolerance) {
  int n = 0;
  // The rectangle is cut to the frame, so a control partly outside the window is counted by its
  // visible part.
  for (int y = std::max(0, r.y0); y < std::min(frame.height, r.y1); ++y)
    for (int x = std::max(0, r.x0); x < std::min(frame.width, r.x1); ++x)
      n += Near(frame.At(x, y), colour, tolerance) ? 1 : 0;
  return n;
}

// Looks at every step-th pixel in both directions, so the result is a lower bound on the frame's
// colours. The step must be positive, or the loops never end.
std::size_t DistinctColours(const RgbaImage& frame, int step) {
  std::set<std::uint32_t> colours;
  for (int y = 0; y < frame.height; y += step)
    for (int x = 0; x < frame.width; x += step) {
      const glm::u8vec4 p = frame.At(x, y);
      // Packs the channels into one key and leaves alpha out: (1, 2, 3) becomes 65536 + 512 + 3 =
      // 66051.
      colours.insert(static_cast<std::uint32_t>(p.r << 16 | p.g << 8 | p.b));
    }
  return colours.size();
}

::testing::AssertionResult Near(glm::u8vec4 pixel, glm::vec4 colour, int tolerance) {
  // Compares red, green and blue, not alpha, and the tolerance is inclusive: 0.5 rounds to 128, so
  // a tolerance of 3 accepts 125 to 131.
  for (int c = 0; c < 3; ++c) {
    const int want = static_cast<int>(std::lround(colour[c] * 255));
    if (std::abs(static_cast<int>(pixel[c]) - want) > tolerance)
      return ::testing::AssertionFailure()
             << "pixel (" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b)
             << ") is not near (" << std::lround(colour.r * 255) << ", "
             << std::lround(colour.g * 255) << ", " << std::lround(colour.b * 255) << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace sl::desktop_test

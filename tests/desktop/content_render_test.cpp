// The game's own content through the desktop backends: the main menu's
// painted background and Chinese title, a glTF model file, and every clip of
// the manifest made at its length.

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "desktop/desktop_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/content.h"
#include "platform/desktop/desktop_error.h"
#include "platform/desktop/mixer_audio_backend.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/canvas_builder.h"
#include "platform/ui/canvas_layout.h"

namespace sl::desktop_test {
namespace {

using ContentRender = DesktopFixture;

TEST_F(ContentRender, TheMainMenuShowsItsPaintedBackgroundAndItsChineseTitle) {
  MemoryStore profile;
  StoreRegistry::Scope installed(profile);
  Content::Load(*engine, STRIKELINE_CONTENT_DIR);
  engine->LoadScene("MainMenu");
  engine->Step(1.0 / 60);
  camera = nullptr;
  // The menu has no camera: the canvas draws over a cleared frame.
  const glm::ivec2 size = window->drawableSize();
  renderer->Render(*engine, size);
  // Drawn where the scene's rectangles put each control, as the pointer finds them.
  const UiRectLayout scene_layout;
  CanvasBuilder scene_canvas(scene_layout);
  canvas->Draw(scene_canvas.Build(*engine, glm::vec2(size)), size, renderer->textures(), *text);
  const RgbaImage frame = window->ReadPixels();
  // The background's gradient, where no panel covers it (left of the title,
  // right of the settings button): lighter at the top than at the bottom, and
  // blue-grey.
  const int free_x = frame.width * 15 / 100;
  const glm::u8vec4 top = frame.At(free_x, 10), bottom = frame.At(free_x, frame.height - 10);
  EXPECT_GT(top.b, bottom.b + 10) << "the gradient of menu_background";
  EXPECT_GT(top.b, top.r);
  // The title 突击线 at the top, in its rectangle: lit glyph pixels, not a filled box.
  const int x0 = frame.width * 30 / 100, x1 = frame.width * 62 / 100;
  const int y0 = frame.height * 2 / 100, y1 = frame.height * 13 / 100;
  int lit = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const glm::u8vec4 p = frame.At(x, y);
      lit += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
    }
  EXPECT_GT(lit, 200);
  EXPECT_LT(lit, (x1 - x0) * (y1 - y0) / 2);
  EXPECT_GE(text->made(), 1u);
  engine.reset();  // while the profile is installed
}

// A quad of side 2 facing the viewer (glTF's +z), as a .gltf file with its buffer inline.
void WriteQuadModel(const std::filesystem::path& file) {
  // Four positions (x, y, z), then six unsigned short indices.
  const float positions[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
  const std::uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
  std::string bytes(reinterpret_cast<const char*>(positions), sizeof positions);
  bytes.append(reinterpret_cast<const char*>(indices), sizeof indices);
  static const char* kB64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string b64;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t n =
        static_cast<std::uint8_t>(bytes[i]) << 16 |
        (i + 1 < bytes.size() ? static_cast<std::uint8_t>(bytes[i + 1]) << 8 : 0) |
        (i + 2 < bytes.size() ? static_cast<std::uint8_t>(bytes[i + 2]) : 0);
    b64 += kB64[n >> 18 & 63];
    b64 += kB64[n >> 12 & 63];
    b64 += i + 1 < bytes.size() ? kB64[n >> 6 & 63] : '=';
    b64 += i + 2 < bytes.size() ? kB64[n & 63] : '=';
  }
  std::ofstream(file) << R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"mesh": 0}], "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
    "buffers": [{"byteLength": 60, "uri": "data:application/octet-stream;base64,)"
                      << b64 << R"("}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 48}, {"buffer": 0, "byteOffset": 48, "byteLength": 12}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [-1, -1, 0], "max": [1, 1, 0]},
                  {"bufferView": 1, "componentType": 5123, "count": 6, "type": "SCALAR"}]})";
}

TEST_F(ContentRender, AGltfModelFileIsDrawnWithItsMaterial) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("strikeline_quad_" + std::to_string(getpid()) + ".gltf");
  WriteQuadModel(file);
  auto* model = static_cast<Mesh*>(
      engine->assets().Add(std::make_unique<Mesh>("Quad", MeshShape::kModel, file.string())));
  Entity& e = engine->CreateEntity("Sign");
  e.transform().SetLocalPosition({0, 0, 5});
  // A model's front is its forward (+z): turned round to face the camera.
  e.transform().SetLocalEulerAngles({0, 180, 0});
  e.AddComponent<MeshFilter>()->mesh = model;
  const glm::vec4 orange{1, 0.5f, 0, 1};
  e.AddComponent<Renderer>()->SetSharedMaterial(Colour("Orange", orange));
  const RgbaImage frame = Frame();
  EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight / 2), orange))
      << "the model's front faces the camera";
  EXPECT_TRUE(Near(frame.At(PixelOf({0.9f, 0.9f, 5}).x, PixelOf({0.9f, 0.9f, 5}).y), orange))
      << "its corner";
  EXPECT_TRUE(Near(frame.At(PixelOf({1.3f, 0, 5}).x, PixelOf({1.3f, 0, 5}).y), kBackground))
      << "past its edge";
  EXPECT_EQ(stats.triangles, 2u);
  e.transform().SetLocalEulerAngles({0, 0, 0});
  EXPECT_TRUE(Near(Frame().At(kWidth / 2, kHeight / 2), kBackground)) << "its back is not drawn";
  std::filesystem::remove(file);
}

TEST_F(ContentRender, AModelFileThatIsNotGltfIsOneClearError) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("strikeline_bad_" + std::to_string(getpid()) + ".gltf");
  std::ofstream(file) << "not a model";
  auto* model = static_cast<Mesh*>(
      engine->assets().Add(std::make_unique<Mesh>("Bad", MeshShape::kModel, file.string())));
  Entity& e = engine->CreateEntity("Broken");
  e.transform().SetLocalPosition({0, 0, 5});
  e.AddComponent<MeshFilter>()->mesh = model;
  e.AddComponent<Renderer>();
  try {
    Frame();
    ADD_FAILURE() << "drew a file that is not a model";
  } catch (const DesktopError& error) {
    EXPECT_EQ(std::string(error.what()).rfind(file.string() + ": not a glTF model", 0), 0u)
        << error.what();
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace sl::desktop_test

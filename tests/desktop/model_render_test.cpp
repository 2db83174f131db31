// Models, pictures and world-laid textures in a real window: a skinned
// puppet drawn in two poses of its animator (and between them while the
// crossfade lasts), a static model in its own materials beyond the renderer's
// list, a texture file's colours on a surface, `_TileSize` repeating on a
// scaled box, and the last frame's statistics.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "desktop/desktop_fixture.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/desktop/gl_texture_cache.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/texture.h"
#include "support/model_fixture.h"
#include "support/temp_dir.h"

namespace sl::desktop_test {
namespace {

using test::PuppetSpec;

constexpr double kFrame = 1.0 / 60;

class ModelRender : public DesktopFixture {
 protected:
  Mesh* Puppet(const PuppetSpec& spec = {}, const std::string& name = "Puppet") {
    const std::filesystem::path file = dir / (name + ".glb");
    test::WritePuppet(file, spec);
    return static_cast<Mesh*>(
        engine->assets().Add(std::make_unique<Mesh>(name, MeshShape::kModel, file.string())));
  }
  // A puppet standing 3 m ahead, its back to the camera: its arm reaches to
  // the right of the screen.
  Entity& Figure(Mesh* mesh) {
    Entity& e = engine->CreateEntity("Figure");
    e.transform().SetLocalPosition(kAt);
    e.AddComponent<SkinnedMeshRenderer>()->mesh = mesh;
    return e;
  }
  Texture* File(const std::string& name, int w, int h,
                const std::function<glm::u8vec4(int, int)>& pixel) {
    const std::filesystem::path file = dir / (name + ".png");
    test::WritePng(file, w, h, pixel);
    auto t = std::make_unique<Texture>(name, glm::ivec2(w, h));
    t->SetFile(file.string());
    return static_cast<Texture*>(engine->assets().Add(std::move(t)));
  }
  // The colour at a point of the puppet's space.
  glm::u8vec4 At(const RgbaImage& frame, glm::vec3 local) const {
    const glm::ivec2 p = PixelOf(kAt + local);
    return frame.At(p.x, p.y);
  }

  static constexpr glm::vec3 kAt{0, -1.3f, 3};
  test::TempDir dir;
  PuppetSpec spec;
};

const char* const kWaver = R"({
  "parameters": [{"name": "Wave", "type": "bool"}],
  "states": [
    {"name": "Idle", "clip": "idle", "length": 1, "loop": true,
     "transitions": [{"to": "Wave", "duration": 0.2, "conditions": [{"parameter": "Wave", "is": true}]}]},
    {"name": "Wave", "clip": "wave", "length": 0.5, "loop": true}]
})";

// Midway along the arm, at rest and raised by 90 degrees.
constexpr glm::vec3 kArmAtRest{0.6f, 1.4f, 0};
constexpr glm::vec3 kArmRaised{0.3f, 1.7f, 0};

TEST_F(ModelRender, ASkinnedModelIsDrawnInItsAnimatorsPoseAndCrossfades) {
  Entity& figure = Figure(Puppet());
  auto controller = AnimatorController::FromJson("Waver", nlohmann::json::parse(kWaver));
  // The animator drives the renderer from the object above it.
  Entity& root = engine->CreateEntity("Root");
  figure.SetParent(&root);
  Animator* animator = root.AddComponent<Animator>();
  animator->controller = controller.get();
  engine->Step(kFrame);

  const RgbaImage idle = Frame();
  EXPECT_TRUE(Near(At(idle, kArmAtRest), spec.metalColour)) << "the arm out to the right";
  EXPECT_TRUE(Near(At(idle, kArmRaised), kBackground));
  EXPECT_TRUE(Near(At(idle, {0, 1.2f, 0}), spec.clothColour)) << "the torso, in its own colour";
  EXPECT_EQ(stats.skinned, 1u);

  // 0.25 s into the wave the arm is up; the fade (0.2 s) is over by then.
  animator->SetBool("Wave", true);
  for (int i = 0; i < 15; ++i) engine->Step(kFrame);
  ASSERT_EQ(animator->currentStateName(), "Wave");
  const RgbaImage raised = Frame();
  EXPECT_NE(idle.pixels, raised.pixels) << "two poses, two pictures";
  EXPECT_TRUE(Near(At(raised, kArmRaised), spec.metalColour)) << "the arm up";
  EXPECT_TRUE(Near(At(raised, kArmAtRest), kBackground));
  EXPECT_TRUE(Near(At(raised, {0, 1.2f, 0}), spec.clothColour)) << "the torso stays";
}

TEST_F(ModelRender, TheCrossfadeDrawsBetweenTheTwoClips) {
  Entity& figure = Figure(Puppet());
  auto controller = AnimatorController::FromJson("Waver", nlohmann::json::parse(kWaver));
  Animator* animator = figure.AddComponent<Animator>();
  animator->controller = controller.get();
  engine->Step(kFrame);
  animator->SetBool("Wave", true);
  // Six frames: the wave's clip has turned the arm by 36 degrees, and the
  // fade is half done, so the arm is drawn about 18 degrees up.
  for (int i = 0; i < 6; ++i) engine->Step(kFrame);
  ASSERT_NEAR(animator->playback().fade, 0.5, 1e-3);
  const RgbaImage frame = Frame();
  const auto tip = [](float degrees) {
    return glm::vec3(0.3f, 1.4f, 0) +
           glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)) * glm::vec3(0.45f, 0, 0);
  };
  EXPECT_TRUE(Near(At(frame, tip(18)), spec.metalColour)) << "between the two";
  EXPECT_TRUE(Near(At(frame, tip(36)), kBackground)) << "not yet the wave's own pose";
  EXPECT_TRUE(Near(At(frame, tip(0)), kBackground)) << "no longer the idle pose";
}

TEST_F(ModelRender, OnlyWhatACameraDrawsIsPosed) {
  Entity& figure = Figure(Puppet());
  figure.AddComponent<Animator>();
  Frame();
  EXPECT_EQ(stats.skinned, 1u);
  EXPECT_EQ(stats.drawCalls, 2u) << "a draw a skinned part";
  EXPECT_EQ(stats.triangles, 24u);
  EXPECT_EQ(renderer->lastFrameStats().drawCalls, stats.drawCalls);
  EXPECT_EQ(renderer->lastFrameStats().triangles, stats.triangles);
  figure.transform().SetLocalPosition({0, 0, -5});  // behind the camera
  Frame();
  EXPECT_EQ(stats.skinned, 0u);
  EXPECT_EQ(stats.drawCalls, 0u);
  figure.transform().SetLocalPosition(kAt);
  figure.SetLayer(9);
  camera->cullingMask = 1u;
  Frame();
  EXPECT_EQ(stats.skinned, 0u) << "on a layer the camera leaves out";
  EXPECT_EQ(renderer->lastFrameStats().skinned, 0u);
}

TEST_F(ModelRender, AStaticModelsPartsBeyondTheRenderersMaterialsWearTheModelsOwn) {
  spec.picture = "stripes.png";
  // The picture: white with a black band across its top half.
  test::WritePng(dir / "stripes.png", 16, 16,
                 [](int, int y) { return y < 8 ? glm::u8vec4(0, 0, 0, 255) : glm::u8vec4(255); });
  Mesh* mesh = Puppet(spec);
  Entity& e = engine->CreateEntity("Statue");
  e.transform().SetLocalPosition(kAt);
  e.AddComponent<MeshFilter>()->mesh = mesh;
  Renderer* r = e.AddComponent<Renderer>();
  RgbaImage frame = Frame();
  EXPECT_TRUE(Near(At(frame, kArmAtRest), spec.metalColour)) << "the model's own Metal";
  // The torso's back face: its picture's lower half (white) under the cloth colour.
  EXPECT_TRUE(Near(At(frame, {0, 1.0f, -0.15f}), spec.clothColour, 10));
  const glm::vec4 green{0.1f, 0.8f, 0.2f, 1};
  r->SetSharedMaterials({Colour("Green", green)});
  frame = Frame();
  EXPECT_TRUE(Near(At(frame, {0, 1.0f, 0}), green)) << "part 0 takes the renderer's material 0";
  EXPECT_TRUE(Near(At(frame, kArmAtRest), spec.metalColour)) << "part 1, past the list, its own";
}

TEST_F(ModelRender, ATextureFileShowsItsColoursAndIsLoadedOnce) {
  // Left half red, right half blue.
  auto halves = [](int x, int) {
    return x < 32 ? glm::u8vec4(230, 20, 20, 255) : glm::u8vec4(20, 20, 230, 255);
  };
  Texture* a = File("halves", 64, 64, halves);
  auto twin = std::make_unique<Texture>("Twin", glm::ivec2(64, 64));
  twin->SetFile(a->path().string());
  Texture* b = static_cast<Texture*>(engine->assets().Add(std::move(twin)));
  Material* left = Colour("Left", glm::vec4(1));
  left->SetMainTexture(a);
  Material* right = Colour("Right", glm::vec4(1));
  right->SetMainTexture(b);
  Thing("A", MeshShape::kBox, left, {-1.2f, 0, 4}, glm::vec3(2, 2, 0.1f));
  Thing("B", MeshShape::kBox, right, {1.2f, 0, 4}, glm::vec3(2, 2, 0.1f));
  const RgbaImage frame = Frame();
  const glm::vec4 red{230 / 255.0f, 20 / 255.0f, 20 / 255.0f, 1},
      blue{20 / 255.0f, 20 / 255.0f, 230 / 255.0f, 1};
  for (float x : {-1.2f, 1.2f}) {
    const glm::ivec2 l = PixelOf({x - 0.5f, 0, 3.95f}), r = PixelOf({x + 0.5f, 0, 3.95f});
    EXPECT_TRUE(Near(frame.At(l.x, l.y), red)) << "the picture's left half on the left, at " << x;
    EXPECT_TRUE(Near(frame.At(r.x, r.y), blue)) << "and its right half on the right, at " << x;
  }
  EXPECT_EQ(renderer->textures().made(), 1u) << "one file, decoded and uploaded once";
}

TEST_F(ModelRender, TileSizeRepeatsTheTextureAlongAScaledBox) {
  Texture* t = File("halves", 64, 64, [](int x, int) {
    return x < 32 ? glm::u8vec4(230, 20, 20, 255) : glm::u8vec4(20, 20, 230, 255);
  });
  Material* stretched = Colour("Stretched", glm::vec4(1));
  stretched->SetMainTexture(t);
  Material* tiled = Colour("Tiled", glm::vec4(1));
  tiled->SetMainTexture(t);
  tiled->SetFloat(Material::kTileSize, 1);
  // Two walls 8 m long, one above the other, facing the camera.
  Thing("Stretched", MeshShape::kBox, stretched, {0, 1, 8}, {8, 1.5f, 0.2f});
  Thing("Tiled", MeshShape::kBox, tiled, {0, -1, 8}, {8, 1.5f, 0.2f});
  const RgbaImage frame = Frame();
  // Red and blue runs along each wall's middle row.
  auto runs = [&](float y) {
    int count = 0;
    bool was_red = false;
    for (float x = -3.9f; x <= 3.9f; x += 0.05f) {
      const glm::ivec2 p = PixelOf({x, y, 7.9f});
      const glm::u8vec4 c = frame.At(p.x, p.y);
      const bool red = c.r > c.b;
      if (x == -3.9f || red != was_red) ++count;
      was_red = red;
    }
    return count;
  };
  EXPECT_EQ(runs(1), 2) << "stretched: the picture once, its two halves";
  EXPECT_GE(runs(-1), 14) << "tiled: a red and a blue half every metre of the 8";
  EXPECT_LE(runs(-1), 17);
}

}  // namespace
}  // namespace sl::desktop_test

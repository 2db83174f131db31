// What the desktop renderer reads, as data headless: meshes and mesh
// filters in scene files, material colours, camera layers, the camera's
// projection, and pictures painted from their art layers.

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/pixel_art.h"

namespace sl::render_test {
namespace {

using nlohmann::json;

// The properties alone decide the shape: "shape" names a built-in one, while "model" gives a path
// and makes the shape kModel without being told so.
TEST(MeshDeclaration, NamesAShapeOrAModel) {
  struct Case {
    const char* props;
    MeshShape shape;
    // Empty for the built-in shapes, which have no file behind them.
    const char* model;
  };
  const Case cases[] = {
      {R"({"shape": "box"})", MeshShape::kBox, ""},
      {R"({"shape": "sphere"})", MeshShape::kSphere, ""},
      {R"({"shape": "capsule"})", MeshShape::kCapsule, ""},
      {R"({"shape": "cylinder"})", MeshShape::kCylinder, ""},
      {R"({"shape": "plane"})", MeshShape::kPlane, ""},
      {R"({"model": "models/heli.gltf"})", MeshShape::kModel, "models/heli.gltf"},
  };
  for (const Case& c : cases) {
    // The mesh's name comes separately from its properties. Nothing here opens the model file, so
    // the path need not exist.
    auto mesh = Mesh::FromJson("M", json::parse(c.props));
    EXPECT_EQ(mesh->shape(), c.shape) << c.props;
    EXPECT_EQ(mesh->model(), c.model) << c.props;
  }
}

// The steps build on each other: the default is read before a colour is set, and the instance is
// made after that, so it has a colour to take over.
TEST(MaterialColours, AreDeclaredCopiedToInstancesAndWhiteWhenAbsent) {
  Material m("Paint");
  EXPECT_EQ(m.color(), glm::vec4(1)) << "white when absent";
  // White is an answer for a missing colour, not a stored one: having just read it leaves the
  // material without a main colour.
  EXPECT_FALSE(m.HasColor(Material::kMainColor));
  m.SetColor({1, 0, 0, 0.5f});
  auto copy = m.MakeInstance("Paint (Instance)");
  EXPECT_EQ(copy->color(), glm::vec4(1, 0, 0, 0.5f));
  // Changing the instance after the copy shows that the two share no colour storage.
  copy->SetColor({0, 1, 0, 1});
  EXPECT_EQ(m.color(), glm::vec4(1, 0, 0, 0.5f)) << "the instance's change stays its own";
}

TEST(CameraLayers, TheCullingMaskSaysWhichLayersAreDrawn) {
  Camera c;
  // Both ends of a 32-bit mask and one layer between them.
  for (int layer : {0, 8, 31}) EXPECT_TRUE(c.DrawsLayer(layer)) << "every layer by default";
  // The shift binds tighter than the bitwise or, so this is 256 | 1 = 257: layers 8 and 0.
  c.cullingMask = 1u << 8 | 1u;
  EXPECT_TRUE(c.DrawsLayer(0));
  EXPECT_TRUE(c.DrawsLayer(8));
  EXPECT_FALSE(c.DrawsLayer(9));
  // Layers 32 and -1 lie outside the mask. Shifting a 32-bit value by either is undefined in C++,
  // so the answer must be a plain no.
  EXPECT_FALSE(c.DrawsLayer(32));
  EXPECT_FALSE(c.DrawsLayer(-1));
}

// An untouched camera sits at the origin and looks along +z. Screen x grows to the right and y
// upwards, in pixels of the given size, and the projected z is the distance ahead.
TEST(CameraViewTest, ProjectsRightToTheRightUpUpAndNothingBehind) {
  Engine engine;
  Camera* camera = engine.CreateEntity("Eye").AddComponent<Camera>();
  camera->fieldOfView = 90;
  const CameraView view = CameraView::Of(*camera, {200, 100});
  const auto centre = view.Project({0, 0, 5});
  // A point that can't be projected gives an empty result, so it is checked before its parts are
  // read.
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 100, 1e-3);
  EXPECT_NEAR(centre->y, 50, 1e-3);
  EXPECT_NEAR(centre->z, 5, 1e-4);
  // At 90 degrees, a point as far up as it is ahead sits at the top edge.
  EXPECT_NEAR(view.Project({0, 5, 5})->y, 100, 1e-2);
  EXPECT_GT(view.Project({1, 0, 5})->x, 100) << "right of the view is right on the screen";
  EXPECT_FALSE(view.Project({0, 0, -1})) << "behind the camera";
  // Turned to face +x, a point on +x is straight ahead.
  camera->entity().transform().SetLocalEulerAngles({0, 90, 0});
  // A new view is taken after the turn. The quarter turn about y brings the camera's +z onto the
  // world's +x, so the point lands in the middle column, x = 200 / 2.
  const auto ahead = CameraView::Of(*camera, {200, 100}).Project({5, 0, 0});
  ASSERT_TRUE(ahead);
  EXPECT_NEAR(ahead->x, 100, 1e-3);
}

// Reads one pixel of a picture stored row by row, four bytes each. In a picture 32 wide, (10, 10)
// starts at byte (10 × 32 + 10) × 4 = 1320. Nothing checks the range: x must be below the width
// and y below the height.
glm::u8vec4 PixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// The layers overlap on purpose, and each sampled pixel shows which one came last there: (10, 10)
// lies in the rectangle but not in the circle, (16, 16) in both.
TEST(PixelArtTest, LayersPaintTheirShapesInOrder) {
  const PixelArt art = PixelArt::FromJson(json::parse(R"([
      {"fill": [0, 0, 1]},
      {"rect": [8, 8, 16, 16], "color": [1, 0, 0]},
      {"circle": [16, 16, 4], "color": [0, 1, 0]},
      {"line": [0, 30, 31, 30], "color": [1, 1, 1], "width": 2},
      {"polygon": [24, 0, 31, 0, 31, 7], "color": [1, 1, 0, 0.5]}])"));
  const auto px = art.Paint({32, 32});
  // Stops the test on a wrong size, since PixelAt would otherwise read past the end.
  ASSERT_EQ(px.size(), 32u * 32u * 4u);
  EXPECT_EQ(PixelAt(px, 32, 2, 2), glm::u8vec4(0, 0, 255, 255)) << "the fill";
  EXPECT_EQ(PixelAt(px, 32, 10, 10), glm::u8vec4(255, 0, 0, 255)) << "the rectangle over it";
  EXPECT_EQ(PixelAt(px, 32, 16, 16), glm::u8vec4(0, 255, 0, 255)) << "the circle over that";
  EXPECT_EQ(PixelAt(px, 32, 5, 30), glm::u8vec4(255, 255, 255, 255)) << "the line";
  // Half of (1, 1, 0) and half of (0, 0, 1) is 0.5 in each channel, 127.5 rounded up to 128. The
  // result stays opaque because the blue below it was.
  EXPECT_EQ(PixelAt(px, 32, 30, 1), glm::u8vec4(128, 128, 128, 255)) << "half yellow over blue";
  // The slanted edge runs from (24, 0) to (31, 7), so at x = 25 it passes y = 1, and y = 6 is on
  // the far side.
  EXPECT_EQ(PixelAt(px, 32, 25, 6), glm::u8vec4(0, 0, 255, 255)) << "outside the triangle";
}

TEST(PixelArtTest, OutlinesGradientsCheckersAndNoise) {
  const PixelArt ring = PixelArt::FromJson(
      json::parse(R"([{"circle": [16, 16, 12], "color": [1, 1, 1], "outline": 3}])"));
  const auto r = ring.Paint({32, 32});
  // The picture starts out clear: with no fill below, what the ring leaves alone keeps alpha 0.
  EXPECT_EQ(PixelAt(r, 32, 16, 16).a, 0) << "a ring's middle is empty";
  // This pixel is 11 above the centre, close under the radius of 12.
  EXPECT_EQ(PixelAt(r, 32, 16, 5).a, 255) << "its band is painted";
  // Eleven rows give ten steps, so row 5 is exactly half way: 127.5, rounded to 128. The end rows
  // have the pure colours.
  const auto g =
      PixelArt::FromJson(json::parse(R"([{"gradient": [[1, 1, 1], [0, 0, 0]]}])")).Paint({1, 11});
  EXPECT_EQ(PixelAt(g, 1, 0, 0).r, 255);
  EXPECT_EQ(PixelAt(g, 1, 0, 5).r, 128);
  EXPECT_EQ(PixelAt(g, 1, 0, 10).r, 0);
  const auto c =
      PixelArt::FromJson(json::parse(R"([{"checker": 4, "colors": [[1, 1, 1], [0, 0, 0]]}])"))
          .Paint({8, 8});
  // With cells of 4 pixels, (1, 1) is in cell (0, 0), (5, 1) in cell (1, 0) and (5, 5) in cell (1,
  // 1). The first colour goes where the cell's two indices add up to an even number.
  EXPECT_EQ(PixelAt(c, 8, 1, 1).r, 255);
  EXPECT_EQ(PixelAt(c, 8, 5, 1).r, 0);
  EXPECT_EQ(PixelAt(c, 8, 5, 5).r, 255);
  const auto n =
      PixelArt::FromJson(json::parse(R"([{"fill": [0.5, 0.5, 0.5]}, {"noise": 0.2, "seed": 1}])"))
          .Paint({16, 16});
  std::set<int> values;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) values.insert(PixelAt(n, 16, x, y).r);
  EXPECT_GT(values.size(), 10u) << "grain varies the brightness";
  // The amount is a share of the base brightness of 128: 0.2 × 128 is 25.6, and one more allows
  // for rounding, so values from 102 to 154 pass.
  for (int v : values) EXPECT_NEAR(v, 128, 0.2 * 128 + 1);
}

// A soft spot: opaque at its centre, fading along the distance (faster with
// a lower power), clear at its rim and past it.
TEST(PixelArtTest, ARadialLayerFadesFromItsCentreToItsRim) {
  // Paints the same spot, centre (16, 16) and radius 16, with a different power each time. The
  // number is spliced into the JSON as text.
  const auto paint = [](float power) {
    return PixelArt::FromJson(json::parse(R"([{"radial": [16, 16, 16], "colors": [[1, 1, 1, 1], [1, 1, 1, 0]], "power": )" +
                                          std::to_string(power) + "}]"))
        .Paint({32, 32});
  };
  const auto linear = paint(1), core = paint(2);
  EXPECT_GT(PixelAt(linear, 32, 16, 16).a, 240) << "the centre";
  // The pixel is 8 away from the centre, half of the radius of 16.
  EXPECT_NEAR(PixelAt(linear, 32, 24, 16).a, 128, 12) << "half way out, half clear";
  // The corner is about 22.6 from the centre, well outside the radius.
  EXPECT_EQ(PixelAt(linear, 32, 0, 0).a, 0) << "past the rim";
  // Colour is not multiplied by alpha: a half clear white pixel still has full red.
  EXPECT_EQ(PixelAt(linear, 32, 24, 16).r, 255) << "the colour runs white to white";
  EXPECT_GT(PixelAt(core, 32, 24, 16).a, PixelAt(linear, 32, 24, 16).a + 40)
      << "a power above 1 keeps a wider core";
}

// The whole message is compared, and the index in it is that of the bad layer, so a sound first
// layer gives art[1]. Only std::runtime_error is caught: the JSON library's own parse errors are
// of another type, so a mistyped row fails the test and can't pass as a refusal.
TEST(PixelArtTest, BadLayersAreRefusedNamingTheLayer) {
  struct Case {
    const char* art;
    const char* reason;
  };
  const Case cases[] = {
      {R"([{"rect": [1, 2, 3]}])", "art[0]: \"rect\" needs 4 numbers, got [1,2,3]"},
      {R"([{"fill": [1, 1, 1]}, {"circle": [1, 1, 1]}])", "art[1]: a circle needs \"color\""},
      {R"([{"fill": [1, 1, 1], "rect": [0, 0, 1, 1]}])",
       "art[0]: a layer has one shape, got \"fill\" and \"rect\""},
      {R"([{"star": 5}])",
       "art[0]: a layer needs one of \"fill\", \"gradient\", \"rect\", \"circle\", \"line\", "
       "\"polygon\", "
       "\"checker\", \"noise\", \"radial\""},
      {R"([{"line": [0, 0, 1, 1], "color": [1, 1, 1], "radius": 2}])",
       "art[0]: a line layer has no \"radius\""},
      {R"([{"polygon": [0, 0, 1, 1, 2, 2, 3], "color": [1, 1, 1]}])",
       "art[0]: \"polygon\" needs pairs of numbers, got [0,0,1,1,2,2,3]"},
      {R"([{"polygon": [0, 0, 1, 1], "color": [1, 1, 1]}])",
       "art[0]: \"polygon\" needs at least 6 numbers, got [0,0,1,1]"},
      {R"([{"noise": 2}])", "art[0]: \"noise\" needs an amount of 0 to 1, got 2"},
      {R"([{"checker": 0, "colors": [[1, 1, 1], [0, 0, 0]]}])",
       "art[0]: \"checker\" needs a cell size of at least 1 pixel, got 0"},
      {R"([{"radial": [4, 4, 0], "colors": [[1, 1, 1], [1, 1, 1, 0]]}])",
       "art[0]: \"radial\" needs a radius above 0, got [4,4,0]"},
      {R"([{"radial": [4, 4, 2], "color": [1, 1, 1]}])",
       "art[0]: a radial layer needs \"colors\": [INNER, OUTER]"},
      {R"([{"radial": [4, 4, 2], "colors": [[1, 1, 1], [0, 0, 0]], "power": 0}])",
       "art[0]: \"power\" needs a number above 0 and at most 16, got 0"},
      {R"([{"radial": [4, 4, 2], "colors": [[1, 1, 1], [0, 0, 0]], "outline": 1}])",
       "art[0]: a radial layer has no \"outline\""},
  };
  for (const Case& c : cases) {
    try {
      // Nothing is painted, so the refusal must come while the layers are read.
      PixelArt::FromJson(json::parse(c.art));
      // Reached when nothing was thrown. It records a failure without leaving the loop, so the
      // remaining rows still run.
      ADD_FAILURE() << "accepted " << c.art;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.reason);
    }
  }
}

// Every painted picture of the game's manifest paints, and is not empty (a
// picture from a file is the art pipeline's, checked by its own test).
TEST(PixelArtTest, TheContentsPicturesAllPaintSomething) {
  std::ifstream in(std::string(STRIKELINE_CONTENT_DIR) + "/assets.json");
  std::stringstream text;
  text << in.rdbuf();
  // The last two arguments keep exceptions on and allow comments in the manifest. If the file
  // could not be opened the text is empty, and parsing it throws, which fails the test.
  const json manifest = json::parse(text.str(), nullptr, true, true);
  int pictures = 0;
  for (const char* kind : {"Sprite", "Texture"}) {
    if (!manifest.contains(kind)) continue;
    for (auto it = manifest[kind].begin(); it != manifest[kind].end(); ++it) {
      if (it->contains("file")) continue;
      // The manifest is const, and indexing a const JSON object by a missing key is undefined, so
      // a missing "art" has to end the test before it is read.
      ASSERT_TRUE(it->contains("art")) << it.key() << " has no art";
      const glm::ivec2 size((*it)["size"][0].get<int>(), (*it)["size"][1].get<int>());
      const auto px = PixelArt::FromJson((*it)["art"]).Paint(size);
      std::size_t opaque = 0;
      // Steps through the alpha bytes, the fourth of each pixel, and counts those more than half
      // opaque.
      for (std::size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 128 ? 1 : 0;
      // Size / 4 is the number of pixels, and a twentieth of it is 5 %. A 32 × 32 picture has 1024
      // pixels and needs more than 51 opaque ones.
      EXPECT_GT(opaque, px.size() / 4 / 20) << it.key() << " is almost empty";
      ++pictures;
    }
  }
  // Without a lower bound the test would pass on a manifest whose pictures were all skipped.
  EXPECT_GE(pictures, 16);
}

}  // namespace
}  // namespace sl::render_test

// The GL renderer in a real window under Xvfb and Mesa: what reaches the
// screen, read back pixel by pixel.

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include "desktop/desktop_fixture.h"
#include "platform/desktop/gl_texture_cache.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace sl::desktop_test {
namespace {

using SceneRender = DesktopFixture;

// Columns of row `y` whose colour is near `colour`.
int WidthOf(const RgbaImage& image, int y, glm::vec4 colour) {
  int n = 0;
  // Near's result is cast to a bool so that each match adds 0 or 1. Matches are summed over the
  // whole row with no check that they touch, so a scene measured this way needs one object of that
  // colour on the row.
  for (int x = 0; x < image.width; ++x) n += static_cast<bool>(Near(image.At(x, y), colour, 10));
  return n;
}

TEST_F(SceneRender, AFrameIsNotBlankAndShowsTheBackgroundAroundTheScene) {
  // The box is centred in the view, so the pixel at (2, 2) near the corner stays clear of it and
  // shows what the camera cleared to.
  Thing("Box", MeshShape::kBox, Colour("Red", {0.9f, 0.1f, 0.1f, 1}), {0, 0, 5});
  const RgbaImage frame = Frame();
  EXPECT_GE(DistinctColours(frame, 4), 2u) << "the frame is one colour";
  EXPECT_TRUE(Near(frame.At(2, 2), kBackground)) << "the corner shows the camera's background";
  EXPECT_EQ(stats.cameras, 1u);
  EXPECT_EQ(stats.objects, 1u);
}

TEST_F(SceneRender, EachShapeShowsItsColourWhereItsCentreProjects) {
  struct Case {
    MeshShape shape;
    glm::vec3 position;
    glm::vec4 colour;
  };
  // The positions keep the four shapes apart on screen, so no shape hides another's centre. The
  // checks after the loop repeat the capsule's position as a literal and read cases[2], so they
  // must change with this table.
  const Case cases[] = {
      {MeshShape::kBox, {0, 0, 6}, {0.9f, 0.1f, 0.1f, 1}},
      {MeshShape::kSphere, {-2.5f, 1, 8}, {0.1f, 0.8f, 0.2f, 1}},
      {MeshShape::kCapsule, {2.5f, -0.5f, 8}, {0.2f, 0.3f, 0.9f, 1}},
      {MeshShape::kCylinder, {-2.5f, -1.2f, 7}, {0.9f, 0.8f, 0.1f, 1}},
  };
  int n = 0;
  for (const Case& c : cases) {
    Thing("Thing" + std::to_string(n), c.shape, Colour("C" + std::to_string(n), c.colour),
          c.position);
    ++n;
  }
  const RgbaImage frame = Frame();
  for (const Case& c : cases) {
    // Each shape surrounds its own position, so the ray through the projected centre meets its
    // surface, and the pixel there must have the shape's colour.
    const glm::ivec2 at = PixelOf(c.position);
    SCOPED_TRACE(std::string(Mesh::ShapeName(c.shape)) + " at pixel " + std::to_string(at.x) +
                 ", " + std::to_string(at.y));
    // An assertion that stops the test, because the next line reads the frame at this pixel and
    // needs it to lie inside the image.
    ASSERT_TRUE(at.x > 0 && at.x < frame.width && at.y > 0 && at.y < frame.height);
    EXPECT_TRUE(Near(frame.At(at.x, at.y), c.colour));
  }
  // Right is right: the thing at +x is drawn on the right half.
  EXPECT_GT(PixelOf({2.5f, -0.5f, 8}).x, frame.width / 2);
  EXPECT_TRUE(
      Near(frame.At(PixelOf({2.5f, -0.5f, 8}).x, PixelOf({2.5f, -0.5f, 8}).y), cases[2].colour));
}

TEST_F(SceneRender, APlaneFacesUp) {
  Thing("Ground", MeshShape::kPlane, Colour("Grass", {0.2f, 0.6f, 0.2f, 1}), {0, -1, 10},
        glm::vec3(3));
  camera->entity().transform().SetLocalEulerAngles({20, 0, 0});  // looking down a little
  const RgbaImage frame = Frame();
  EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight - 10), {0.2f, 0.6f, 0.2f, 1}))
      << "the ground below";
  EXPECT_TRUE(Near(frame.At(kWidth / 2, 5), kBackground)) << "the sky above";
  // From below, its back is culled.
  camera->entity().transform().SetLocalPosition({0, -3, 0});
  // The camera is now 2 m below the plane and pitched up, so the upper rows look at its underside.
  // Background there means the back face was not drawn.
  camera->entity().transform().SetLocalEulerAngles({-20, 0, 0});
  const RgbaImage below = Frame();
  EXPECT_TRUE(Near(below.At(kWidth / 2, 10), kBackground)) << "the plane's underside was drawn";
}

TEST_F(SceneRender, TheScopesNarrowerFieldOfViewMakesAnObjectLarger) {
  const glm::vec4 red{0.9f, 0.1f, 0.1f, 1};
  Thing("Target", MeshShape::kBox, Colour("Red", red), {0, 0, 20});
  camera->fieldOfView = 60;
  // The middle row passes through the box, which stands straight ahead, so the count is the box's
  // width in pixels.
  const int normal = WidthOf(Frame(), kHeight / 2, red);
  camera->fieldOfView = 20;  // zoomed in, as the scope does
  const int scoped = WidthOf(Frame(), kHeight / 2, red);
  // Keeps the divisor below from being zero and the box wide enough for a ratio of whole pixels to
  // mean something.
  ASSERT_GT(normal, 4);
  // Size on screen goes with 1 / tan(half the field of view), so the half angles are used: 0.577 /
  // 0.176 is about 3.27. The distance is the same in both frames and cancels out.
  const double expected = std::tan(glm::radians(30.0)) / std::tan(glm::radians(10.0));
  EXPECT_NEAR(static_cast<double>(scoped) / normal, expected, expected * 0.1)
      << normal << " px wide at 60 degrees, " << scoped << " px at 20";
}

TEST_F(SceneRender, OnlyEnabledRenderersOnTheCamerasLayersAreDrawn) {
  const glm::vec4 red{0.9f, 0.1f, 0.1f, 1};
  Entity& shown = Thing("Shown", MeshShape::kBox, Colour("Red", red), {-1.5f, 0, 5});
  Entity& off = Thing("Off", MeshShape::kBox, Colour("Red2", red), {0, 0, 5});
  Entity& hidden = Thing("OtherLayer", MeshShape::kBox, Colour("Red3", red), {1.5f, 0, 5});
  // Three separate ways to leave an object out are tried: its renderer disabled, its layer masked
  // off, and its entity inactive.
  off.GetComponent<Renderer>()->SetEnabled(false);
  hidden.SetLayer(8);
  // A layer's number is its bit in the mask, so this keeps every layer except 8.
  camera->cullingMask = ~(1u << 8);
  Entity& inactive = Thing("Inactive", MeshShape::kBox, Colour("Red4", red), {0, 1.5f, 5});
  inactive.SetActive(false);
  const RgbaImage frame = Frame();
  EXPECT_TRUE(Near(
      frame.At(PixelOf(shown.transform().position()).x, PixelOf(shown.transform().position()).y),
      red));
  for (Entity* e : {&off, &hidden, &inactive}) {
    const glm::ivec2 at = PixelOf(e->transform().position());
    EXPECT_TRUE(Near(frame.At(at.x, at.y), kBackground)) << e->name() << " was drawn";
  }
  // The pixels alone could not tell an undrawn object from one hidden by something else; the count
  // must leave the three out too.
  EXPECT_EQ(stats.objects, 1u);
}

TEST_F(SceneRender, ACameraOfHigherDepthDrawsOverTheFirstWithItsOwnLayers) {
  const glm::vec4 red{0.9f, 0.1f, 0.1f, 1}, green{0.1f, 0.8f, 0.2f, 1};
  Thing("World", MeshShape::kBox, Colour("Red", red), {0, 0, 10}, glm::vec3(3));
  Entity& weapon =
      Thing("Weapon", MeshShape::kBox, Colour("Green", green), {0, 0, 2}, glm::vec3(0.3f));
  weapon.SetLayer(9);
  // The two masks are complements, so each box is drawn by exactly one of the cameras.
  camera->cullingMask = ~(1u << 9);
  Entity& second = engine->CreateEntity("WeaponView");
  Camera* over = second.AddComponent<Camera>();
  over->depth = 1;
  over->cullingMask = 1u << 9;
  const RgbaImage frame = Frame();
  EXPECT_EQ(stats.cameras, 2u);
  EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight / 2), green)) << "the weapon view on top";
  // 35 pixels to the side is past the small box but still on the large one: half width over
  // distance to the front face is 0.15 / 1.85 = 0.08 against 1.5 / 8.5 = 0.18. Red here also shows
  // that the second camera keeps the first one's colours.
  EXPECT_TRUE(Near(frame.At(kWidth / 2 + 35, kHeight / 2), red)) << "the world behind it";
}

TEST_F(SceneRender, ProgressDissolvesTheSurfaceWithHoles) {
  const glm::vec4 red{0.9f, 0.1f, 0.1f, 1};
  Material* boss = Colour("Boss", red);
  Thing("Boss", MeshShape::kBox, boss, {0, 0, 3});
  // Counts within the central 80 by 80 pixels, 6400 in all. The box must cover that whole square,
  // or background around its edges would be counted as holes.
  auto box_pixels = [&](const RgbaImage& frame) {
    int red_pixels = 0, background = 0;
    for (int y = kHeight / 2 - 40; y < kHeight / 2 + 40; ++y)
      for (int x = kWidth / 2 - 40; x < kWidth / 2 + 40; ++x) {
        red_pixels += static_cast<bool>(Near(frame.At(x, y), red, 10));
        background += static_cast<bool>(Near(frame.At(x, y), kBackground, 10));
      }
    return std::make_pair(red_pixels, background);
  };
  // Progress runs from 1, whole, down to 0, gone. The same material is changed between frames, so
  // each frame has to pick up the new value.
  boss->SetFloat(Material::kProgress, 1);
  const auto whole = box_pixels(Frame());
  boss->SetFloat(Material::kProgress, 0.5f);
  const auto half = box_pixels(Frame());
  boss->SetFloat(Material::kProgress, 0);
  const auto gone = box_pixels(Frame());
  EXPECT_EQ(whole.second, 0) << "no hole while whole";
  EXPECT_GT(half.second, 300) << "holes at half";
  EXPECT_GT(half.first, 300) << "still partly there at half";
  EXPECT_EQ(gone.first, 0) << "nothing left once dissolved";
}

TEST_F(SceneRender, TheSunLightsTheSideFacingItAndAmbientTheRest) {
  auto* settings = engine->FindObjectOfType<RenderSettings>();
  // A white ball shows the light itself, so an ambient of 0.2 gives 0.2 * 255 = 51 wherever the
  // sun does not reach.
  settings->ambientColor = glm::vec3(0.2f);
  auto* sun = engine->FindObjectOfType<DirectionalLight>();
  sun->intensity = 1;
  sun->color = glm::vec3(1);
  // Shining along +x: from the left of the view towards the right.
  sun->transform().SetLocalEulerAngles({0, 90, 0});
  Thing("Ball", MeshShape::kSphere, Colour("White", {1, 1, 1, 1}), {0, 0, 3}, glm::vec3(1.5f));
  const RgbaImage frame = Frame();
  const glm::ivec2 c = PixelOf({0, 0, 3});
  // The samples lie left and right of the centre, on the sides turned towards and away from the
  // sun, and both must stay within the ball's outline.
  const int lit = frame.At(c.x - 65, c.y).r, dark = frame.At(c.x + 50, c.y).r;
  EXPECT_GT(lit, 200) << "the side facing the sun";
  EXPECT_NEAR(dark, 0.2 * 255, 8) << "the far side has the ambient light alone";
}

TEST_F(SceneRender, AMaterialsTextureIsPaintedOnTheSurfaceTintedByItsColour) {
  auto picture = std::make_unique<Texture>("Quarters", glm::ivec2(64, 64));
  // Top-left and bottom-right white, the others black.
  picture->SetArt(PixelArt::FromJson(
      nlohmann::json::parse(R"([{"checker": 32, "colors": [[1, 1, 1], [0, 0, 0]]}])")));
  auto* texture = static_cast<Texture*>(engine->assets().Add(std::move(picture)));
  Material* m = Colour("Painted", {1, 0.5f, 0.5f, 1});
  m->SetMainTexture(texture);
  Thing("Panel", MeshShape::kBox, m, {0, 0, 3}, glm::vec3(2, 2, 0.1f));
  const RgbaImage frame = Frame();
  // z = 2.95 is the panel's front face, 3 less half its 0.1 thickness, and 0.5 to each side is the
  // middle of a quarter. A picture flipped along one axis would put black at the top left.
  const glm::ivec2 tl = PixelOf({-0.5f, 0.5f, 2.95f}), tr = PixelOf({0.5f, 0.5f, 2.95f});
  const glm::ivec2 bl = PixelOf({-0.5f, -0.5f, 2.95f});
  EXPECT_TRUE(Near(frame.At(tl.x, tl.y), {1, 0.5f, 0.5f, 1})) << "white under the tint, top left";
  EXPECT_TRUE(Near(frame.At(tr.x, tr.y), {0, 0, 0, 1})) << "black, top right";
  EXPECT_TRUE(Near(frame.At(bl.x, bl.y), {0, 0, 0, 1})) << "black, bottom left";
  EXPECT_EQ(renderer->textures().made(), 1u);
}

TEST_F(SceneRender, FogTurnsFarObjectsTowardsTheFogColour) {
  auto* settings = engine->FindObjectOfType<RenderSettings>();
  settings->fog = true;
  settings->fogColor = glm::vec3(0.8f, 0.8f, 0.8f);
  settings->fogStart = 5;
  settings->fogEnd = 30;
  const glm::vec4 red{0.9f, 0.1f, 0.1f, 1};
  Thing("Near", MeshShape::kBox, Colour("Red", red), {-1, 0, 3});
  // The near box lies before fogStart and keeps its own colour. This one's front face is at 38,
  // past fogEnd at 30, so only the fog's colour is left.
  Thing("Far", MeshShape::kBox, Colour("Red2", red), {8, 0, 40}, glm::vec3(4));
  const RgbaImage frame = Frame();
  EXPECT_TRUE(Near(frame.At(PixelOf({-1, 0, 3}).x, PixelOf({-1, 0, 3}).y), red));
  EXPECT_TRUE(Near(frame.At(PixelOf({8, 0, 40}).x, PixelOf({8, 0, 40}).y), {0.8f, 0.8f, 0.8f, 1}));
}

TEST_F(SceneRender, AThousandObjectsCostADrawCallPerMeshAndTextureNotPerObject) {
  std::vector<Material*> palette;
  for (int i = 0; i < 10; ++i)
    palette.push_back(Colour("M" + std::to_string(i), {0.1f * i, 0.5f, 1 - 0.1f * i, 1}));
  const MeshShape shapes[] = {MeshShape::kBox, MeshShape::kSphere, MeshShape::kCylinder};
  // The objects fill a grid of 40 by 25 cells, one each: i = 999 lands at x = 39 - 20 = 19, y = 24
  // - 12 = 12. i / 1000 is 0 throughout, so all stand at z = 30, and at scale 0.6 they do not
  // touch.
  for (int i = 0; i < 1000; ++i)
    Thing("T" + std::to_string(i), shapes[i % 3], palette[static_cast<std::size_t>(i % 10)],
          {static_cast<float>(i % 40) - 20, static_cast<float>(i / 40 % 25) - 12,
           30 + static_cast<float>(i / 1000)},
          glm::vec3(0.6f));
  Frame();
  EXPECT_EQ(stats.objects, 1000u);
  // Three shapes and ten colours make 30 pairs, so grouping by material would cost 30 calls. No
  // texture is set, which leaves the mesh as the one thing that splits the groups.
  EXPECT_EQ(stats.drawCalls, 3u) << "one per shape: colours travel with the instances";
}

}  // namespace
}  // namespace sl::desktop_test

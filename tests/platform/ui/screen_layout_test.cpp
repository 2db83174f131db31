// UI rectangles on screens of given sizes: anchors take shares of the
// parent's rectangle, offsets are layout units that grow with the screen's
// height, and an object without a UiRect covers its parent's rectangle.

#include "platform/ui/screen_layout.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_rect.h"

namespace sl::ui_test {
namespace {

UiRect& Rect(Entity& e, glm::vec2 anchor_min, glm::vec2 anchor_max, glm::vec2 offset_min,
             glm::vec2 offset_max) {
  auto* r = e.AddComponent<UiRect>();
  r->anchorMin = anchor_min;
  r->anchorMax = anchor_max;
  r->offsetMin = offset_min;
  r->offsetMax = offset_max;
  return *r;
}

class ScreenLayoutTest : public ::testing::Test {
 protected:
  ScreenLayoutTest() {
    // Hud             (no rect: the screen)
    //   Corner        200 x 120 units, 40 in from the bottom-right corner
    //   Panel         the left half, 20 units in on every side
    //     Inner       (no rect: the panel's)
    //       Bar       the panel's top quarter
    //   Point         a rectangle of no size at the centre
    Entity& hud = engine.CreateEntity("Hud");
    Rect(engine.CreateEntity("Corner", &hud), {1, 0}, {1, 0}, {-240, 40}, {-40, 160});
    Entity& panel = engine.CreateEntity("Panel", &hud);
    Rect(panel, {0, 0}, {0.5f, 1}, {20, 20}, {-20, -20});
    Entity& inner = engine.CreateEntity("Inner", &panel);
    Rect(engine.CreateEntity("Bar", &inner), {0, 0.75f}, {1, 1}, {0, 0}, {0, 0});
    Rect(engine.CreateEntity("Point", &hud), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  }
  std::string RectText(const ScreenLayout& layout, const char* path) {
    return layout.RectOf(*engine.FindPath(path)).ToText();
  }
  Engine engine;
};

TEST_F(ScreenLayoutTest, RectanglesFollowAnchorsAndOffsetsOnScreensOfEachSize) {
  struct Case {
    int width, height;
    const char* path;
    const char* rect;
  };
  const Case cases[] = {
      {1920, 1080, "Hud", "(0, 0)-(1920, 1080)"},
      {1920, 1080, "Hud/Corner", "(1680, 40)-(1880, 160)"},
      {1920, 1080, "Hud/Panel", "(20, 20)-(940, 1060)"},
      {1920, 1080, "Hud/Panel/Inner", "(20, 20)-(940, 1060)"},
      {1920, 1080, "Hud/Panel/Inner/Bar", "(20, 800)-(940, 1060)"},
      {1920, 1080, "Hud/Point", "(960, 540)-(960, 540)"},
      // Twice the height: offsets double, anchors follow the width.
      {2400, 2160, "Hud/Corner", "(1920, 80)-(2320, 320)"},
      {2400, 2160, "Hud/Panel", "(40, 40)-(1160, 2120)"},
      // Two thirds of the height on a narrower screen.
      {1280, 720, "Hud/Corner", "(1120, 26.6667)-(1253.33, 106.667)"},
      {1280, 720, "Hud/Panel/Inner/Bar", "(13.3333, 533.333)-(626.667, 706.667)"},
  };
  for (const Case& c : cases) {
    const ScreenLayout layout(c.width, c.height);
    EXPECT_EQ(RectText(layout, c.path), c.rect) << c.path << " on " << c.width << " x " << c.height;
  }
}

TEST_F(ScreenLayoutTest, TheEngineLayoutIsOnItsInputScreenAndHiddenObjectsHaveRectanglesToo) {
  InputSystem::Of(engine).SetScreenSize(800, 540);
  const ScreenLayout layout = ScreenLayout::Of(engine);
  EXPECT_FLOAT_EQ(layout.unit(), 0.5f);
  engine.FindPath("Hud")->SetActive(false);
  EXPECT_EQ(RectText(layout, "Hud/Corner"), "(680, 20)-(780, 80)");
}

TEST(ScreenRectTest, ContainsIsHalfOpenAndAnEmptyRectangleHoldsNoPoint) {
  const ScreenRect left{{0, 0}, {100, 50}}, right{{100, 0}, {200, 50}};
  EXPECT_TRUE(left.Contains({0, 0}));
  EXPECT_TRUE(left.Contains({99.9f, 49.9f}));
  EXPECT_FALSE(left.Contains({100, 10})) << "the shared edge belongs to the right one";
  EXPECT_TRUE(right.Contains({100, 10}));
  EXPECT_FALSE(left.Contains({50, 50}));
  EXPECT_EQ(left.centre(), glm::vec2(50, 25));
  const ScreenRect point{{10, 10}, {10, 10}}, flipped{{10, 10}, {5, 20}};
  EXPECT_TRUE(point.empty());
  EXPECT_TRUE(flipped.empty());
  EXPECT_FALSE(point.Contains({10, 10}));
  EXPECT_FALSE(left.empty());
}

}  // namespace
}  // namespace sl::ui_test

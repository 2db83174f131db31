// The widgets of the game's feedback: UiDrift's numbers that never print over
// one another, the frame-rate meter and its label, and UiArc's piece of ring.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/ui/canvas_builder.h"
#include "platform/ui/frame_rate_label.h"
#include "platform/ui/frame_rate_meter.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_arc.h"
#include "platform/ui/ui_drift.h"
#include "platform/ui/ui_rect.h"

namespace sl {
namespace {

constexpr double kDt = 1.0 / 60;

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Popups as the game's are: a tenth of the screen wide, under one canvas.
class DriftTest : public ::testing::Test {
 protected:
  Entity& Popup() {
    Entity& e = engine.CreateEntity("Popup", canvas);
    e.SetActive(false);
    auto* rect = e.AddComponent<UiRect>();
    rect->anchorMin = {0.45f, 0.58f};
    rect->anchorMax = {0.55f, 0.66f};
    e.AddComponent<Text>()->text = "123";
    e.AddComponent<UiDrift>();
    e.SetActive(true);
    return e;
  }
  // The popups showing.
  std::vector<Entity*> Popups() const {
    std::vector<Entity*> out;
    for (std::size_t i = 0; i < canvas->childCount(); ++i)
      if (canvas->child(i)->activeInHierarchy()) out.push_back(canvas->child(i));
    return out;
  }
  // The first two popups whose rectangles overlap on a screen of that size.
  std::string OverlapOn(int width, int height) const {
    const ScreenLayout layout(width, height);
    const std::vector<Entity*> all = Popups();
    for (std::size_t i = 0; i < all.size(); ++i)
      for (std::size_t j = i + 1; j < all.size(); ++j)
        if (Overlap(layout.RectOf(*all[i]), layout.RectOf(*all[j])))
          return std::to_string(i) + " and " + std::to_string(j) + " at " + std::to_string(width) +
                 "x" + std::to_string(height);
    return "";
  }

  Engine engine;
  Entity* canvas = &engine.CreateEntity("Canvas");
};

// A shotgun's pellets in one frame, then a burst at ten rounds a second:
// no two popups on screen cover one another, on any screen's shape.
TEST_F(DriftTest, ABurstOfHitsLeavesNoTwoPopupsOverlapping) {
  for (int pellet = 0; pellet < 8; ++pellet) Popup();
  for (const auto& [w, h] : {std::pair{1280, 720}, {2400, 1080}, {2048, 1536}, {1080, 2400}})
    EXPECT_EQ(OverlapOn(w, h), "");
  for (int shot = 0; shot < 6; ++shot) {
    for (int f = 0; f < 6; ++f) engine.Step(kDt);
    Popup();
    EXPECT_EQ(OverlapOn(1920, 1080), "") << "shot " << shot;
  }
  EXPECT_EQ(OverlapOn(2400, 1080), "");
  EXPECT_EQ(canvas->child(0)->GetComponent<UiRect>()->anchorMin.x, 0.45f)
      << "the first keeps the place it was put in";
}

TEST_F(DriftTest, ItRisesAndTheNextTakesTheColumnsBesideThenARowUp) {
  Entity& first = Popup();
  const UiRect& rect = *first.GetComponent<UiRect>();
  const float drift = first.GetComponent<UiDrift>()->riseSpeed;
  for (int f = 0; f < 30; ++f) engine.Step(kDt);
  EXPECT_NEAR(rect.anchorMin.y, 0.58f + drift * 0.5f, 1e-5f);
  EXPECT_NEAR(rect.anchorMax.y - rect.anchorMin.y, 0.08f, 1e-5f) << "it keeps its size";
  EXPECT_EQ(first.GetComponent<UiDrift>()->Columns(), (std::vector<int>{0, 1, -1, 2, -2, 3, -3}));
  std::vector<glm::vec2> places;
  for (int i = 0; i < 8; ++i) places.push_back(Popup().GetComponent<UiRect>()->anchorMin);
  // A step is the width and a tenth more; a row up clears what is in the way by
  // a tenth of the height, lowest first: over the fresh ones before the risen first.
  const glm::vec2 expected[] = {{0.56f, 0.58f}, {0.34f, 0.58f}, {0.67f, 0.58f},  {0.23f, 0.58f},
                                {0.78f, 0.58f}, {0.12f, 0.58f}, {0.56f, 0.668f}, {0.34f, 0.668f}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(places[i].x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(places[i].y, expected[i].y, 1e-5f) << i;
  }
}

TEST_F(DriftTest, APopupRisenOutOfTheWayLeavesItsPlaceToTheNext) {
  Popup();
  for (int f = 0; f < 180; ++f) engine.Step(kDt);  // 3 s: risen past its height and gap
  EXPECT_FLOAT_EQ(Popup().GetComponent<UiRect>()->anchorMin.x, 0.45f);
}

// With every column full, a popup stacks over the lowest: never over another.
// Popups of another parent, or switched off, are not in the way.
TEST_F(DriftTest, OnlyShowingSiblingsAreInTheWayAndAFloodStillStacksApart) {
  Entity& other = engine.CreateEntity("OtherCanvas");
  Entity& elsewhere = engine.CreateEntity("Popup", &other);
  elsewhere.AddComponent<UiRect>()->anchorMin = {0.45f, 0.58f};
  elsewhere.GetComponent<UiRect>()->anchorMax = {0.55f, 0.66f};
  elsewhere.AddComponent<UiDrift>();
  Entity& hidden = Popup();
  hidden.SetActive(false);
  Entity& shown = Popup();
  EXPECT_FLOAT_EQ(shown.GetComponent<UiRect>()->anchorMin.x, 0.45f);
  EXPECT_FLOAT_EQ(shown.GetComponent<UiRect>()->anchorMin.y, 0.58f);
  for (int i = 0; i < 20; ++i) Popup();  // seven columns of two rows, and more
  EXPECT_EQ(OverlapOn(1920, 1080), "");
  EXPECT_EQ(OverlapOn(2048, 1536), "");
}

TEST(FrameRateMeterTest, HeadlessItCountsTheEnginesFramesInFrameTime) {
  for (double fps : {60.0, 30.0, 24.0}) {
    Engine engine;
    FrameRateMeter& meter = FrameRateMeter::Of(engine);
    EXPECT_EQ(meter.rate(), 0);
    EXPECT_EQ(meter.Readout(), "0 FPS");
    for (int i = 0; i < 3; ++i) engine.Step(1 / fps);
    EXPECT_NEAR(meter.rate(), fps, 1e-6) << "a partial second: the frames over their span";
    for (int i = 0; i < 200; ++i) engine.Step(1 / fps);
    EXPECT_NEAR(meter.rate(), fps, 1e-6);
    EXPECT_EQ(meter.Readout(), std::to_string(static_cast<int>(fps)) + " FPS");
    engine.time().timeScale = 0;  // paused: the frames go on being shown
    for (int i = 0; i < 10; ++i) engine.Step(1 / fps);
    EXPECT_NEAR(meter.rate(), fps, 1e-6);
  }
}

TEST(FrameRateMeterTest, OnceAWindowNotesShownFramesItCountsThoseOnly) {
  Engine engine;
  FrameRateMeter& meter = FrameRateMeter::Of(engine);
  for (int i = 0; i < 100; ++i) engine.Step(1.0 / 60);
  // The window draws 20 frames a second while the game runs at 60.
  double wall = 100;
  for (int i = 0; i < 30; ++i) {
    for (int f = 0; f < 3; ++f) engine.Step(1.0 / 60);
    meter.NoteShown(wall);
    wall += 0.05;
  }
  EXPECT_TRUE(meter.countsShownFrames());
  EXPECT_NEAR(meter.rate(), 20, 1e-6);
  EXPECT_EQ(meter.Readout(), "20 FPS");
  // A stall: one frame after half a second, then the steady rate again.
  meter.NoteShown(wall + 0.45);
  EXPECT_LT(meter.rate(), 20);
}

// The label draws the meter's readout where a Text would, and nothing while
// disabled; the readout is never in a field (it would reach the state hash).
TEST(FrameRateLabelTest, DrawsTheReadoutInItsRectangle) {
  Engine engine;
  UiRectLayout layout;
  CanvasBuilder builder(layout);
  Entity& e = engine.CreateEntity("FrameRate");
  auto* rect = e.AddComponent<UiRect>();
  rect->anchorMin = rect->anchorMax = {1, 1};
  rect->offsetMin = {-196, -214};
  rect->offsetMax = {-20, -152};
  auto* label = e.AddComponent<FrameRateLabel>();
  for (int i = 0; i < 61; ++i) engine.Step(1.0 / 60);
  CanvasDrawList list = builder.Build(engine, {1920, 1080});
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].kind, CanvasItem::Kind::kText);
  EXPECT_EQ(list.items[0].PlainText(), "60 FPS");
  EXPECT_EQ(list.items[0].rect, (ScreenRect{{1724, 866}, {1900, 928}}));
  EXPECT_EQ(list.items[0].owner, &e);
  label->SetEnabled(false);
  EXPECT_TRUE(builder.Build(engine, {1920, 1080}).items.empty());
}

// An arc is a chain of squares on the ellipse through `radius` of the
// rectangle's half sides, centred on its angle (0 up, clockwise), thickest
// at its middle; nothing when transparent or disabled.
TEST(UiArcTest, IsDrawnAsAChainOfSquaresAboutItsAngle) {
  Engine engine;
  UiRectLayout layout;
  CanvasBuilder builder(layout);
  Entity& e = engine.CreateEntity("Arcs");
  auto* arc = e.AddComponent<UiArc>();
  arc->radius = 0.5f;
  arc->span = 30;
  arc->thickness = 20;
  arc->color = {1, 0, 0, 0.8f};
  const glm::vec2 screen(2000, 1000);  // a unit is 1000 / 1080 of a pixel
  for (const auto& [angle, at] : {std::pair{0.0f, glm::vec2(1000, 750)},
                                  {90.0f, {1500, 500}},
                                  {180.0f, {1000, 250}},
                                  {270.0f, {500, 500}}}) {
    arc->angle = angle;
    const CanvasDrawList list = builder.Build(engine, screen);
    ASSERT_GE(list.items.size(), 8u);
    glm::vec2 middle(0), widest(0);
    for (const CanvasItem& item : list.items) {
      EXPECT_EQ(item.kind, CanvasItem::Kind::kQuad);
      EXPECT_EQ(item.color, arc->color);
      middle += item.rect.centre();
      widest = glm::max(widest, item.rect.size());
      // Every square's centre lies on the ellipse.
      const glm::vec2 p = (item.rect.centre() - glm::vec2(1000, 500)) / glm::vec2(500, 250);
      EXPECT_NEAR(glm::length(p), 1, 1e-3f);
    }
    middle /= static_cast<float>(list.items.size());
    EXPECT_LT(glm::distance(middle, at), 40) << "angle " << angle;
    EXPECT_NEAR(widest.x, 20 * 1000 / 1080.0f, 0.5f);
  }
  arc->color.a = 0;
  EXPECT_TRUE(builder.Build(engine, screen).items.empty());
  arc->color.a = 1;
  arc->SetEnabled(false);
  EXPECT_TRUE(builder.Build(engine, screen).items.empty());
}

}  // namespace
}  // namespace sl

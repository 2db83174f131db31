// The canvas's side that needs no window: rich-text runs, anchored layout,
// and the draw list a scene's user interface becomes.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/rich_text_markup.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_3d.h"
#include "platform/ui/toggle.h"
#include "platform/ui/world_canvas.h"

namespace sl {
namespace {

// Builds one expected run for the markup table. A colour or size left out stays an empty optional,
// so a row also checks that the parser set none, which differs from setting a default such as
// white.
TextRun Piece(std::string text, std::optional<glm::vec4> color = {}, bool bold = false,
              std::optional<float> size = {}) {
  TextRun r;
  r.text = std::move(text);
  r.color = color;
  r.bold = bold;
  r.size = size;
  return r;
}

// Runs are compared whole, so text, colour, boldness and size must agree, and so must the places
// where the text is split.
TEST(RichTextMarkup, SplitsTextIntoStyledRuns) {
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  const glm::vec4 red(1, 0, 0, 1);
  // Closing a tag restores the style outside it: in the third row "b" is bold and still red, and
  // "c" is plain again. An alpha byte of 80 hex is 128, hence 128 / 255. Unknown tags and bad
  // colours stay in the text without splitting it, while a stray closing tag is dropped. Empty
  // input gives no runs, not one empty run.
  const Case cases[] = {
      {"plain", {Piece("plain")}},
      {"<color=#ff0000>12</color>/30", {Piece("12", red), Piece("/30")}},
      {"<color=red>a<b>b</b></color>c", {Piece("a", red), Piece("b", red, true), Piece("c")}},
      {"<size=48>big</size>", {Piece("big", {}, false, 48.0f)}},
      {"<color=#00ff0080>x</color>", {Piece("x", glm::vec4(0, 1, 0, 128 / 255.0f))}},
      {"a < b and <unknown> stay", {Piece("a < b and <unknown> stay")}},
      {"<color=#zzzzzz>x", {Piece("<color=#zzzzzz>x")}},
      {"</b>stray close", {Piece("stray close")}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text), c.runs) << c.text;
}

// Tests place boxes in `layout` after `builder` has been constructed from it, and Build must see
// them. The layout is declared first because members are initialised in order and the builder
// needs it. Boxes are matched to entities by their name path, such as "HUD/Fire".
class CanvasTest : public ::testing::Test {
 protected:
  static constexpr glm::vec2 kScreen{960, 540};  // half the reference: scale 0.5
  Entity& Ui(const std::string& name, Entity* parent = nullptr) {
    return engine.CreateEntity(name, parent);
  }
  CanvasDrawList Build() { return builder.Build(engine, kScreen); }
  Engine engine;
  AnchorLayout layout;
  CanvasBuilder builder{layout};
};

TEST_F(CanvasTest, AnchorsFollowTheScreenAndOffsetsScaleWithItsHeight) {
  Entity& hud = Ui("HUD");
  Entity& fire = Ui("Fire", &hud);
  Entity& label = Ui("Label", &fire);
  layout.PlaceBox("HUD/Fire", {1, 0}, {200, 100}, {-150, 100});
  EXPECT_EQ(layout.RectOf(hud, kScreen), (ScreenRect{{0, 0}, kScreen}))
      << "an unplaced root fills the screen";
  // The anchor {1, 0} is the bottom right corner, with y growing upwards. At scale 0.5 the offset
  // moves the centre to (960 - 75, 50) and the size becomes 100 x 50, so x runs from 835 to 935
  // and y from 25 to 75.
  const ScreenRect r = layout.RectOf(fire, kScreen);
  EXPECT_EQ(r, (ScreenRect{{960 - 125, 25}, {960 - 25, 75}}));
  EXPECT_EQ(layout.RectOf(label, kScreen), r) << "an unplaced child fills its parent";
  // The height is unchanged, so the scale stays 0.5 and the gap to the right edge stays 25 pixels.
  const ScreenRect wide = layout.RectOf(fire, {2160, 540});
  EXPECT_EQ(wide.max.x, 2160 - 25) << "still at the right edge of a wider screen";
  // The fields are the lower anchor, the upper anchor and an offset for each corner. With the
  // anchors at both ends of the bottom edge the width follows the screen: 0 + 5 to 960 - 5, and 40
  // units of height become 20 pixels.
  Anchoring stretch{{0, 0}, {1, 0}, {10, 0}, {-10, 40}};
  layout.Place("HUD", stretch);
  EXPECT_EQ(layout.RectOf(hud, kScreen), (ScreenRect{{5, 0}, {955, 20}}));
}

TEST_F(CanvasTest, PicturesTextsAndControlsBecomeItemsInSceneOrder) {
  Entity& bar = Ui("Bar");
  auto* image = bar.AddComponent<Image>();
  image->color = {0, 1, 0, 1};
  image->SetFillAmount(0.5f);
  layout.PlaceBox("Bar", {0.5f, 0.5f}, {400, 100});
  Ui("Button").AddComponent<Button>();
  layout.PlaceBox("Button", {0, 0}, {200, 200}, {100, 100});
  Entity& title = Ui("Title");
  title.AddComponent<RichText>()->text = "<b>任务</b>完成";
  layout.PlaceBox("Title", {0.5f, 1}, {800, 100}, {0, -50});
  // Two separate ways to be left out of the list: an inactive entity and a disabled component on
  // an active one.
  Entity& hidden = Ui("Hidden");
  hidden.AddComponent<Text>()->text = "never";
  hidden.SetActive(false);
  Entity& off = Ui("Off");
  off.AddComponent<Image>()->SetEnabled(false);

  const CanvasDrawList list = Build();
  // The button accounts for five items, its panel and four more for the frame.
  ASSERT_EQ(list.items.size(), 1u + 5u + 1u) << "bar, button panel and its frame, title";
  const CanvasItem& quad = list.items[0];
  EXPECT_EQ(quad.kind, CanvasItem::Kind::kQuad);
  // The full bar is 200 x 50 pixels about (480, 270), so x runs from 380 to 580; a fill of 0.5
  // keeps the left half, up to 480.
  EXPECT_EQ(quad.rect, (ScreenRect{{380, 245}, {480, 295}})) << "cut to half its width";
  // The texture is cut along with the rectangle, so a half-filled picture shows its left half
  // instead of being squeezed.
  EXPECT_EQ(quad.uv, glm::vec4(0, 0, 0.5f, 1));
  EXPECT_EQ(quad.color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(list.items[1].color, CanvasBuilder::kPanel) << "a button without a picture is a panel";
  // The title was created last of the visible entities, so scene order puts it at the end.
  const CanvasItem& text = list.items.back();
  EXPECT_EQ(text.kind, CanvasItem::Kind::kText);
  EXPECT_EQ(text.PlainText(), "任务完成");
  ASSERT_EQ(text.runs.size(), 2u);
  EXPECT_TRUE(text.runs[0].bold);
  // The box is 100 units high, which is 50 pixels here, giving a text size of 27.5.
  EXPECT_FLOAT_EQ(text.textSize, 50 * 0.55f) << "0.55 of its rectangle's height";
}

TEST_F(CanvasTest, ControlsShowPressedAndNotInteractable) {
  Entity& e = Ui("Fire");
  auto* image = e.AddComponent<Image>();
  auto* button = e.AddComponent<Button>();
  EXPECT_EQ(Build().items[0].color, glm::vec4(1));
  button->PointerDown();
  EXPECT_LT(Build().items[0].color.r, 1) << "darker while pressed";
  // Released first, so that the fading below is checked apart from the pressed look.
  button->PointerUp();
  button->interactable = false;
  EXPECT_LT(Build().items[0].color.a, 1) << "faded while not interactable";
  (void)image;
  Entity& t = Ui("Toggle");
  t.AddComponent<Toggle>()->SetIsOnWithoutNotify(false);
  // Comparing counts before and after isolates the mark from the button's items and from whatever
  // else the toggle draws.
  const std::size_t without_mark = Build().items.size();
  t.GetComponent<Toggle>()->SetIsOnWithoutNotify(true);
  EXPECT_EQ(Build().items.size(), without_mark + 1) << "the mark of a toggle that is on";
}

TEST_F(CanvasTest, FloatingTextIsPlacedByTheProjectorAndSkippedOutOfView) {
  Entity& e = Ui("Damage");
  e.transform().SetLocalPosition({1, 2, 3});
  e.AddComponent<Text3D>()->text = "25";
  EXPECT_TRUE(Build().items.empty()) << "no projector, no floating text";
  // A projector maps a world position to screen x, y and a depth, or to nothing when the point is
  // out of view. Here (1, 2, 3) lands on (100, 200), which becomes the centre of the text's
  // rectangle.
  builder.SetProjector([](glm::vec3 p) -> std::optional<glm::vec3> {
    if (p.z < 0) return std::nullopt;
    return glm::vec3(p.x * 100, p.y * 100, p.z);
  });
  const CanvasDrawList list = Build();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].rect.centre(), glm::vec2(100, 200));
  e.transform().SetLocalPosition({1, 2, -3});
  EXPECT_TRUE(Build().items.empty());
}

// An enemy's health bar: drawn over its world position at the size its
// metres make on the screen, before (so under) the screen's own HUD, which
// comes earlier in the scene; out of view, or with no camera, not at all.
TEST_F(CanvasTest, AWorldCanvasIsDrawnOverItsPositionAtItsSizeBeforeTheScreensInterface) {
  // Created before the enemy, so plain scene order would put it first; the bar coming first below
  // therefore proves the rule for world canvases.
  Entity& hud = Ui("HUD");
  hud.AddComponent<Image>()->color = {1, 1, 1, 1};
  layout.PlaceBox("HUD", {0.5f, 0.5f}, {100, 100});
  Entity& enemy = Ui("Enemy");
  enemy.transform().SetLocalPosition({4, 2, 10});
  Entity& canvas = Ui("HealthCanvas", &enemy);
  canvas.transform().SetLocalPosition({0, 0.5f, 0});
  canvas.AddComponent<WorldCanvas>()->size = {1, 0.2f};
  Entity& bar = Ui("Bar", &canvas);
  auto* fill = bar.AddComponent<Image>();
  fill->color = {1, 0, 0, 1};
  fill->SetFillAmount(0.25f);
  // If this placement were used, the bar would shrink to a few pixels; instead it fills its
  // canvas.
  layout.PlaceBox("Enemy/HealthCanvas/Bar", {0, 0}, {5, 5});  // ignored under a world canvas

  EXPECT_EQ(Build().items.size(), 1u) << "no projector: only the HUD";
  // 50 pixels a metre at distance 10, centred on the screen's middle.
  builder.SetProjector([](glm::vec3 p) -> std::optional<glm::vec3> {
    // Also keeps the divisions below from dividing by zero.
    if (p.z <= 0) return std::nullopt;
    return glm::vec3(480 + p.x * 500 / p.z, 270 + p.y * 500 / p.z, p.z);
  });
  CanvasDrawList list = Build();
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].color, glm::vec4(1, 0, 0, 1)) << "the world's first";
  // The canvas is at (4, 2.5, 10), so its centre is 480 + 4 * 50 = 680 and 270 + 2.5 * 50 = 395.
  // Its 1 x 0.2 metres make 50 x 10 pixels.
  const ScreenRect whole{{680 - 25, 395 - 5}, {680 + 25, 395 + 5}};
  EXPECT_NEAR(list.items[0].rect.min.x, whole.min.x, 1e-3);
  EXPECT_NEAR(list.items[0].rect.max.x, whole.min.x + 50 * 0.25f, 1e-3) << "cut to its fill";
  EXPECT_NEAR(list.items[0].rect.min.y, whole.min.y, 1e-3);
  EXPECT_NEAR(list.items[0].rect.max.y, whole.max.y, 1e-3);
  EXPECT_EQ(list.items[1].color, glm::vec4(1, 1, 1, 1));

  enemy.transform().SetLocalPosition({4, 2, 20});
  list = Build();
  ASSERT_EQ(list.items.size(), 2u);
  // At distance 20 a metre is 25 pixels, so 0.2 metres are 5.
  EXPECT_NEAR(list.items[0].rect.size().y, 5, 1e-3) << "half as big twice as far";
  enemy.transform().SetLocalPosition({4, 2, -10});
  EXPECT_EQ(Build().items.size(), 1u) << "behind the camera";
  enemy.transform().SetLocalPosition({4, 2, 10});
  canvas.GetComponent<WorldCanvas>()->SetEnabled(false);
  EXPECT_EQ(Build().items.size(), 1u) << "a switched-off world canvas draws nothing of its own";
}

// Slider and Toggle derive from Control and reach the painter; Image does not, so "C" is missing
// from the names.
TEST_F(CanvasTest, APainterDrawsTheComponentsOfItsClassAndDerivedOnes) {
  std::vector<std::string> painted;
  builder.AddPainter(Control::StaticClass(), [&](Component& c, CanvasBuilder::Frame& f) {
    painted.push_back(c.entity().name());
    f.list.Quad(f.rect, glm::vec4(1, 0, 1, 1));
  });
  Ui("A").AddComponent<Slider>();
  Ui("B").AddComponent<Toggle>();
  Ui("C").AddComponent<Image>();
  Build();
  EXPECT_EQ(painted, (std::vector<std::string>{"A", "B"}));
}

// Track, fill up to the value, handle at the value: along the long side.
TEST_F(CanvasTest, ASliderRunsAlongItsRectanglesLongSide) {
  struct Case {
    glm::vec2 size;  // reference pixels
    float value;     // of 0..100
    ScreenRect fill;
    ScreenRect handle;
  };
  const Case cases[] = {
      // 200 x 40 at the origin, a quarter: scale 0.5 makes it 100 x 20.
      {{200, 40}, 25, {{0, 7}, {25, 13}}, {{19, 0}, {31, 20}}},
      // 40 x 200, three quarters, from the bottom up.
      {{40, 200}, 75, {{7, 0}, {13, 75}}, {{0, 69}, {20, 81}}},
  };
  for (const Case& c : cases) {
    // A fresh engine and layout for each case leave one slider in the scene, so items 0, 1 and 2
    // are its track, fill and handle.
    Engine fresh;
    AnchorLayout placed;
    // Both anchors and the lower offset are zero, so the rectangle starts at the screen's bottom
    // left corner.
    placed.Place("S", {{0, 0}, {0, 0}, {0, 0}, c.size});
    auto* slider = fresh.CreateEntity("S").AddComponent<Slider>();
    slider->SetMaxValue(100);
    slider->SetValue(c.value);
    const CanvasDrawList list = CanvasBuilder(placed).Build(fresh, kScreen);
    ASSERT_EQ(list.items.size(), 3u);
    // At 25 of 100 the fill covers 25 of 100 pixels, and the 12 pixel handle is centred on that
    // end, from 19 to 31. In the upright case the same sums run along y: 75, and 69 to 81.
    EXPECT_EQ(list.items[1].rect, c.fill) << list.items[1].rect.ToText();
    EXPECT_EQ(list.items[2].rect, c.handle) << list.items[2].rect.ToText();
  }
}

}  // namespace
}  // namespace sl

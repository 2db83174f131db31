// The UI canvas drawn over the scene in a real window: pictures, fill
// amounts, Chinese text through the font, cached text, controls, floating
// numbers, the weapon scroller, and anchors that follow the window's shape.

#include <SDL.h>

#include "desktop/desktop_fixture.h"
#include "platform/fps/pain_overlay.h"
#include "platform/fps/weapon_scroller_painter.h"
#include "platform/fps/weapon_switcher.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_3d.h"
#include "platform/ui/toggle.h"

namespace sl::desktop_test {
namespace {

// Positions in these tests are window pixels, while boxes are given in reference pixels. On the
// 640 x 360 window three reference pixels make one window pixel, so a 1200 x 240 box covers 400 x
// 80.
class CanvasRender : public DesktopFixture {
 protected:
  // A UI object placed as a centred box of `size` reference pixels at `anchor`.
  Entity& Placed(const std::string& name, glm::vec2 anchor, glm::vec2 size) {
    Entity& e = engine->CreateEntity(name);
    layout.PlaceBox(e.Path(), anchor, size);
    return e;
  }
};

// Pixels of the frame's rectangle (x, y from the top-left, w, h) that pass `test`.
template <class F>
int Count(const RgbaImage& frame, glm::ivec4 r, F test) {
  int n = 0;
  // In a glm vector the third and fourth parts are z and w, so r.z is the width and r.w the
  // height. Nothing is clipped here; the caller keeps the rectangle inside the frame.
  for (int y = r.y; y < r.y + r.w; ++y)
    for (int x = r.x; x < r.x + r.z; ++x) n += test(frame.At(x, y)) ? 1 : 0;
  return n;
}

// Near-white in all three channels, so tinted pixels and dim glyph edges do not count. Alpha is
// ignored.
bool Bright(glm::u8vec4 p) {
  return p.r > 200 && p.g > 200 && p.b > 200;
}

TEST_F(CanvasRender, AnImageShowsItsSpritesArtTintedAndCutToItsFillAmount) {
  auto sprite = std::make_unique<Sprite>("Bar", glm::ivec2(64, 16));
  // The art is plain white, so the colour seen in the frame comes from the image's tint.
  sprite->SetArt(PixelArt::FromJson(nlohmann::json::parse(R"([{"fill": [1, 1, 1]}])")));
  Sprite* bar = static_cast<Sprite*>(engine->assets().Add(std::move(sprite)));
  // 1920 x 1080 reference pixels on a 640 x 360 window: a third.
  Entity& e = Placed("Health", {0.5f, 0.5f}, {1200, 300});
  auto* image = e.AddComponent<Image>();
  image->sprite = bar;
  image->color = {0.1f, 0.9f, 0.2f, 1};
  // A quarter of the 400 pixel box is 100 pixels, so the fill ends at x 220; the probes at 215 and
  // 230 lie on either side of that edge.
  image->SetFillAmount(0.25f);
  const RgbaImage frame = Frame();
  // The box spans x 120..520, y 130..230 of the window.
  const glm::vec4 green{0.1f, 0.9f, 0.2f, 1};
  EXPECT_TRUE(Near(frame.At(125, 180), green)) << "the filled quarter";
  EXPECT_TRUE(Near(frame.At(215, 180), green)) << "the filled quarter";
  EXPECT_TRUE(Near(frame.At(230, 180), kBackground)) << "past the fill";
  EXPECT_TRUE(Near(frame.At(500, 180), kBackground)) << "past the fill";
  EXPECT_TRUE(Near(frame.At(125, 120), kBackground)) << "above the box";
}

TEST_F(CanvasRender, AChineseLabelRendersGlyphsFromTheFont) {
  Entity& e = Placed("Title", {0.5f, 0.5f}, {1200, 240});
  e.AddComponent<Text>()->text = "任务完成";
  const RgbaImage frame = Frame();
  const glm::ivec4 box{120, 140, 400, 80};
  const int lit = Count(frame, box, Bright);
  EXPECT_GT(lit, 400) << "the glyphs are drawn";
  EXPECT_LT(lit, 400 * 80 / 2) << "and are glyphs, not a filled box";
  // Four glyphs: four runs of lit columns along the text's middle band.
  int runs = 0;
  bool in_run = false;
  // A column is lit when any of its pixels is bright, and a run begins where a lit column follows
  // an unlit one. Gaps inside a glyph can split it into several runs, so the check asks for at
  // least four.
  for (int x = box.x; x < box.x + box.z; ++x) {
    bool any = false;
    for (int y = box.y; y < box.y + box.w && !any; ++y) any = Bright(frame.At(x, y));
    if (any && !in_run) ++runs;
    in_run = any;
  }
  EXPECT_GE(runs, 4) << "separate glyphs";
  EXPECT_EQ(text->made(), 1u);
}

TEST_F(CanvasRender, RichTextDrawsEachRunInItsColour) {
  Entity& e = Placed("Cash", {0.5f, 0.5f}, {1200, 240});
  // The red run has green and blue at 32, so it passes the red test and fails Bright; the white
  // run does the opposite. Neither count can be met by the other run.
  e.AddComponent<RichText>()->text = "<color=#ff2020>红</color><b>白</b>";
  const RgbaImage frame = Frame();
  const glm::ivec4 box{120, 140, 400, 80};
  const int red =
      Count(frame, box, [](glm::u8vec4 p) { return p.r > 200 && p.g < 80 && p.b < 80; });
  EXPECT_GT(red, 100);
  EXPECT_GT(Count(frame, box, Bright), 100);
  EXPECT_EQ(text->made(), 2u) << "one piece per run";
}

TEST_F(CanvasRender, ALabelWhoseTextDidNotChangeMakesNoNewTexture) {
  Entity& e = Placed("Ammo", {0.5f, 0.5f}, {600, 120});
  auto* label = e.AddComponent<Text>();
  label->text = "30/4";
  Frame();
  const std::size_t first = text->made();
  EXPECT_EQ(first, 1u);
  // Further frames with the same text must leave the count of made textures where it was.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(text->made(), first) << "unchanged text reuses its texture";
  label->text = "29/4";
  Frame();
  EXPECT_EQ(text->made(), first + 1) << "new text, one new texture";
}

// The toggle is centred at x 160. The slider is about 267 pixels wide around x 416, so at half its
// fill ends near 416, between the two areas counted below.
TEST_F(CanvasRender, ControlsDrawTheirState) {
  Entity& toggle_object = Placed("Sound", {0.25f, 0.5f}, {200, 200});
  auto* toggle = toggle_object.AddComponent<Toggle>();
  Entity& slider_object = Placed("Volume", {0.65f, 0.5f}, {800, 100});
  auto* slider = slider_object.AddComponent<Slider>();
  slider->SetValueWithoutNotify(0.5f);
  const RgbaImage on = Frame();
  const glm::vec4 accent = CanvasBuilder::kAccent;
  // The toggle's mark at its centre while on; the slider's fill left of its middle.
  EXPECT_TRUE(Near(on.At(160, 180), accent)) << "the mark of a toggle that is on";
  const int fill_left = Count(on, {300, 170, 100, 20}, [&](auto p) { return Near(p, accent, 10); });
  const int fill_right =
      Count(on, {420, 170, 100, 20}, [&](auto p) { return Near(p, accent, 10); });
  // The left area holds 2000 pixels, so this asks for well under half of them and leaves room for
  // a bar thinner than the area.
  EXPECT_GT(fill_left, 800);
  EXPECT_EQ(fill_right, 0);
  toggle->SetIsOn(false);
  const RgbaImage off = Frame();
  EXPECT_FALSE(Near(off.At(160, 180), accent)) << "no mark once off";
}

TEST_F(CanvasRender, AFloatingNumberIsDrawnOverItsObjectsProjectedPlace) {
  Entity& e = engine->CreateEntity("Damage");
  e.transform().SetLocalPosition({2, 0.5f, 6});
  e.AddComponent<Text3D>()->text = "25";
  const RgbaImage frame = Frame();
  // The expected place is projected from the same world position, and the 60 x 40 area counted is
  // centred on it.
  const glm::ivec2 at = PixelOf({2, 0.5f, 6});
  EXPECT_GT(Count(frame, {at.x - 30, at.y - 20, 60, 40}, Bright), 40) << "the number at its place";
  EXPECT_EQ(Count(frame, {20, 20, 200, 100}, Bright), 0) << "nothing elsewhere";
  // A point behind the camera can still project to a pixel, so the whole frame is searched for a
  // stray number.
  e.transform().SetLocalPosition({0, 0, -5});  // behind the camera
  EXPECT_EQ(Count(Frame(), {0, 0, kWidth, kHeight}, Bright), 0);
}

// The image is given no box, and it is expected to reach the window's corners all the same.
TEST_F(CanvasRender, ThePainOverlayCoversTheScreenAsItsAlphaSays) {
  Entity& e = engine->CreateEntity("Pain");
  auto* image = e.AddComponent<Image>();
  image->color = {0.8f, 0, 0, 0.5f};
  const RgbaImage frame = Frame();
  // Half of red over the background, in every corner.
  const glm::vec4 mixed = glm::mix(kBackground, glm::vec4(0.8f, 0, 0, 1), 0.5f);
  for (glm::ivec2 p : {glm::ivec2(3, 3), glm::ivec2(kWidth - 3, kHeight - 3)})
    EXPECT_TRUE(Near(frame.At(p.x, p.y), mixed));
  image->SetEnabled(false);  // as the overlay does once faded
  EXPECT_TRUE(Near(Frame().At(3, 3), kBackground));
}

TEST_F(CanvasRender, AnchorsKeepTheHudAtTheWindowsEdgesOnAnyAspect) {
  Entity& fire = Placed("Fire", {1, 0}, {200, 200});
  // Replaces the centred placement with one moved 150 reference pixels left and up from the
  // corner. Anchor y runs upwards, so {1, 0} is the bottom right.
  layout.PlaceBox(fire.Path(), {1, 0}, {200, 200}, {-150, 150});  // bottom-right corner
  fire.AddComponent<Button>();
  auto corner_panel = [&](const RgbaImage& f) {
    // The scale follows the window's height: 150 reference pixels are 50 at height 360 and 55 at
    // height 400. The probe thus stays at the button's centre for both shapes.
    const int x = f.width - 1 - static_cast<int>(150.0f * f.height / 1080);
    const int y = static_cast<int>(150.0f * f.height / 1080);
    return !Near(f.At(x, f.height - 1 - y), kBackground, 3);
  };
  EXPECT_TRUE(corner_panel(Frame()));
  SDL_SetWindowSize(window->sdl(), 400, 400);  // a square window
  window->PollEvents();
  const RgbaImage square = Frame();
  // If the window kept its old size, the check below would say nothing about a square one, so the
  // test stops here.
  ASSERT_EQ(square.width, 400);
  EXPECT_TRUE(corner_panel(square)) << "still in the bottom-right corner";
}

TEST_F(CanvasRender, TheWeaponScrollerDrawsItsItemsWithTheCurrentOneHighlighted) {
  // Registers the scroller's drawing with the canvas builder before the first frame is drawn.
  AddWeaponScrollerPainter(*builder);
  Entity& player = engine->CreateEntity("Player");
  auto* events = player.AddComponent<PlayerEvents>();
  auto* set = player.AddComponent<WeaponSet>();
  for (const char* name : {"1Knife", "2Pistol", "3Shotgun"}) {
    Entity& w = engine->CreateEntity(name, &player);
    w.AddComponent<Weapon>();
  }
  // The weapons were added after the set, so its list is refreshed before the switcher reads it.
  set->RefreshList();
  Entity& swiper = Placed("Swiper", {0.5f, 0.5f}, {1500, 200});
  auto* switcher = swiper.AddComponent<WeaponSwitcher>();
  switcher->player = events;
  switcher->itemWidth = 400;
  // One step lets the switcher gather its items; the size check then confirms all three before
  // anything is drawn.
  engine->Step(1.0 / 60);
  ASSERT_EQ(switcher->equippedItems().size(), 3u);
  const RgbaImage frame = Frame();
  // The current item (the first) at the centre, the next one 400 reference pixels right.
  const int x_current = static_cast<int>(
      kWidth / 2 + (switcher->currentItem() * 400 - switcher->scrollPosition()) / 3);
  auto orange = [](glm::u8vec4 p) { return p.r > 180 && p.g > 110 && p.g < 200 && p.b < 80; };
  EXPECT_TRUE(orange(frame.At(x_current - 50, 180))) << "the current item";
  // An item is 400 reference pixels wide, about 133 in the window. Adding 133 probes the same spot
  // within the next item, so the two colours can be compared fairly.
  EXPECT_FALSE(orange(frame.At(x_current + 133 - 50, 180))) << "the next item is not highlighted";
  EXPECT_GT(Count(frame, {x_current + 90, 150, 90, 60}, Bright), 20) << "the next item's name";
}

// The fonts measure a piece of text exactly as large as they draw it, so a
// label fitted by its measures comes out as fitted.
TEST_F(CanvasRender, TheFontsMeasureTextAsLargeAsTheyDrawIt) {
  for (const char* line : {"任务完成", "3Shotgun", "12/30 发", "（注意）"})
    for (int pixels : {15, 28, 61})
      for (bool bold : {false, true}) {
        const TextExtent measured = text->metrics().Measure(line, pixels, bold, false);
        const TextCache::Piece& piece = text->Get(line, pixels, bold, false);
        EXPECT_EQ(measured.size, glm::vec2(piece.size)) << line << " at " << pixels;
        EXPECT_GT(measured.inkBottom, measured.inkTop) << line;
        EXPECT_LE(measured.inkBottom, measured.size.y) << line;
      }
  EXPECT_EQ(text->metrics().Measure("   ", 20, false, false).inkBottom, 0) << "spaces have no ink";
}

TEST_F(CanvasRender, AWrappedSentenceIsDrawnInLinesInsideItsRectangle) {
  builder->SetTextMetrics(&text->metrics());
  // 1500 x 600 reference pixels on the 640 x 360 window: x 70..570, y 80..280,
  // with 20 pixels of margin on either side.
  Entity& e = Placed("Dialog", {0.5f, 0.5f}, {1500, 600});
  auto* label = e.AddComponent<Text>();
  label->text = "欢迎来到游戏！在开始之前，请阅读并同意我们的隐私政策和用户协议。";
  // Lit rows of the box, counted as bands of text lines.
  const auto lines = [&](const RgbaImage& frame) {
    int bands = 0;
    bool in_band = false;
    for (int y = 80; y < 280; ++y) {
      bool any = false;
      for (int x = 70; x < 570 && !any; ++x) any = Bright(frame.At(x, y));
      if (any && !in_band) ++bands;
      in_band = any;
    }
    return bands;
  };
  const glm::ivec4 outside_left{0, 0, 70 + 18, kHeight}, outside_right{570 - 18, 0, 88, kHeight};
  const RgbaImage one = Frame();
  EXPECT_EQ(lines(one), 1) << "without wrap, one line drawn smaller";
  label->wrap = true;
  const RgbaImage wrapped = Frame();
  EXPECT_GE(lines(wrapped), 3) << "broken into lines";
  for (const RgbaImage* frame : {&one, &wrapped}) {
    EXPECT_EQ(Count(*frame, outside_left, Bright), 0) << "inside its margin";
    EXPECT_EQ(Count(*frame, outside_right, Bright), 0) << "inside its margin";
  }
  EXPECT_GT(Count(wrapped, {70, 80, 500, 200}, Bright), Count(one, {70, 80, 500, 200}, Bright))
      << "larger for being wrapped";
}

}  // namespace
}  // namespace sl::desktop_test

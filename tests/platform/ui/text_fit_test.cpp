// Texts fitted to their rectangles through a font's metrics: where lines may
// break, how a line too wide is drawn smaller down to the readable size, and
// how a wrapped text breaks into lines; and the canvas fitting its labels
// when it has metrics, and measuring nothing when it has none.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/canvas_builder.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"
#include "ui_metrics.h"

namespace sl {
namespace {

using ui_test::EvenMetrics;

// "a|b" marks where a new line may start.
std::string Marked(std::string_view text) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at : LineBreaks(text)) {
    out += std::string(text.substr(from, at - from)) + "|";
    from = at;
  }
  return out + std::string(text.substr(from));
}

TEST(LineBreaks, ChineseBreaksBetweenAnyTwoCharactersAndOtherScriptsAtSpaces) {
  const std::pair<const char*, const char*> cases[] = {
      {"观看广告", "观|看|广|告"},
      {"two words here", "two |words |here"},
      {"武器 1", "武|器 |1"},
      {"MP5冲锋枪", "MP5|冲|锋|枪"},
      // Closing punctuation stays with what it closes, opening with what it opens.
      {"游戏！在开始之前，请", "游|戏！|在|开|始|之|前，|请"},
      {"（注意）好", "（注|意）|好"},
      {"手枪-75", "手|枪-75"},
      {"6HeavyMachineGun", "6HeavyMachineGun"},
      {"a  b", "a  |b"},
      {"", ""},
  };
  for (const auto& [text, marked] : cases) EXPECT_EQ(Marked(text), marked) << text;
}

TEST(LineBreaks, AMalformedByteIsACharacterOfItsOwn) {
  const std::string text =
      "a\xff"
      "b";
  std::size_t at = 1;
  EXPECT_EQ(NextCodePoint(text, at), U'\uFFFD');
  EXPECT_EQ(at, 2u);
  EXPECT_EQ(Marked("好\xe5好"), "好|\xe5|好") << "a cut sequence breaks like a character";
}

CanvasItem Label(std::string text, ScreenRect rect, float size, bool wrap = false) {
  CanvasItem item;
  item.kind = CanvasItem::Kind::kText;
  item.rect = rect;
  item.runs.emplace_back().text = std::move(text);
  item.textSize = size;
  item.wrap = wrap;
  return item;
}

std::string Joined(const CanvasItem& item) {
  std::string out;
  for (const TextRun& r : item.runs) out += r.text;
  return out;
}

// The metrics draw a Chinese character a size wide, a Latin one half that.
TEST(FitText, ATextThatFitsKeepsItsSizeAndIsPlacedInsideItsMargin) {
  const EvenMetrics metrics;
  CanvasItem item = Label("开火", {{0, 0}, {200, 100}}, 40);
  FitText(item, metrics, 1);
  EXPECT_TRUE(item.fitted);
  EXPECT_EQ(item.textSize, 40);
  EXPECT_FLOAT_EQ(item.margin, 8) << "4 % of the width on each side";
  EXPECT_EQ(item.block, glm::vec2(80, 56));
  ASSERT_EQ(item.lines.size(), 1u);
  // Centred: the line box from y 22 to 78, its ink 0.2 to 1.2 sizes down from its top.
  EXPECT_EQ(item.lines[0], (ScreenRect{{60, 30}, {140, 70}}));
}

TEST(FitText, ALineTooWideIsDrawnSmallerDownToTheReadableSizeAndNoFurther) {
  const EvenMetrics metrics;
  struct Case {
    const char* text;
    float width;
    float scale;
    int size;  // as drawn
    bool fits;
  };
  const Case cases[] = {
      // 10 characters in 400 - 32 pixels: 36 a character.
      {"一二三四五六七八九十", 400, 1, 36, true},
      // At scale 0.5 the readable 28 units are 14 pixels: 140 > 92.
      {"一二三四五六七八九十", 100, 0.5f, 14, false},
      {"一二三四五六七八九十", 100, 1, 28, false},
      // Latin glyphs are half as wide.
      {"abcdefghij", 400, 1, 60, true},
  };
  for (const Case& c : cases) {
    CanvasItem item = Label(c.text, {{0, 0}, {c.width, 100}}, 60);
    FitText(item, metrics, c.scale);
    EXPECT_EQ(item.textSize, c.size) << c.text << " in " << c.width;
    EXPECT_EQ(item.block.x <= c.width * 0.92f + 0.5f, c.fits) << c.text << " in " << c.width;
    EXPECT_EQ(Joined(item), c.text) << "never broken without wrap";
  }
}

TEST(FitText, ATextBelowTheReadableSizeOfItsOwnIsLeftAtItsSize) {
  const EvenMetrics metrics;
  CanvasItem item = Label("小字", {{0, 0}, {400, 30}}, 16);
  FitText(item, metrics, 1);
  EXPECT_EQ(item.textSize, 16);
  CanvasItem wide = Label("一二三四五六七八九十", {{0, 0}, {100, 30}}, 16);
  FitText(wide, metrics, 1);
  EXPECT_EQ(wide.textSize, 16) << "not drawn smaller still";
  // A widget's cell keeps its text inside, below the readable size.
  CanvasItem cell = Label("一二三四五六七八九十", {{0, 0}, {100, 60}}, 30);
  cell.keepInside = true;
  FitText(cell, metrics, 1);
  EXPECT_EQ(cell.textSize, 9) << "92 pixels for ten characters";
  EXPECT_LE(cell.block.x, 92);
}

TEST(FitText, AWrappedTextBreaksIntoLinesWithinItsMarginBeforeItIsDrawnSmaller) {
  const EvenMetrics metrics;
  // 400 wide less 16 a side: 368, nine characters of 40.
  CanvasItem item =
      Label("欢迎来到游戏！在开始之前，请阅读并同意。", {{0, 0}, {400, 300}}, 40, true);
  FitText(item, metrics, 1);
  EXPECT_EQ(item.textSize, 40) << "three lines fit the height as they are";
  EXPECT_EQ(Joined(item), "欢迎来到游戏！在开\n始之前，请阅读并同\n意。");
  EXPECT_EQ(item.lines.size(), 3u);
  EXPECT_LE(item.block.x, 368);

  CanvasItem latin = Label("watch an advert for cash", {{0, 0}, {250, 300}}, 40, true);
  FitText(latin, metrics, 1);
  EXPECT_EQ(Joined(latin), "watch an\nadvert for\ncash") << "at the spaces, which are dropped";

  // Too many lines for the height at 40: smaller, fewer and longer lines.
  CanvasItem tall =
      Label("一二三四五六七八九十一二三四五六七八九十", {{0, 0}, {400, 130}}, 40, true);
  FitText(tall, metrics, 1);
  EXPECT_LT(tall.textSize, 40);
  EXPECT_GE(tall.textSize, 28);
  EXPECT_LE(tall.block.y, 130 * 0.92f + 0.5f);
  EXPECT_LE(tall.block.x, 368);
}

TEST(FitText, BreaksKeepEachRunsStyleAndTheLinesWrittenIntoTheText) {
  const EvenMetrics metrics;
  CanvasItem item = Label("", {{0, 0}, {200, 400}}, 40, true);
  item.runs = ParseRichText("<color=red>红色的字</color>白色\n下一行");
  FitText(item, metrics, 1);
  // 200 less 8 a side: four characters a line.
  ASSERT_EQ(item.runs.size(), 3u);
  EXPECT_EQ(item.runs[0].text, "红色的字\n");
  EXPECT_TRUE(item.runs[0].color);
  EXPECT_EQ(item.runs[1].text, "白色\n");
  EXPECT_FALSE(item.runs[1].color);
  EXPECT_EQ(item.runs[2].text, "下一行");
  EXPECT_EQ(item.lines.size(), 3u);
}

class FittedCanvas : public ::testing::Test {
 protected:
  static constexpr glm::vec2 kScreen{960, 540};
  Entity& Placed(const std::string& name, glm::vec2 anchor, glm::vec2 size) {
    Entity& e = engine.CreateEntity(name);
    layout.PlaceBox(e.Path(), anchor, size);
    return e;
  }
  Engine engine;
  AnchorLayout layout;
  CanvasBuilder builder{layout};
  EvenMetrics metrics;
};

TEST_F(FittedCanvas, WithMetricsEveryLabelIsFittedAndNamesItsObject) {
  Entity& dialog = Placed("Dialog", {0.5f, 0.5f}, {800, 600});
  dialog.AddComponent<Text>()->text = "观看广告增加金币观看广告增加金币";
  Entity& rich = Placed("Cash", {0.5f, 0.1f}, {400, 100});
  auto* cash = rich.AddComponent<RichText>();
  cash->text = "<b>12500</b>";
  cash->wrap = true;
  builder.SetTextMetrics(&metrics);
  const CanvasDrawList list = builder.Build(engine, kScreen);
  ASSERT_EQ(list.items.size(), 2u);
  for (const CanvasItem& item : list.items) EXPECT_TRUE(item.fitted);
  EXPECT_EQ(list.items[0].owner, &dialog);
  EXPECT_FALSE(list.items[0].wrap);
  // 400 pixels less 16 a side for 16 characters: 23, of a natural 96 * 0.5.
  EXPECT_EQ(list.items[0].textSize, 23);
  EXPECT_EQ(list.items[1].owner, &rich);
  EXPECT_TRUE(list.items[1].wrap) << "a rich text's wrap";
  EXPECT_GT(metrics.measured(), 0u);
}

TEST_F(FittedCanvas, WithoutMetricsNothingIsMeasuredAndTextsKeepTheirSize) {
  Placed("Title", {0.5f, 0.5f}, {200, 100}).AddComponent<Text>()->text = "一二三四五六七八九十";
  const CanvasDrawList list = builder.Build(engine, kScreen);
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_FALSE(list.items[0].fitted);
  EXPECT_FLOAT_EQ(list.items[0].textSize, 50 * 0.55f);
  EXPECT_EQ(metrics.measured(), 0u);
}

}  // namespace
}  // namespace sl

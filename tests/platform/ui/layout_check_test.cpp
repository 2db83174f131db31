// The layout check on small screens built in code: each fault it names (a
// text too small, not fitting, covered, lying on another panel; a control
// lying on another panel) and what it lets be (a label on its own button or
// backing, a see-through or transparent picture, an overlap within the
// tolerance, a screen hidden under a dialog).

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_check.h"
#include "platform/ui/text.h"
#include "ui_metrics.h"

namespace sl {
namespace {

class LayoutCheckTest : public ::testing::Test {
 protected:
  static constexpr glm::vec2 kScreen{1920, 1080};  // the reference: a unit is a pixel

  // An object placed by its corners, in pixels from the bottom-left.
  Entity& Box(const std::string& name, glm::vec2 min, glm::vec2 max, Entity* parent = nullptr) {
    Entity& e = engine.CreateEntity(name, parent);
    layout.Place(e.Path(), Anchoring{{0, 0}, {0, 0}, min, max});
    return e;
  }
  // A box that fills its parent.
  Entity& Inside(const std::string& name, Entity& parent) {
    return engine.CreateEntity(name, &parent);
  }
  Text& Label(Entity& e, std::string text) {
    auto* t = e.AddComponent<Text>();
    t->text = std::move(text);
    return *t;
  }
  Image& Picture(Entity& e, glm::vec4 color = {1, 1, 1, 1}) {
    auto* image = e.AddComponent<Image>();
    image->color = color;
    return *image;
  }
  std::optional<std::string> Check() {
    builder.SetTextMetrics(&metrics);
    const CanvasDrawList list = builder.Build(engine, kScreen);
    return LayoutCheck(layout.Scale(kScreen)).FirstFault(list);
  }

  Engine engine;
  AnchorLayout layout;
  CanvasBuilder builder{layout};
  ui_test::EvenMetrics metrics;
};

TEST_F(LayoutCheckTest, ALabelOnItsOwnButtonOrBackingReadsWell) {
  Entity& panel = Box("Panel", {400, 200}, {1400, 900});
  Picture(Box("Backing", {0, 0}, {1000, 700}, &panel), {0.1f, 0.1f, 0.1f, 1});
  Label(Box("Title", {200, 500}, {800, 650}, &panel), "任务完成");
  Entity& next = Box("Next", {600, 50}, {950, 200}, &panel);
  Picture(next);
  next.AddComponent<Button>();
  Label(Inside("Label", next), "下一关");
  EXPECT_EQ(Check(), std::nullopt);
}

TEST_F(LayoutCheckTest, ALabelCoveredByAPictureDrawnAfterItIsNamedWithWhatCoversIt) {
  Entity& card = Box("Card", {100, 100}, {500, 400});
  Picture(card);
  Label(Inside("Label", card), "冲锋枪");
  Image& lock = Picture(Box("Lock", {200, 150}, {400, 350}, &card));
  EXPECT_EQ(Check(), "\"Card/Label\" (text \"冲锋枪\") is covered by \"Card/Lock\" at (306, 252)");
  lock.color.a = 0.3f;
  EXPECT_EQ(Check(), std::nullopt) << "a see-through picture lets the text read";
  lock.color.a = 0;
  EXPECT_EQ(Check(), std::nullopt) << "nor does a transparent one cover";
}

TEST_F(LayoutCheckTest, APictureCoversWhereItsOwnPixelsAreOpaque) {
  // A padlock on the card's top half only: the label below it reads.
  auto sprite = std::make_unique<Sprite>("Lock", glm::ivec2(100, 100));
  sprite->SetArt(PixelArt::FromJson(
      nlohmann::json::parse(R"([{"rect": [0, 0, 100, 50], "color": [0.3, 0.3, 0.4, 1]}])")));
  Sprite* art = static_cast<Sprite*>(engine.assets().Add(std::move(sprite)));
  Entity& card = Box("Card", {100, 100}, {500, 500});
  Label(Box("Label", {0, 0}, {400, 150}, &card), "冲锋枪");
  Picture(Inside("Lock", card)).sprite = art;
  EXPECT_EQ(Check(), std::nullopt);
  // The same picture over the label alone: its opaque half lies on the text.
  Entity& low = Box("LowLock", {0, 0}, {400, 150}, &card);
  Picture(low).sprite = art;
  EXPECT_NE(Check(), std::nullopt) << "the opaque top half of a picture over the label";
}

TEST_F(LayoutCheckTest, WhatTheLabelsOwnObjectOrItsChildrenDrawOverItIsPartOfIt) {
  Entity& count = Box("Count", {100, 100}, {500, 300});
  Label(count, "99");
  Picture(Box("Badge", {150, 120}, {250, 280}, &count));
  EXPECT_EQ(Check(), std::nullopt);
}

TEST_F(LayoutCheckTest, AnOverlapOfTwoPixelsAtAnEdgeDoesNotCount) {
  // 96 pixels high, its line box centred at y 200: the ink from 152 to 248.
  Label(Box("Label", {100, 100}, {500, 300}), "开火");
  Picture(Box("Bar", {0, 0}, {1920, 153}));
  EXPECT_EQ(Check(), std::nullopt) << "a pixel into the ink";
  layout.Place("Bar", Anchoring{{0, 0}, {0, 0}, {0, 0}, {1920, 158}});
  EXPECT_NE(Check(), std::nullopt) << "six pixels into it";
}

TEST_F(LayoutCheckTest, TextUnderTheReadableSizeOrTooLongForItsRectangleIsNamed) {
  Entity& stock = Box("Stock", {100, 100}, {500, 140});
  Label(stock, "3个剩余");
  EXPECT_EQ(Check(), "\"Stock\" (text \"3个剩余\") is drawn 22 units high, under the readable 28");
  stock.SetActive(false);
  Label(Box("Name", {100, 100}, {200, 200}), "6HeavyMachineGun");
  EXPECT_EQ(Check(),
            "\"Name\" (text \"6HeavyMachineGun\") does not fit its rectangle: its lines need 224 "
            "x 39 pixels at 28 units, it has 92 x 100");
}

TEST_F(LayoutCheckTest, ATextLyingOnAnotherObjectsButtonIsNamed) {
  Entity& menu = Box("Menu", {0, 0}, {1920, 1080});
  Entity& campaign = Box("Campaign", {600, 300}, {1300, 800}, &menu);
  Picture(campaign);
  campaign.AddComponent<Button>();
  Label(Box("Label", {0, 300}, {700, 500}, &campaign), "战役");
  // A settings panel with no picture of its own: its title lies on the button.
  Entity& settings = Box("Settings", {500, 0}, {1400, 1080}, &menu);
  Label(Box("Title", {200, 350}, {700, 450}, &settings), "设置");
  const auto fault = Check();
  ASSERT_TRUE(fault);
  EXPECT_TRUE(
      fault->starts_with("\"Menu/Settings/Title\" (text \"设置\") lies on \"Menu/Campaign\""))
      << *fault;
  EXPECT_TRUE(fault->ends_with(", which is not its own panel")) << *fault;
}

TEST_F(LayoutCheckTest, AControlLyingOnAnotherPanelIsNamed) {
  Entity& canvas = Box("Canvas", {0, 0}, {1920, 1080});
  Entity& pause = Inside("Pause", canvas);
  Picture(Box("Backing", {500, 150}, {1420, 800}, &pause));
  Entity& grenade = Box("Grenade", {1270, 130}, {1380, 260}, &canvas);
  Picture(grenade);
  grenade.AddComponent<Button>();
  const auto fault = Check();
  ASSERT_TRUE(fault);
  EXPECT_TRUE(fault->starts_with("\"Canvas/Grenade\" lies on \"Canvas/Pause/Backing\"")) << *fault;
  pause.SetActive(false);
  EXPECT_EQ(Check(), std::nullopt) << "over the world, the grenade button is fine";
}

TEST_F(LayoutCheckTest, WhatAnotherPanelHidesWholeIsNotLookedAtButItsOwnPanelsPartsCover) {
  Entity& hud = Box("HUD", {0, 0}, {1920, 1080});
  Label(Box("Ammo", {100, 100}, {400, 200}, &hud), "12/30");
  Entity& dialog = Box("Dialog", {0, 0}, {1920, 1080});
  Picture(dialog, {0, 0, 0, 0.8f});
  EXPECT_EQ(Check(), std::nullopt) << "the HUD under a dialog's backdrop";
  // The dialog's own sentence under its own button.
  Label(Box("Text", {400, 400}, {1500, 700}, &dialog), "观看广告增加金币");
  Entity& yes = Box("Yes", {300, 300}, {1600, 800}, &dialog);
  Picture(yes);
  yes.AddComponent<Button>();
  const auto fault = Check();
  ASSERT_TRUE(fault);
  EXPECT_TRUE(
      fault->starts_with("\"Dialog/Text\" (text \"观看广告增加金币\") is covered by "
                         "\"Dialog/Yes\""))
      << *fault;
}

TEST_F(LayoutCheckTest, AModalBackdropInTheSameCanvasHidesTheMenuUnderIt) {
  // The menu and its settings panel are both under the one canvas: the
  // panel's backdrop (a control, so taps stop there) neither lies on the
  // menu's texts nor lets them count as covered, while it hides them whole.
  Entity& canvas = Box("Canvas", {0, 0}, {1920, 1080});
  Label(Box("Title", {600, 950}, {1200, 1060}, &canvas), "突击线");
  Entity& settings = Box("Settings", {0, 0}, {1920, 1080}, &canvas);
  Picture(settings, {0.02f, 0.03f, 0.05f, 0.75f});
  settings.AddComponent<Button>();
  EXPECT_EQ(Check(), std::nullopt);
  // A backdrop short of the top leaves half the title showing under its edge.
  layout.Place(settings.Path(), Anchoring{{0, 0}, {0, 0}, {0, 0}, {1920, 1000}});
  const auto fault = Check();
  ASSERT_TRUE(fault);
  EXPECT_TRUE(
      fault->starts_with("\"Canvas/Title\" (text \"突击线\") is covered by \"Canvas/Settings\""))
      << *fault;
}

}  // namespace
}  // namespace sl

// Every screen of the front end as the player meets it, laid out on a desktop
// window (1280 x 720), a wide phone (2400 x 1080) and a 4:3 tablet
// (2048 x 1536): each text fits its rectangle at a readable size without being
// drawn smaller, nothing is drawn over a text, and a panel shown over others
// is opaque and takes every tap on the screen, so nothing beneath it can be
// reached. The pieces are walked as the canvas draws them
// (platform/ui/canvas_builder.h): pictures, panels of controls without a
// picture, and texts, in scene order, parents first.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "adverts/ad_empty.h"
#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/sprite.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/text_3d.h"
#include "platform/ui/ui_pointer.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60;
const std::filesystem::path kContent = STRIKELINE_CONTENT_DIR;

// Text smaller than this many layout units (16 pixels on a 720-pixel-high
// window) is too small to read on a phone held at arm's length.
constexpr float kSmallestText = 24;
// The share of an em a glyph takes: CJK characters and full-width
// punctuation are square; Latin letters and digits take a little over half.
constexpr float kWideGlyph = 1.0f;
constexpr float kNarrowGlyph = 0.62f;
// A backdrop dims what is under a panel at least this much; a panel's own
// box is opaque.
constexpr float kBackdropAlpha = 0.6f;
constexpr float kOpaque = 0.9f;

struct Screen {
  int width, height;
};
constexpr Screen kScreens[] = {{1280, 720}, {2400, 1080}, {2048, 1536}};

std::string Describe(const Screen& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// One thing the canvas draws.
struct Piece {
  const sl::Entity* entity;
  sl::ScreenRect rect;
  bool text;
  float alpha;       // a picture's: its colour's times its sprite's at the centre
  std::string says;  // a text's
  float size;        // a text's, in pixels
};

// Ems across the widest line of `text`.
float Ems(const std::string& text) {
  float widest = 0, line = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (text[i] == '\n') {
      widest = std::max(widest, line);
      line = 0;
    } else {
      line += bytes >= 3 ? kWideGlyph : kNarrowGlyph;
    }
    i += bytes;
  }
  return std::max(widest, line);
}

int Lines(const std::string& text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Painted once per picture: the menu's background alone is two million pixels.
float SpriteAlpha(const sl::Sprite* sprite) {
  if (!sprite || !sprite->art()) return 1;
  static std::map<std::string, float, std::less<>> painted;  // by name: each test loads anew
  if (auto known = painted.find(sprite->name()); known != painted.end()) return known->second;
  const std::vector<std::uint8_t> pixels = sprite->art()->Paint(sprite->size());
  const std::size_t centre =
      (static_cast<std::size_t>(sprite->height() / 2) * sprite->width() + sprite->width() / 2) * 4;
  return painted[std::string(sprite->name())] = pixels[centre + 3] / 255.0f;
}

// Where the glyphs of a text piece stand: centred in its rectangle.
sl::ScreenRect Glyphs(const Piece& p) {
  const float w = std::min(Ems(p.says) * p.size, p.rect.size().x);
  const float h = std::min(p.size * static_cast<float>(Lines(p.says)), p.rect.size().y);
  const glm::vec2 c = p.rect.centre();
  return {{c.x - w / 2, c.y - h / 2}, {c.x + w / 2, c.y + h / 2}};
}

// They share more than a pixel's sliver.
bool Overlap(const sl::ScreenRect& a, const sl::ScreenRect& b) {
  return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > 1 &&
         std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > 1;
}

bool Inside(const sl::ScreenRect& inner, const sl::ScreenRect& outer) {
  return inner.min.x >= outer.min.x - 1 && inner.min.y >= outer.min.y - 1 &&
         inner.max.x <= outer.max.x + 1 && inner.max.y <= outer.max.y + 1;
}

bool Below(const sl::Entity* e, const sl::Entity& root) {
  for (; e; e = e->parent())
    if (e == &root) return true;
  return false;
}

class FrontEndScreens : public ::testing::Test {
 protected:
  FrontEndScreens() {
    AdEmpty::platform = platformName::VIVO;
    engine.log().SetSink([](std::string_view) {});
    sl::Content::Load(engine, kContent);
  }
  ~FrontEndScreens() override { AdEmpty::platform = platformName::VIVO; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  sl::Entity& At(const std::string& path) {
    sl::Entity* e = engine.FindPath(path);
    if (!e) throw std::runtime_error("no object at " + path);
    return *e;
  }
  void Click(const std::string& path) {
    auto* button = At(path).GetComponent<sl::Button>();
    ASSERT_TRUE(button && button->Click()) << path;
    Frames(1);
  }
  // The consent screen of a first launch.
  void Consent() {
    engine.LoadScene("Consent");
    Frames(2);
  }
  // The main menu after the consent was given, with cash to spend.
  void Menu() {
    Consent();
    store.WriteInt("currentCash", 12000);
    engine.LoadScene("MainMenu");
    Frames(2);
  }

  // What the canvas draws for `root` and below, in order, on `screen`.
  std::vector<Piece> Pieces(const sl::Entity& root, const Screen& screen) const {
    std::vector<Piece> out;
    const sl::ScreenLayout layout(screen.width, screen.height);
    const float scale = layout.unit();
    std::function<void(const sl::Entity&)> visit = [&](const sl::Entity& e) {
      if (!e.activeInHierarchy()) return;
      const sl::ScreenRect rect = layout.RectOf(e);
      const auto* image = e.GetComponent<sl::Image>();
      const auto* control = e.GetComponent<sl::Control>();
      if (image && image->enabled()) {
        if (image->fillAmount() > 0)
          out.push_back({&e,
                         {rect.min, {rect.min.x + rect.size().x * image->fillAmount(), rect.max.y}},
                         false,
                         image->color.a * SpriteAlpha(image->activeSprite()),
                         "",
                         0});
      } else if (control && control->enabled()) {
        out.push_back({&e, rect, false, sl::CanvasBuilder::kPanel.a, "", 0});
      }
      for (const sl::Label* l : e.GetComponents<sl::Label>()) {
        if (!l->enabled() || l->text.empty() || dynamic_cast<const sl::Text3D*>(l)) continue;
        const float size =
            std::clamp(rect.size().y * 0.55f, 1.0f, sl::CanvasBuilder::kMaxTextSize * scale);
        out.push_back({&e, rect, true, 1, l->text, size});
      }
      for (std::size_t i = 0; i < e.childCount(); ++i) visit(*e.child(i));
    };
    visit(root);
    return out;
  }

  // Each text of `root` fits its rectangle, on the screen, at a readable
  // size, and nothing of `root` drawn after it covers it.
  void ExpectReadable(const std::string& root) {
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE(root + " on " + Describe(screen));
      const float unit = screen.height / sl::ScreenLayout::kReferenceHeight;
      const sl::ScreenRect whole{
          {0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
      const std::vector<Piece> pieces = Pieces(At(root), screen);
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (!p.text) continue;
        const std::string what = p.entity->Path() + " \"" + p.says + "\"";
        EXPECT_TRUE(Inside(p.rect, whole)) << what << " is off the screen: " << p.rect.ToText();
        EXPECT_GE(p.size / unit, kSmallestText) << what << " is too small to read";
        EXPECT_LE(Ems(p.says) * p.size, p.rect.size().x + 1)
            << what << " is wider than its rectangle " << p.rect.ToText()
            << " and would be drawn smaller";
        EXPECT_LE(p.size * 1.4f * static_cast<float>(Lines(p.says)), p.rect.size().y * 1.2f + 1)
            << what << "'s lines are taller than its rectangle";
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
          const Piece& q = pieces[j];
          if (!q.text && q.alpha < 0.1f) continue;
          const sl::ScreenRect over = q.text ? Glyphs(q) : q.rect;
          EXPECT_FALSE(Overlap(Glyphs(p), over))
              << what << " is drawn over by " << q.entity->Path()
              << (q.text ? " \"" + q.says + "\"" : std::string(" (a picture)"));
        }
      }
    }
  }

  // The panel at `path` is shown over the rest: its first picture covers the
  // whole screen, dimming what is under it; its `box` (the panel itself when
  // empty) is opaque and holds all it shows; and every tap anywhere on the
  // screen lands on it.
  void ExpectModal(const std::string& path, const std::string& box) {
    const sl::Entity& panel = At(path);
    ASSERT_TRUE(panel.activeInHierarchy()) << path;
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE(path + " on " + Describe(screen));
      const sl::ScreenRect whole{
          {0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
      const std::vector<Piece> pieces = Pieces(panel, screen);
      ASSERT_FALSE(pieces.empty());
      EXPECT_TRUE(!pieces[0].text && Inside(whole, pieces[0].rect) &&
                  pieces[0].alpha >= kBackdropAlpha)
          << path << " does not cover the screen: its first piece is " << pieces[0].entity->Path()
          << " " << pieces[0].rect.ToText() << " at alpha " << pieces[0].alpha;
      const sl::Entity& frame = box.empty() ? panel : At(path + "/" + box);
      const auto framed = std::find_if(pieces.begin(), pieces.end(),
                                       [&](const Piece& p) { return p.entity == &frame; });
      ASSERT_NE(framed, pieces.end()) << path << "/" << box << " draws nothing";
      EXPECT_GE(framed->alpha, kOpaque) << box << " lets what is under it show through";
      for (auto p = framed + 1; p != pieces.end(); ++p)
        EXPECT_TRUE(Inside(p->rect, framed->rect))
            << p->entity->Path() << " " << p->rect.ToText() << " stands outside the box "
            << framed->rect.ToText();

      sl::InputSystem::Of(engine).SetScreenSize(screen.width, screen.height);
      const sl::UiPointer& pointer = sl::UiPointer::Of(engine);
      constexpr int kSteps = 24;
      for (int ix = 0; ix < kSteps; ++ix)
        for (int iy = 0; iy < kSteps; ++iy) {
          const glm::vec2 at{(ix + 0.5f) * screen.width / kSteps,
                             (iy + 0.5f) * screen.height / kSteps};
          const sl::Entity* hit = pointer.Pick(at);
          EXPECT_TRUE(Below(hit, panel))
              << "a tap at (" << at.x << ", " << at.y << ") reaches "
              << (hit ? hit->Path() : std::string("nothing")) << " under " << path;
        }
    }
  }

  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
};

TEST_F(FrontEndScreens, TheConsentDialogWrapsItsSentenceInside) {
  Consent();
  ExpectReadable("ConsentCanvas");
}

TEST_F(FrontEndScreens, ThePrivacyPolicyAndTheUserAgreementOpenInPanels) {
  for (const char* which : {"Privacy", "Terms"}) {
    SCOPED_TRACE(which);
    Consent();
    const std::string panel = std::string("ConsentCanvas/") + which + "Panel";
    EXPECT_FALSE(At(panel).activeSelf());
    Click(std::string("ConsentCanvas/Dialog/Button_") + which);
    ExpectModal(panel, "Frame");
    ExpectReadable(panel);
    Click(panel + "/Close");
    EXPECT_FALSE(At(panel).activeSelf());
    EXPECT_TRUE(At("ConsentCanvas/Dialog").activeSelf()) << "back to the consent dialog";
    EXPECT_EQ(store.ReadInt("IsFirstTime"), 0) << "reading the text consents to nothing";
  }
}

TEST_F(FrontEndScreens, TheSplashShowsItsLogo) {
  Consent();
  Click("ConsentCanvas/Dialog/Button_Yes");
  ASSERT_EQ(engine.activeScene().name(), "Splash");
  ExpectReadable("Splash");
}

TEST_F(FrontEndScreens, TheMainPanel) {
  Menu();
  ExpectReadable("MainCanvas");
}

TEST_F(FrontEndScreens, TheSettingsPanelHidesTheMenuUnderIt) {
  Menu();
  Click("MainCanvas/Setting");
  ExpectModal("MainCanvas/MainPanel/Settings", "Frame");
  ExpectReadable("MainCanvas/MainPanel/Settings");
}

TEST_F(FrontEndScreens, EveryShopCardShowsItsNameLockPriceAndLabelledBars) {
  Menu();
  Click("MainCanvas/MainPanel/Shop");
  for (const char* card :
       {"Knife", "Pistol", "Shotgun", "MP5", "AK47", "AdShotGun", "HMG", "Gatling", "Grenades"}) {
    SCOPED_TRACE(card);
    Click(std::string("MainCanvas/Shop/Cards/") + card);
    Frames(60);  // the bars filled
    ExpectReadable("MainCanvas");
  }
}

TEST_F(FrontEndScreens, TheShopsInsufficientCashDialog) {
  Menu();
  Click("MainCanvas/MainPanel/Shop");
  Click("MainCanvas/Shop/Cards/Gatling");
  Click("MainCanvas/Shop/Buy");
  ExpectModal("MainCanvas/Shop/Dialog", "Frame");
  ExpectReadable("MainCanvas/Shop/Dialog");
}

TEST_F(FrontEndScreens, TheLoadout) {
  Menu();
  Click("MainCanvas/MainPanel/Loadout");
  Click("MainCanvas/Loadout/Slot2");
  ExpectReadable("MainCanvas");
}

TEST_F(FrontEndScreens, TheEnvironmentAndLevelSelection) {
  Menu();
  Click("MainCanvas/MainPanel/Campaign");
  ExpectReadable("MainCanvas");
  Click("MainCanvas/EnvSelection/Env1");
  ExpectReadable("MainCanvas");
}

TEST_F(FrontEndScreens, TheExitAndAddMoneyPanelsHideTheMenuUnderThem) {
  Menu();
  Click("MainCanvas/MainPanel/Quit");
  ExpectModal("MainCanvas/ExitPanel", "Frame");
  ExpectReadable("MainCanvas/ExitPanel");
  Click("MainCanvas/ExitPanel/No");
  Click("MainCanvas/CashBar/AddCash");
  ExpectModal("MainCanvas/AddMoney", "Frame");
  ExpectReadable("MainCanvas/AddMoney");
}

TEST_F(FrontEndScreens, TheLoadingScreenHidesTheMenu) {
  Menu();
  Click("MainCanvas/MainPanel/Campaign");
  Click("MainCanvas/EnvSelection/Env1");
  auto* level = At("MainCanvas/LevelSelection/Levels/Level1").GetComponent<sl::Button>();
  ASSERT_TRUE(level->Click());  // the load starts; the loading screen shows until it is done
  ExpectModal("MainCanvas/Loading", "");
  ExpectReadable("MainCanvas/Loading");
}

}  // namespace
}  // namespace game

// The game in a real window: the main menu drawn with its play button and
// its Chinese labels, a click sent through SDL's own event queue pressing the
// button a script names, a level drawn under its HUD, the scope narrowing the
// view, the record of what the window plays held to its bound, and the
// program itself driving its window under a script.

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "app/desktop_run.h"
#include "desktop/desktop_fixture.h"
#include "desktop/display.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_events.h"
#include "platform/render/camera.h"
#include "platform/render/effect_pool.h"
#include "profile/user_stats_holder.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace sl::desktop_test {
namespace {

// The campaign button's face and edge (content/assets.json, campaign_upper_0).
constexpr glm::vec4 kButtonFace{0.09f, 0.1f, 0.14f, 1};
constexpr glm::vec4 kAccent{1, 0.72f, 0.12f, 1};
// The level fixture's target dummy (tests/content/assets.json).
constexpr glm::vec4 kWhite{1, 1, 1, 1};

class GameWindow : public GameWindowFixture {
 protected:
  void OpenMenu() {
    engine->LoadScene("MainMenu");
    Frames(2);
  }
  void OpenRange() {
    engine->LoadScene(0);
    Frames(1);
    auto* holder = engine->FindWithTag("MainDataHolder")->GetComponent<game::UserStatsHolder>();
    holder->selectedEnvID = 1;
    holder->selectedLevelID = 2;
    profile->WriteInt("isAutoFire", 0);
    engine->LoadScene("LevelFixture");
    Frames(30);
  }
  // Pixels across a row just below the middle whose colour is the one just
  // off the crosshair's line: how wide the dummy ahead is drawn.
  static int WidthAtCentre(const RgbaImage& frame) {
    const int y = frame.height / 2 + 30;
    const glm::u8vec4 body = frame.At(frame.width / 2 + 4, y);
    int n = 0;
    for (int x = 0; x < frame.width; ++x) {
      const glm::u8vec4 p = frame.At(x, y);
      n += std::abs(p.r - body.r) < 16 && std::abs(p.g - body.g) < 16 && std::abs(p.b - body.b) < 16
               ? 1
               : 0;
    }
    return n;
  }
};

TEST_F(GameWindow, TheMainMenuShowsItsPlayButtonAndItsChineseLabels) {
  OpenMenu();
  const RgbaImage frame = Frame();
  // Not blank: many colours over the frame.
  EXPECT_GT(DistinctColours(frame, 7), 50u);
  // The play (campaign) button: its dark face fills its rectangle, inside its
  // yellow edge, and its label 战役 is white glyphs on it, not a box.
  const PixelRect play = RectOf("MainCanvas/MainPanel/Campaign");
  const int area = (play.x1 - play.x0) * (play.y1 - play.y0);
  ASSERT_GT(area, 1000);
  EXPECT_GT(CountNear(frame, play, kButtonFace), area / 2) << "the button's face";
  EXPECT_GT(CountNear(frame, play, kAccent, 30), (play.x1 - play.x0)) << "its edge";
  const int lit = CountNear(frame, play, kWhite, 40);
  EXPECT_GT(lit, 100) << "the label's glyphs";
  EXPECT_LT(lit, area / 4);
  EXPECT_GE(session->text().made(), 5u) << "each label its texture";
}

TEST_F(GameWindow, AClickSentThroughSdlPressesTheButtonUnderIt) {
  OpenMenu();
  const PixelRect play = RectOf("MainCanvas/MainPanel/Campaign");
  ASSERT_FALSE(engine->FindPath("MainCanvas/EnvSelection")->activeInHierarchy());
  // Window coordinates are the frame's here (no high-DPI scale under Xvfb).
  ClickThroughSdl({(play.x0 + play.x1) / 2, (play.y0 + play.y1) / 2});
  Frames(2);
  EXPECT_TRUE(engine->FindPath("MainCanvas/EnvSelection")->activeInHierarchy());
  EXPECT_FALSE(engine->FindPath("MainCanvas/MainPanel")->activeInHierarchy());
}

TEST_F(GameWindow, ALevelIsDrawnUnderItsHudAndTheScopeNarrowsTheView) {
  OpenRange();
  ASSERT_TRUE(session->controls().Playing());
  RgbaImage frame = Frame();
  EXPECT_GT(session->renderStats().drawCalls, 0u);
  EXPECT_GT(session->renderStats().objects, 5u);
  EXPECT_GT(session->canvasStats().textPieces, 5u);
  // The HUD over the scene: the fire button's red face, the health bar.
  EXPECT_GT(CountNear(frame, RectOf("MainCanvas/HUD/HealthBar"), {0.85f, 0.2f, 0.2f, 1}, 25), 100);
  const PixelRect fire = RectOf("MainCanvas/HUD/Fire");
  EXPECT_GT(CountNear(frame, fire, kWhite, 40), 50) << "the fire button's label";
  EXPECT_FALSE(engine->FindPath("MainCanvas/Scope/Overlay")->activeInHierarchy());
  const int wide = WidthAtCentre(frame);
  // Zoomed through the scope: the dummy ahead fills far more of the view.
  session->controls().Tap(app::DesktopControls::Hud::kZoom);
  Frames(3);
  EXPECT_TRUE(PlayerEvents::Local()->zoom.active());
  EXPECT_TRUE(engine->FindPath("MainCanvas/Scope/Overlay")->activeInHierarchy());
  frame = Frame();
  const int narrow = WidthAtCentre(frame);
  EXPECT_GT(narrow, wide * 3) << "dummy " << wide << " px wide, zoomed " << narrow;
  // The scope's black ring where the wide view showed the level.
  EXPECT_GT(CountNear(frame, {0, 0, 40, kHeight}, {0, 0, 0, 1}, 30) +
                CountNear(frame, {kWidth / 2 - 20, 0, kWidth / 2 + 20, 10}, {0, 0, 0, 1}, 30),
            100);
}

// The hit marker as the window draws it, on the range's dummy in tap-to-fire:
// its strokes show round the crosshair the frame a round strikes, gone a
// fifth of a second later, and not at all when the round misses; a headshot
// draws its own, red, marker.
class HitMarkerWindow : public GameWindow {
 protected:
  // Pixels of the marker's four corners (clear of the crosshair's lines)
  // that differ from `before`.
  int Changed(const RgbaImage& before, const RgbaImage& after, const std::string& marker) {
    const PixelRect r = RectOf(marker);
    const int side = (r.x1 - r.x0) * 2 / 5;
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) {
        const bool corner =
            (x < r.x0 + side || x >= r.x1 - side) && (y < r.y0 + side || y >= r.y1 - side);
        if (!corner) continue;
        const glm::ivec3 d = glm::abs(glm::ivec3(before.At(x, y)) - glm::ivec3(after.At(x, y)));
        n += std::max({d.r, d.g, d.b}) > 60 ? 1 : 0;
      }
    return n;
  }
  // The frame before and right after one tap of the fire button at `pitch`,
  // drawn without the effects: the shot's tracer, dust and hole lie round the
  // crosshair too, and the marker is what is looked at.
  std::pair<RgbaImage, RgbaImage> ShootAt(float pitch) {
    EffectPool::Of(*engine).SetShown(false);
    engine->FindPath("Player/FirstPersonView")
        ->GetComponent<FirstPersonCamera>()
        ->SetEulerAngles({pitch, 90});
    Frames(40);  // past the pistol's fire interval, every marker gone
    RgbaImage before = Frame();
    EXPECT_TRUE(session->controls().Press(app::DesktopControls::Hud::kFire));
    Frames(1);
    session->controls().Release(app::DesktopControls::Hud::kFire);
    return {std::move(before), Frame()};
  }
};

TEST_F(HitMarkerWindow, ItsStrokesShowOnAHitAndNotOnAMiss) {
  OpenRange();
  const std::string body = "MainCanvas/HUD/HitMarker", head = "MainCanvas/HUD/HeadshotMarker";
  auto [before, missed] = ShootAt(-40);  // the sky over the dummy
  EXPECT_FALSE(engine->FindPath(body)->activeSelf());
  EXPECT_LT(Changed(before, missed, body), 5) << "a miss draws no marker";

  auto [aiming, hit] = ShootAt(6);  // the dummy's body
  ASSERT_TRUE(engine->FindPath(body)->activeSelf());
  const int strokes = Changed(aiming, hit, body);
  EXPECT_GT(strokes, 40) << "the marker's strokes over the dummy";
  Frames(15);
  EXPECT_LT(Changed(aiming, Frame(), body), strokes / 8) << "gone after a fifth of a second";

  auto [sights, headshot] = ShootAt(0);  // the head
  ASSERT_TRUE(engine->FindPath(head)->activeSelf());
  EXPECT_FALSE(engine->FindPath(body)->activeSelf());
  const PixelRect r = RectOf(head);
  EXPECT_GT(CountNear(headshot, r, {1, 0.22f, 0.16f, 1}, 40), 30) << "red strokes";
  EXPECT_EQ(CountNear(hit, r, {1, 0.22f, 0.16f, 1}, 40), 0) << "the body's marker is not red";
}

// The main menu's quit, confirmed, ends the window's play, as the phone's
// platform side ends the application when asked; cancelled, the game plays on.
TEST_F(GameWindow, TheMenusConfirmedQuitEndsThePlay) {
  OpenMenu();
  auto centre = [&](const std::string& path) {
    const PixelRect r = RectOf(path);
    return glm::ivec2((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
  };
  ClickThroughSdl(centre("MainCanvas/MainPanel/Quit"));
  Frames(2);
  ASSERT_TRUE(engine->FindPath("MainCanvas/ExitPanel")->activeInHierarchy());
  ClickThroughSdl(centre("MainCanvas/ExitPanel/No"));
  app::WindowRun run = app::PlayInWindow(*engine, *session, 1.0 / 60, 0.5);
  EXPECT_FALSE(run.quit);
  EXPECT_EQ(run.frames, 30u);
  EXPECT_FALSE(engine->FindPath("MainCanvas/ExitPanel")->activeInHierarchy());

  ClickThroughSdl(centre("MainCanvas/MainPanel/Quit"));
  Frames(2);
  ClickThroughSdl(centre("MainCanvas/ExitPanel/Yes"));
  run = app::PlayInWindow(*engine, *session, 1.0 / 60, 10.0);
  EXPECT_TRUE(run.quit);
  EXPECT_FALSE(run.closed);
  EXPECT_LE(run.frames, 2u) << "ended right after the frame that asked";
  EXPECT_EQ(engine->activeScene().name(), "MainMenu");
}

// A script's window plays every sound and keeps the record its sound checks
// read: the record keeps its bound however long the window plays, one past
// it being the smallest run that shows it, while every sound still counts.
TEST_F(GameWindow, ItsRecordOfSoundsKeepsItsBoundWhileEverySoundPlays) {
  if (!session->audible()) GTEST_SKIP() << "no sound here: " << session->silentBecause();
  RecordingAudioBackend* record = AudioSystem::Of(*engine).recording();
  ASSERT_NE(record, nullptr) << "a window under a script records what it plays";
  const auto* click =
      static_cast<const AudioClip*>(engine->assets().Find(AudioClip::kKind, "click_select"));
  ASSERT_NE(click, nullptr);
  const std::size_t before = record->received();
  AudioEvent shot;
  shot.call = AudioCall::kOneShot;
  shot.source = 1;
  shot.sourcePath = "GPSoundManager/Effects";
  shot.clip = click;
  shot.clipName = "click_select";
  for (std::size_t i = 0; i <= RecordingAudioBackend::kKept; ++i) {
    shot.frame = i;
    AudioSystem::Of(*engine).Submit(shot);
  }
  EXPECT_EQ(record->received() - before, RecordingAudioBackend::kKept + 1);
  EXPECT_EQ(record->kept(), RecordingAudioBackend::kKept);
  EXPECT_GE(record->Count(AudioCall::kOneShot, "click_select"), RecordingAudioBackend::kKept + 1);
  EXPECT_EQ(record->events().back().clipName, "click_select");
}

// The program itself: the game's road from the consent screen into a level
// and back, in a window, a picture written at each stage.
TEST(GameProgram, PlaysItsRoadInAWindowUnderAScript) {
  if (auto why = EnsureDisplay()) GTEST_SKIP() << "desktop tests skipped: " << *why;
  sl::test::TempDir dir;
  const std::string script =
      std::filesystem::path(STRIKELINE_CONTENT_DIR) / "scripts/window_play.script";
  const sl::test::ProgramRun run =
      sl::test::RunProgram("--window 640x360 --seed 1 --script '" + script + "'",
                           dir.path().string(), "SDL_AUDIODRIVER=dummy", 120);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const char* stage : {"1_consent", "3_menu", "6_level", "7_pause", "8_back_in_menu"}) {
    const auto png = dir.path() / "stages" / (std::string(stage) + ".png");
    ASSERT_TRUE(std::filesystem::exists(png)) << png;
    EXPECT_GT(std::filesystem::file_size(png), 2000u) << png << ": a picture, not a blank";
  }
}

// The shipped script of the game's feedback, in a window: its checks hold
// and it writes each of its pictures.
TEST(GameProgram, PlaysTheHitFeedbackScriptInAWindow) {
  if (auto why = EnsureDisplay()) GTEST_SKIP() << "desktop tests skipped: " << *why;
  sl::test::TempDir dir;
  const std::string script =
      std::filesystem::path(STRIKELINE_CONTENT_DIR) / "scripts/hit_feedback.script";
  const sl::test::ProgramRun run =
      sl::test::RunProgram("--window 640x360 --seed 1 --script '" + script + "'",
                           dir.path().string(), "SDL_AUDIODRIVER=dummy", 120);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const char* picture :
       {"1_settings", "2_level", "3_hit", "4_kill", "5_hurt", "6_pause", "7_pause_changed"}) {
    const auto png = dir.path() / "feedback" / (std::string(picture) + ".png");
    ASSERT_TRUE(std::filesystem::exists(png)) << png;
    EXPECT_GT(std::filesystem::file_size(png), 2000u) << png << ": a picture, not a blank";
  }
}

// The places' script: the first level of each environment drawn from four
// spots, each place's props checked before its pictures are written.
TEST(GameProgram, DrawsThePlacesUnderTheirScript) {
  if (auto why = EnsureDisplay()) GTEST_SKIP() << "desktop tests skipped: " << *why;
  sl::test::TempDir dir;
  const std::string script =
      std::filesystem::path(STRIKELINE_CONTENT_DIR) / "scripts/places.script";
  const sl::test::ProgramRun run =
      sl::test::RunProgram("--window 640x360 --seed 1 --script '" + script + "'",
                           dir.path().string(), "SDL_AUDIODRIVER=dummy", 180);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const char* picture : {"pool_start", "pool_corner", "pool_edge", "pool_cabins",
                              "turren_start", "turren_yard", "turren_gantry", "turren_tanks",
                              "forest_start", "forest_clearing", "forest_hill", "forest_cliffs"}) {
    const auto png = dir.path() / "places" / (std::string(picture) + ".png");
    ASSERT_TRUE(std::filesystem::exists(png)) << png;
    EXPECT_GT(std::filesystem::file_size(png), 2000u) << png << ": a picture, not a blank";
  }
}

}  // namespace
}  // namespace sl::desktop_test

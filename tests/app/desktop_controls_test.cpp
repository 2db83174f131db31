// The desktop's controls on the level fixture's range (level 2 of environment
// 1), without a window: window events go in as values, and what comes out is
// what the HUD's own controls do, read from the game's components.

#include "app/desktop_controls.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/content_folders.h"
#include "combat/to_get_active_weapon_status.h"
#include "mission/game_player_input.h"
#include "mission/level_manager_script.h"
#include "platform/core/engine.h"
#include "platform/fps/first_person_camera.h"
#include "platform/input/input_system.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/ui_pointer.h"
#include "profile/user_stats_holder.h"

namespace sl::app::test {
namespace {

// Frame counts below stand for time: 30 frames are half a second, 200 about 3.3 seconds.
constexpr double kFrame = 1.0 / 60;

// Drives DesktopControls against a real engine with a profile in memory. Events go straight to
// Handle, and the results are read from the game's components. What is checked right after an
// event happened inside Handle; what is checked after Frames may have needed the engine to step.
class DesktopControlsTest : public ::testing::Test {
 protected:
  // Scene 0 is loaded and stepped first because the level choice is written to the object tagged
  // MainDataHolder. The choice and the settings are in place before LevelFixture loads, and the
  // controls are made once the level is there.
  void SetUp() override {
    engine = std::make_unique<Engine>();
    LoadContentFolders(*engine, {STRIKELINE_CONTENT_DIR, STRIKELINE_FIXTURE_CONTENT_DIR});
    engine->LoadScene(0);
    engine->Step(kFrame);
    auto* holder = engine->FindWithTag("MainDataHolder")->GetComponent<game::UserStatsHolder>();
    holder->selectedEnvID = 1;
    holder->selectedLevelID = 2;
    // Manual fire keeps the fire button on the HUD. In automatic fire it is hidden, and the tests
    // that hold fire could not press it.
    profile.WriteInt("isAutoFire", 0);
    profile.WriteInt("sensivity", 1);
    engine->LoadScene("LevelFixture");
    controls = std::make_unique<DesktopControls>(*engine);
    Frames(30);  // the pistol is in hand half a second in
  }
  void TearDown() override {
    controls.reset();
    engine.reset();  // while the profile is installed
  }

  // The controls get their turn before the engine's, with the same frame time, so what they do is
  // part of that frame. Events sent through Handle need no frame of their own to arrive.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      controls->BeforeFrame(kFrame);
      engine->Step(kFrame);
    }
  }
  void Send(WindowEvent::Kind kind, int key = 0) {
    WindowEvent e;
    e.kind = kind;
    e.key = key;
    controls->Handle(e);
  }
  // A tap: press and release with no frame between. To hold a key over some frames, send the two
  // events apart.
  void Key(int key) {
    Send(WindowEvent::Kind::kKeyDown, key);
    Send(WindowEvent::Kind::kKeyUp, key);
  }
  void Mouse(WindowEvent::Kind kind, glm::vec2 at, int button = SDL_BUTTON_LEFT) {
    WindowEvent e;
    e.kind = kind;
    e.position = at;
    e.key = button;
    controls->Handle(e);
  }
  game::LevelManagerScript& manager() {
    return *engine->FindWithTag("LevelManager")->GetComponent<game::LevelManagerScript>();
  }
  game::GamePlayerInput& input() {
    return *engine->FindWithTag("Player")->GetComponent<game::GamePlayerInput>();
  }
  FirstPersonCamera& view() {
    return *engine->FindPath("Player/FirstPersonView")->GetComponent<FirstPersonCamera>();
  }
  // The number in a weapon's name is one more than its slot key: key 1 gives 2Pistol and key 2
  // gives 3Shotgun.
  std::string weapon() {
    return engine->FindWithTag("Player")
        ->GetComponent<game::ToGetActiveWeaponStatus>()
        ->activeWeaponName;
  }
  bool Shown(const char* path) { return engine->FindPath(path)->activeInHierarchy(); }

  MemoryStore profile;
  StoreRegistry::Scope installed{profile};
  std::unique_ptr<Engine> engine;
  std::unique_ptr<DesktopControls> controls;
};

TEST_F(DesktopControlsTest, KeysPressTheHudControlsTheirButtonsAre) {
  ASSERT_TRUE(controls->Playing());
  EXPECT_TRUE(controls->captured());
  // No frame runs between the key and the checks, so the button has to act within Handle itself.
  Key(SDLK_r);
  EXPECT_TRUE(manager().isWeaponReload) << "R is the reload button";
  EXPECT_TRUE(input().isReload);
  Key(SDLK_c);
  EXPECT_TRUE(manager().isCrouch) << "C is the crouch button";
  EXPECT_TRUE(input().isCrouch);
  Send(WindowEvent::Kind::kKeyDown, SDLK_SPACE);
  EXPECT_TRUE(input().isJump) << "Space holds the jump button";
  Send(WindowEvent::Kind::kKeyUp, SDLK_SPACE);
  EXPECT_FALSE(input().isJump);
  Key(SDLK_g);
  EXPECT_EQ(profile.ReadInt("GrenadeCounter"), 2) << "G is the grenade button";
  Frames(200);  // the throw, its blast and the pistol back in hand
  EXPECT_EQ(weapon(), "2Pistol");
  Key(SDLK_2);
  Frames(30);
  EXPECT_EQ(weapon(), "3Shotgun") << "2 is slot two";
  Key(SDLK_1);
  Frames(30);
  EXPECT_EQ(weapon(), "2Pistol") << "1 is slot one";
  WindowEvent wheel;
  wheel.kind = WindowEvent::Kind::kWheel;
  wheel.wheel = 1;
  controls->Handle(wheel);
  Frames(30);
  EXPECT_NE(weapon(), "2Pistol") << "the wheel steps to the next weapon";
  Key(SDLK_q);
  Frames(30);
  EXPECT_EQ(weapon(), "2Pistol") << "Q steps back";
}

// Q and E step back and forth from the weapon in hand, whichever key or
// button put it there, and the HUD names it.
TEST_F(DesktopControlsTest, EStepsForwardAsQStepsBackFromTheWeaponInHand) {
  auto label = [&] {
    return engine->FindPath("MainCanvas/HUD/WeaponName")->GetComponent<RichText>()->text;
  };
  ASSERT_EQ(weapon(), "2Pistol");
  struct Press {
    int key;
    const char* inHand;
    const char* shown;
  };
  // Each row starts from the weapon the row before left in hand, so the order matters. From the
  // pistol, Q gives the knife, 1 the pistol and E the shotgun. Near the end a second E at the last
  // weapon changes nothing, and the Q after it goes straight to the pistol, so the blocked step is
  // not counted.
  const Press presses[] = {
      {SDLK_q, "1Knife", "匕首"},     {SDLK_1, "2Pistol", "手枪-75"},
      {SDLK_e, "3Shotgun", "霰弹枪"}, {SDLK_q, "2Pistol", "手枪-75"},
      {SDLK_2, "3Shotgun", "霰弹枪"}, {SDLK_q, "2Pistol", "手枪-75"},
      {SDLK_e, "3Shotgun", "霰弹枪"}, {SDLK_e, "3Shotgun", "霰弹枪"},  // the last one owned
      {SDLK_q, "2Pistol", "手枪-75"},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(std::string(SDL_GetKeyName(p.key)) + " to " + p.inHand);
    Key(p.key);
    Frames(30);
    EXPECT_EQ(weapon(), p.inHand);
    EXPECT_EQ(label(), p.shown);
  }
}

TEST_F(DesktopControlsTest, EscapePausesAndFreesThePointerWhichThenPressesThePanel) {
  Key(SDLK_ESCAPE);
  EXPECT_EQ(engine->time().timeScale, 0);
  EXPECT_TRUE(Shown("MainCanvas/PausePanel"));
  // The pause is seen at once; the release of the pointer is checked after the controls have had a
  // frame to notice it.
  Frames(1);
  EXPECT_FALSE(controls->Playing());
  EXPECT_FALSE(controls->captured()) << "the pointer is let go in the pause panel";
  // A click on the resume button through the pointer, as a finger's.
  const glm::vec2 resume = UiPointer::Of(*engine)
                               .layout()
                               .RectOf(*engine->FindPath("MainCanvas/PausePanel/Resume"))
                               .centre();
  Mouse(WindowEvent::Kind::kPointerDown, resume);
  Mouse(WindowEvent::Kind::kPointerUp, resume);
  Frames(1);
  EXPECT_EQ(engine->time().timeScale, 1);
  EXPECT_FALSE(Shown("MainCanvas/PausePanel"));
  // BeforeFrame runs ahead of the step, so a resume that comes during one frame's step reaches the
  // controls in the next.
  Frames(1);
  EXPECT_TRUE(controls->captured()) << "captured again before the next frame";
  Key(SDLK_ESCAPE);
  Key(SDLK_ESCAPE);
  EXPECT_EQ(engine->time().timeScale, 1) << "Esc again is the resume button";
}

TEST_F(DesktopControlsTest, TheCapturedMouseFiresZoomsAndLooks) {
  Frames(1);
  ASSERT_TRUE(controls->captured());
  Mouse(WindowEvent::Kind::kPointerDown, {10, 10});
  EXPECT_TRUE(input().isFire) << "the left button holds the fire button, wherever the pointer is";
  Mouse(WindowEvent::Kind::kPointerUp, {10, 10});
  EXPECT_FALSE(input().isFire);
  // Zoom switches on the press alone: no release is sent, and the second press below switches it
  // off again. The overlay is given two frames to follow.
  Mouse(WindowEvent::Kind::kPointerDown, {10, 10}, SDL_BUTTON_RIGHT);
  EXPECT_TRUE(manager().isZoom) << "the right button taps zoom";
  Frames(2);
  EXPECT_TRUE(Shown("MainCanvas/Scope/Overlay")) << "the scope's sight shows while zoomed";
  Mouse(WindowEvent::Kind::kPointerDown, {10, 10}, SDL_BUTTON_RIGHT);
  EXPECT_FALSE(manager().isZoom);
  Frames(2);
  EXPECT_FALSE(Shown("MainCanvas/Scope/Overlay"));
  // 40 pixels right at half a look-area pixel each, 0.3 degrees a pixel.
  const glm::vec2 before = view().eulerAngles();
  WindowEvent move;
  move.kind = WindowEvent::Kind::kPointerMove;
  move.motion = {40, 0};
  controls->Handle(move);
  // 40 pixels * 0.5 * 0.3 degrees = 6 degrees, positive to the right. The view has turned before
  // any frame runs.
  EXPECT_NEAR(view().eulerAngles().y - before.y, 6, 1e-3);
  // In automatic fire the fire button is hidden: the left button does nothing.
  engine->FindPath("MainCanvas/HUD/FireMode")->GetComponent<Button>()->Click();
  ASSERT_TRUE(manager().isAutoFiring);
  EXPECT_FALSE(controls->Press(DesktopControls::Hud::kFire));
}

TEST_F(DesktopControlsTest, WasdWalksAlongTheViewAndAWallStopsIt) {
  Entity& player = *engine->FindWithTag("Player");
  const glm::vec3 start = player.transform().position();
  // Facing +x (yaw 90): W for half a second is 2 m along x.
  Send(WindowEvent::Kind::kKeyDown, SDLK_w);
  // Two metres in half a second is 4 m/s, the speed the later distances rest on: 15 frames of D
  // give 1 m.
  Frames(30);
  Send(WindowEvent::Kind::kKeyUp, SDLK_w);
  EXPECT_NEAR(player.transform().position().x - start.x, 2, 0.05);
  EXPECT_NEAR(player.transform().position().z, start.z, 1e-3);
  // D is to the right of the view: -z when facing +x.
  Send(WindowEvent::Kind::kKeyDown, SDLK_d);
  Frames(15);
  Send(WindowEvent::Kind::kKeyUp, SDLK_d);
  EXPECT_NEAR(player.transform().position().z - start.z, -1, 0.05);
  // On and on ahead, the range's wall stops the walk.
  Send(WindowEvent::Kind::kKeyDown, SDLK_w);
  // Ten seconds at 4 m/s would be 40 m, so a distance under 30 means that something stopped the
  // player. With the key still down, another second would add 4 m, yet x stays within a
  // millimetre.
  Frames(600);
  const float stopped = player.transform().position().x;
  Frames(60);
  EXPECT_NEAR(player.transform().position().x, stopped, 1e-3);
  EXPECT_LT(stopped - start.x, 30);
  // Paused, nothing walks.
  Key(SDLK_ESCAPE);
  Send(WindowEvent::Kind::kKeyDown, SDLK_s);
  Frames(30);
  EXPECT_NEAR(player.transform().position().x, stopped, 1e-3);
}

TEST_F(DesktopControlsTest, TheGyroscopeTurnsTheViewAsItsSettingSays) {
  struct Case {
    GyroMode mode;
    bool zoomed;
    bool turns;
  };
  const Case cases[] = {
      {GyroMode::kZoomed, false, false},
      {GyroMode::kZoomed, true, true},
      {GyroMode::kAlways, false, true},
      {GyroMode::kOff, true, false},
  };
  for (const Case& c : cases) {
    controls->gyro().SetMode(c.mode);
    // Zoom carries over from case to case, so it is tapped only when it differs: on for the second
    // case, off for the third and on again for the fourth.
    if (manager().isZoom != c.zoomed) controls->Tap(DesktopControls::Hud::kZoom);
    Frames(1);
    const glm::vec2 before = view().eulerAngles();
    WindowEvent gyro;
    gyro.kind = WindowEvent::Kind::kGyro;
    gyro.rates = {0, -1, 0};  // turning right at a radian a second
    controls->Handle(gyro);
    // One reading keeps turning the view over all these frames: 1 rad/s for half a second is 0.5
    // rad, about 28.6 degrees. A negative y rate raises the yaw.
    Frames(30);
    // A plain difference is enough because the yaw stays well below 360: it starts at 90, and the
    // two turning cases take it to about 147.
    const float turned = view().eulerAngles().y - before.y;
    if (c.turns)
      EXPECT_NEAR(turned, 0.5 * 57.2958, 0.5) << static_cast<int>(c.mode) << " zoomed " << c.zoomed;
    else
      EXPECT_NEAR(turned, 0, 1e-3) << static_cast<int>(c.mode) << " zoomed " << c.zoomed;
    // Ends the turning, which would otherwise run on into the next case's frames.
    WindowEvent gone;
    gone.kind = WindowEvent::Kind::kControllerGone;
    controls->Handle(gone);
  }
}

// For these events the key field holds an SDL button or axis number. A is held as Space is, and
// Start pauses as Esc does.
TEST_F(DesktopControlsTest, TheControllerPressesTheSameControls) {
  Send(WindowEvent::Kind::kControllerDown, SDL_CONTROLLER_BUTTON_X);
  EXPECT_TRUE(manager().isWeaponReload);
  Send(WindowEvent::Kind::kControllerDown, SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(input().isJump);
  Send(WindowEvent::Kind::kControllerUp, SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(input().isJump);
  WindowEvent trigger;
  trigger.kind = WindowEvent::Kind::kControllerAxis;
  trigger.key = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  trigger.value = 0.9f;
  controls->Handle(trigger);
  EXPECT_TRUE(input().isFire) << "the right trigger holds fire";
  trigger.value = 0.1f;
  controls->Handle(trigger);
  EXPECT_FALSE(input().isFire);
  Send(WindowEvent::Kind::kControllerDown, SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(engine->time().timeScale, 0);
}

TEST(DesktopControlsMenu, TheMenuIsNoPlayAndItsPointerIsAFinger) {
  MemoryStore profile;
  StoreRegistry::Scope installed(profile);
  auto owned = std::make_unique<Engine>();  // gone while the profile is installed
  Engine& engine = *owned;
  LoadContentFolders(engine, {STRIKELINE_CONTENT_DIR});
  engine.LoadScene("MainMenu");
  engine.Step(kFrame);
  DesktopControls controls(engine);
  controls.BeforeFrame(kFrame);
  EXPECT_FALSE(controls.Playing());
  EXPECT_FALSE(controls.captured());
  EXPECT_FALSE(controls.Tap(DesktopControls::Hud::kReload)) << "no HUD in the menu";
  const glm::vec2 campaign = UiPointer::Of(engine)
                                 .layout()
                                 .RectOf(*engine.FindPath("MainCanvas/MainPanel/Campaign"))
                                 .centre();
  // The pointer is not captured here, so the click goes by its position and lands on the button
  // there. The selection panel is looked for after one step.
  for (auto kind : {WindowEvent::Kind::kPointerDown, WindowEvent::Kind::kPointerUp}) {
    WindowEvent e;
    e.kind = kind;
    e.position = campaign;
    e.key = SDL_BUTTON_LEFT;
    controls.Handle(e);
  }
  engine.Step(kFrame);
  EXPECT_TRUE(engine.FindPath("MainCanvas/EnvSelection")->activeInHierarchy());
}

}  // namespace
}  // namespace sl::app::test

namespace sl::app::test {
namespace {

// F3 switches the level HUD's frame-rate readout, as its setting does, and
// stores it; off a level it does nothing.
TEST(DesktopFrameRateKey, F3SwitchesTheReadoutAndStoresIt) {
  MemoryStore profile;
  StoreRegistry::Scope installed(profile);
  auto engine = std::make_unique<Engine>();
  LoadContentFolders(*engine, {STRIKELINE_CONTENT_DIR});
  engine->LoadScene(0);
  engine->Step(kFrame);
  auto* holder = engine->FindWithTag("MainDataHolder")->GetComponent<game::UserStatsHolder>();
  holder->selectedEnvID = 1;
  holder->selectedLevelID = 1;
  DesktopControls controls(*engine);
  // Press and release in one go, then a step so that the readout can follow. BeforeFrame is not
  // called, so the key has to work through Handle alone.
  const auto f3 = [&] {
    for (auto kind : {WindowEvent::Kind::kKeyDown, WindowEvent::Kind::kKeyUp}) {
      WindowEvent e;
      e.kind = kind;
      e.key = SDLK_F3;
      controls.Handle(e);
    }
    engine->Step(kFrame);
  };
  f3();  // the consent scene: no readout to switch
  engine->LoadScene("MainMenu");
  for (int i = 0; i < 3; ++i) engine->Step(kFrame);
  f3();  // nor in the menu, whose settings show the setting but no readout
  EXPECT_EQ(profile.ReadInt("showFrameRate"), 0);
  engine->LoadScene("1_scifi1");
  for (int i = 0; i < 10; ++i) engine->Step(kFrame);
  Entity& readout = *engine->FindPath("MainCanvas/HUD/FrameRate");
  EXPECT_FALSE(readout.activeInHierarchy()) << "off on a first run";
  // The readout and the stored setting change together, and the second press brings both back: 0,
  // 1, 0.
  f3();
  EXPECT_TRUE(readout.activeInHierarchy());
  EXPECT_EQ(profile.ReadInt("showFrameRate"), 1);
  f3();
  EXPECT_FALSE(readout.activeInHierarchy());
  EXPECT_EQ(profile.ReadInt("showFrameRate"), 0);
  engine.reset();
}

}  // namespace
}  // namespace sl::app::test

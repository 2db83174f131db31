/*
 * Opens a small level and calls what its buttons call, then checks the effects: input flags,
 * player activities, HUD entities, stored settings, recorded sounds and log lines. A button raises
 * a flag at once, but the flag becomes an activity only when the engine steps, so tests step
 * between press and check. Settings that apply at opening are written to the store before Open.
 * Opening again builds a new scene while the store, engine and assets carry on, so the manager has
 * to be fetched afresh after each load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/game_play_sound_handler.h"
#include "mission/game_player_input.h"
#include "mission/game_touch_look.h"
#include "mission/level_manager_script.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/fps/weapon_set.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "profile/user_stats_holder.h"
#include "support/frames.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60;
// The manager's color list holds this at index 0 and the selected colour at index 1.
const glm::vec4 kUnselected{0.5f, 0.5f, 0.5f, 1};
const glm::vec4 kSelected{1, 0.8f, 0, 1};

// A level scene as the content builds it: the player with its input and two
// weapons, the level manager with its HUD, the touch-look area and the
// gameplay sound handler. Assets live in the fixture, so reloads share them.
class LevelManagerTest : public ::testing::Test {
 protected:
  LevelManagerTest() {
    for (const char* n : {"headshot", "explosion", "click", "fire0", "fire1", "fire2"})
      clips.push_back(std::make_unique<sl::AudioClip>(n, 1.0));
    off = std::make_unique<sl::Sprite>("off", glm::ivec2(1));
    on = std::make_unique<sl::Sprite>("on", glm::ivec2(1));
    // BuildLevel runs anew for a load, so entity and component pointers from an earlier load must
    // not be used after it.
    engine.RegisterScene("Level", [this](sl::Scene& s) { BuildLevel(s); });
    engine.SetBuildList({"Level"});
  }

  // Returns null for an unknown name, so the names asked for in BuildLevel have to match the
  // constructor's list.
  sl::AudioClip* Clip(std::string_view name) {
    for (auto& c : clips)
      if (c->name() == name) return c.get();
    return nullptr;
  }

  void BuildLevel(sl::Scene& s) {
    sl::Entity& player = s.CreateRoot("Player");
    player.SetTag("Player");
    player.AddComponent<sl::PlayerEvents>();
    for (const char* name : {"2Pistol", "3Shotgun"}) {
      auto child = std::make_unique<sl::Entity>(name);
      auto* w = child->AddComponent<sl::Weapon>();
      // The clip starts full, 10 of 10, which is why a reload is refused until a test takes a
      // round out.
      w->clipSize = 10;
      w->ammo = 10;
      w->clips = 2;
      w->reloadTime = 1;
      player.AddChild(std::move(child));
    }
    auto* set = player.AddComponent<sl::WeaponSet>();
    // Weapon indices count from 1 and ignore the digit in the name: 1 is 2Pistol and 2 is
    // 3Shotgun.
    set->startIndex = 1;
    // Tests that change weapon wait 0.3 s, just over this.
    set->switchTime = 0.25f;
    player.AddComponent<GamePlayerInput>();

    sl::Entity& look = s.CreateRoot("LookArea");
    look.AddComponent<GameTouchLook>();

    sl::Entity& sound = s.CreateRoot("GPSound");
    sound.SetTag("GP_SoundManager");
    // Sources stay silent at load, so a sound that is heard comes from a call the test made.
    sound.AddComponent<sl::AudioSource>()->playOnAwake = false;
    sound.AddComponent<GamePlaySoundHandler>();

    sl::Entity& hud = s.CreateRoot("HUD");
    // The HUD owns what this makes; the reference stays good for wiring, and Hud(name) finds the
    // same entity by path.
    auto make = [&hud](const char* name) -> sl::Entity& {
      return hud.AddChild(std::make_unique<sl::Entity>(name));
    };
    // Left shown, and the mode image below left without a sprite, so a stored mode that is neither
    // 0 nor 1 can be seen to change nothing.
    sl::Entity& fire = make("Fire");
    sl::Entity& mode = make("Mode");
    auto* mode_face = mode.AddComponent<sl::Image>();
    sl::Entity& logo = make("Headshot");
    // Hidden at the start, like the loading screen, so a test that sees it shown knows the manager
    // did it.
    logo.SetActive(false);
    sl::Entity& loading = make("Loading");
    loading.SetActive(false);
    sl::Entity& check = make("CheckMark");
    check.AddComponent<sl::Image>();
    sl::Entity& toggle = make("SoundToggle");
    auto* sound_toggle = toggle.AddComponent<sl::Toggle>();
    // The position in this list is the sensitivity level: OnSensivityClick(2) colours the third
    // image.
    std::vector<sl::Ref<sl::Image>> sensitivity;
    for (int i = 0; i < 3; ++i)
      sensitivity.emplace_back(
          make(("Sensivity" + std::to_string(i)).c_str()).AddComponent<sl::Image>());

    sl::Entity& manager = s.CreateRoot("LevelManager");
    manager.SetTag("LevelManager");
    auto* source = manager.AddComponent<sl::AudioSource>();
    source->playOnAwake = false;
    auto* m = manager.AddComponent<LevelManagerScript>();
    m->source = source;
    m->headshot = &logo;
    m->headshotSoundEffect = Clip("headshot");
    m->explosionClip = Clip("explosion");
    m->btnClick = Clip("click");
    // More than one clip, so the random choice in TriggerFireSound can be observed.
    m->fireEffects = {Clip("fire0"), Clip("fire1"), Clip("fire2")};
    m->btnFire = &fire;
    m->loadingScreen = &loading;
    m->pauseSoundToggle = sound_toggle;
    m->toggleCheckMark = &check;
    m->btnAutoFireImage = mode_face;
    // Indexed by the stored fire mode: 0 gives the tap face, 1 the auto-fire face.
    m->OnOffSprites = {off.get(), on.get()};
    m->btnSensivity = sensitivity;
    m->color = {kUnselected, kSelected};
  }

  // Loads the level and runs its first frame.
  void Open() {
    engine.LoadScene("Level");
    engine.Step(kDt);
  }
  void Seconds(double s) { sl::test::StepSeconds(engine, s, kDt); }
  // Goes through the shared instance, so after a reload it gives the new level's manager.
  LevelManagerScript& Manager() { return *LevelManagerScript::instance; }
  GamePlayerInput& Input() { return *GamePlayerInput::instance; }
  sl::PlayerEvents& Player() {
    return *engine.FindPath("Player")->GetComponent<sl::PlayerEvents>();
  }
  // Finds hidden children too, which the checks on the loading screen depend on.
  sl::Entity& Hud(const char* child) { return *engine.FindPath(std::string("HUD/") + child); }
  sl::RecordingAudioBackend& Recorded() { return *sl::AudioSystem::Of(engine).recording(); }
  // Counts whole lines that match exactly, over all that was logged since the last ClearLines.
  std::size_t LogCount(std::string_view line) {
    const auto& lines = engine.log().lines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
  }

  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
  std::vector<std::unique_ptr<sl::AudioClip>> clips;
  std::unique_ptr<sl::Sprite> off, on;
};

// Mode 1 hides the fire button and fires by itself, mode 0 shows the button, and 7 matches
// neither, so what the scene set up stays and nothing is logged.
TEST_F(LevelManagerTest, StoredFireModeIsAppliedWhenTheLevelOpens) {
  struct Case {
    int stored;
    bool fireButtonShown;
    bool autoFiring;
    int modeType;
    const char* face;  // null: the scene's face kept
    const char* logLine;
  };
  // The scene sets the fire button shown and tap mode; 7 is out of range.
  for (const Case& c : {Case{1, false, true, 1, "on", "AUTOFIRE MODE"},
                        Case{0, true, false, 0, "off", "TAP FIRE MODE"},
                        Case{7, true, false, 0, nullptr, nullptr}}) {
    SCOPED_TRACE(c.stored);
    store.WriteInt("isAutoFire", c.stored);
    // The log outlives the scenes, so without this the second pass would also count the first
    // pass's line.
    engine.log().ClearLines();
    Open();
    LevelManagerScript& m = Manager();
    EXPECT_EQ(m.btnFire->activeSelf(), c.fireButtonShown);
    EXPECT_EQ(m.isAutoFiring, c.autoFiring);
    EXPECT_EQ(m.modeType, c.modeType);
    const sl::Sprite* face = m.btnAutoFireImage->sprite;
    // The scene gives the image no sprite, so "none" stands for a face that was left untouched.
    EXPECT_EQ(face ? face->name() : std::string("none"), c.face ? c.face : "none");
    if (c.logLine) {
      EXPECT_EQ(LogCount(c.logLine), 1u);
    }
    // The sum catches a line from the wrong mode as well: one in total for a known mode, none for
    // 7.
    EXPECT_EQ(LogCount("AUTOFIRE MODE") + LogCount("TAP FIRE MODE"), c.logLine ? 1u : 0u);
    EXPECT_EQ(store.ReadInt("isAutoFire"), c.stored);  // never repaired
  }
}

TEST_F(LevelManagerTest, FireModeButtonRoundTripStopsFiringOnEachPress) {
  store.WriteInt("isAutoFire", 1);
  Open();
  LevelManagerScript& m = Manager();

  // Fire is held when the mode changes; the press must drop it, or the player would go on shooting
  // in the new mode.
  Input().ISFireStart();
  m.BtnOnAutoFireClick();
  EXPECT_FALSE(Input().isFire);
  EXPECT_EQ(store.ReadInt("isAutoFire"), 0);
  EXPECT_TRUE(m.btnFire->activeSelf());
  EXPECT_FALSE(m.isAutoFiring);
  EXPECT_EQ(m.btnAutoFireImage->sprite, off.get());

  Input().ISFireStart();
  m.BtnOnAutoFireClick();
  EXPECT_FALSE(Input().isFire);
  EXPECT_EQ(store.ReadInt("isAutoFire"), 1);
  EXPECT_FALSE(m.btnFire->activeSelf());
  EXPECT_TRUE(m.isAutoFiring);
  EXPECT_EQ(m.modeType, 1);
  EXPECT_EQ(m.btnAutoFireImage->sprite, on.get());

  // Any value but 0 counts as on: the button turns it off.
  store.WriteInt("isAutoFire", 4);
  // The button decides from the stored value at the press, not from the mode in force: 4 goes to
  // 0, not to 1.
  m.BtnOnAutoFireClick();
  EXPECT_EQ(store.ReadInt("isAutoFire"), 0);
}

TEST_F(LevelManagerTest, RunTimeModeSwitchesLeaveTheStoredModeAlone) {
  store.WriteInt("isAutoFire", 1);
  Open();
  LevelManagerScript& m = Manager();
  // Opening has already logged its mode line; clearing here lets the last check prove that the two
  // switches log nothing.
  engine.log().ClearLines();
  Input().ISFireStart();
  m.SwitchToTapFire();
  EXPECT_TRUE(m.btnFire->activeSelf());
  EXPECT_FALSE(m.isAutoFiring);
  EXPECT_EQ(m.modeType, 0);
  EXPECT_FALSE(Input().isFire);
  // The store still says auto-fire while the level runs in tap mode, so the next opening would
  // return to auto-fire.
  EXPECT_EQ(store.ReadInt("isAutoFire"), 1);
  m.SwitchToAutoFire();
  EXPECT_FALSE(m.btnFire->activeSelf());
  EXPECT_TRUE(m.isAutoFiring);
  EXPECT_EQ(store.ReadInt("isAutoFire"), 1);
  EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(LevelManagerTest, ReloadRequestIsUsedOnceWhetherOrNotTheReloadStarts) {
  Open();
  Seconds(0.1);
  LevelManagerScript& m = Manager();
  // The clip is full: the reload cannot start, and the request is dropped.
  m.IsWeaponReload();
  // The press raises the manager's flag and the input's; the input's is the one the next frame
  // uses up.
  EXPECT_TRUE(m.isWeaponReload);
  EXPECT_TRUE(Input().isReload);
  engine.Step(kDt);
  EXPECT_FALSE(Input().isReload);
  EXPECT_FALSE(Player().reload.active());
  // A request that was merely postponed would show up in this second frame.
  engine.Step(kDt);
  EXPECT_FALSE(Player().reload.active());  // not tried again later

  // With a round spent the same button reloads.
  engine.FindPath("Player/2Pistol")->GetComponent<sl::Weapon>()->ammo = 9;
  m.IsWeaponReload();
  engine.Step(kDt);
  EXPECT_TRUE(Player().reload.active());
  EXPECT_FALSE(Input().isReload);
}

TEST_F(LevelManagerTest, ZoomAndCrouchButtonsToggleTheInputFlags) {
  Open();
  Seconds(0.1);
  LevelManagerScript& m = Manager();
  m.ISZoom();
  // The manager and the input each hold a copy of the flag, and a press has to move both together.
  EXPECT_TRUE(m.isZoom && Input().isZoom);
  engine.Step(kDt);
  EXPECT_TRUE(Player().zoom.active());
  m.OutFocus();
  EXPECT_FALSE(m.isZoom || Input().isZoom);
  EXPECT_EQ(LogCount("Focus is Not"), 1u);
  engine.Step(kDt);
  EXPECT_FALSE(Player().zoom.active());
  // Two presses with no frame between them: on, then off, so the flag ends down and no zoom
  // begins.
  m.ISZoom();
  m.ISZoom();
  EXPECT_FALSE(Input().isZoom);

  m.IsCrouchPlayer();
  EXPECT_TRUE(m.isCrouch && Input().isCrouch);
  EXPECT_EQ(LogCount("CLICK"), 1u);
  engine.Step(kDt);
  EXPECT_TRUE(Player().crouch.active());
  m.IsCrouchPlayer();
  engine.Step(kDt);
  EXPECT_FALSE(Player().crouch.active());
}

TEST_F(LevelManagerTest, PausedGameTurnsNoFlagIntoAnActivity) {
  Open();
  Seconds(0.1);
  // From the normal scale of 1 this stops time; the second call below starts it again.
  Manager().RevertTime();
  ASSERT_EQ(engine.time().timeScale, 0);
  Input().ISFireStart();
  Input().StartJump(true);
  // Twelve frames go by with both flags up, and neither may start its activity.
  Seconds(0.2);
  EXPECT_FALSE(Player().attack.active());
  EXPECT_FALSE(Player().jump.active());
  Manager().RevertTime();
  engine.Step(kDt);
  // The flags were held through the pause rather than dropped, so one running frame is enough to
  // act on them.
  EXPECT_TRUE(Player().jump.active());
  EXPECT_TRUE(Player().attack.active());
  Input().ISFireStop();
  EXPECT_FALSE(Input().isFire);
}

TEST_F(LevelManagerTest, SensitivityButtonsColourStoreAndSetTheLookSpeed) {
  store.WriteInt("sensivity", 0);
  Open();
  // Level 0 was stored before the opening, so the control starts at that level's speed and not at
  // its own.
  EXPECT_EQ(GameTouchLook::Instance->rotationSensitivity, glm::vec2(0.15f, 0.1f));

  LevelManagerScript& m = Manager();
  m.OnSensivityClick(2);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(m.btnSensivity[static_cast<std::size_t>(i)]->color, i == 2 ? kSelected : kUnselected)
        << i;
  EXPECT_EQ(store.ReadInt("sensivity"), 2);
  EXPECT_EQ(GameTouchLook::Instance->rotationSensitivity, glm::vec2(0.4f, 0.3f));

  // 5 is past the last level: no image is selected and the number is stored all the same, but the
  // look speed stays at level 2's.
  m.OnSensivityClick(5);
  for (auto& image : m.btnSensivity) EXPECT_EQ(image->color, kUnselected);
  EXPECT_EQ(store.ReadInt("sensivity"), 5);
  EXPECT_EQ(GameTouchLook::Instance->rotationSensitivity, glm::vec2(0.4f, 0.3f));

  // A stored 5 leaves the control's own starting speed at the next level.
  Open();
  // With no speed for level 5, the fresh control keeps its default, which equals level 1's, not
  // the 0.4 and 0.3 in force before the reload.
  EXPECT_EQ(GameTouchLook::Instance->rotationSensitivity, glm::vec2(0.3f, 0.2f));
}

TEST_F(LevelManagerTest, SensitivityTableOfLevels) {
  // Answered by the class itself, so no level has to be open.
  EXPECT_EQ(GameTouchLook::SensitivityOfLevel(0), glm::vec2(0.15f, 0.1f));
  EXPECT_EQ(GameTouchLook::SensitivityOfLevel(1), glm::vec2(0.3f, 0.2f));
  EXPECT_EQ(GameTouchLook::SensitivityOfLevel(2), glm::vec2(0.4f, 0.3f));
  // A level outside 0 to 2 gives an empty result and is not clamped to the nearest one; callers
  // have to test it before use.
  EXPECT_FALSE(GameTouchLook::SensitivityOfLevel(-1));
  EXPECT_FALSE(GameTouchLook::SensitivityOfLevel(3));
}

TEST_F(LevelManagerTest, TwoHeadshotsHalfASecondApartShowTheLogoOnce) {
  Open();
  LevelManagerScript& m = Manager();
  // Drops what was recorded while the level opened, so the counts below cover headshots alone.
  Recorded().Clear();
  m.Headshot();
  EXPECT_TRUE(m.headshot->activeSelf());
  Seconds(0.5);
  // Ignored while the logo is up: it plays no second sound and does not extend the logo's time.
  m.Headshot();
  const auto plays = Recorded().Calls(sl::AudioCall::kOneShot, "headshot");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_NEAR(plays[0].volume, 0.6, 1e-6);
  Seconds(0.25);
  EXPECT_TRUE(m.headshot->activeSelf());
  // Had the second headshot restarted the time, the logo would be only 0.35 s into it here and
  // still shown.
  Seconds(0.1);  // 0.85 s after the first
  EXPECT_FALSE(m.headshot->activeSelf());
  m.Headshot();  // the logo is down again: a new headshot shows it
  EXPECT_TRUE(m.headshot->activeSelf());
  EXPECT_EQ(Recorded().Count(sl::AudioCall::kOneShot, "headshot"), 2u);

  // While the source's own clip is the headshot sound, nothing happens.
  m.DisableHeadshotLogo();
  m.source->clip = m.headshotSoundEffect;
  m.Headshot();
  EXPECT_FALSE(m.headshot->activeSelf());
}

// Only a scale of exactly 1 is turned to 0. Any other tried here, slow, fast or stopped, goes to
// 1, so 0.5 is not restored after a pause.
TEST_F(LevelManagerTest, RevertTimeTogglesBetweenStoppedAndNormal) {
  Open();
  for (auto [from, to] : {std::pair{1.0, 0.0}, {0.0, 1.0}, {0.5, 1.0}, {2.0, 1.0}}) {
    engine.time().timeScale = from;
    Manager().RevertTime();
    EXPECT_EQ(engine.time().timeScale, to) << "from " << from;
  }
}

TEST_F(LevelManagerTest, ALevelNeverStartsFrozen) {
  // The time scale belongs to the engine and not to the scene, so a load alone would carry the 0
  // over.
  engine.time().timeScale = 0;  // the previous level's failed screen
  Open();
  EXPECT_EQ(engine.time().timeScale, 1);
  engine.time().timeScale = 1.5;  // faster than normal is left alone
  Open();
  EXPECT_EQ(engine.time().timeScale, 1.5);
}

TEST_F(LevelManagerTest, PauseSoundToggleFollowsAndWritesTheSoundSetting) {
  // The order matters: the loop ends with a level opened with sound off, from which the steps
  // below switch it on and off again.
  for (int stored : {1, 0}) {
    store.WriteInt("isSound", stored);
    Open();
    LevelManagerScript& m = Manager();
    EXPECT_EQ(m.pauseSoundToggle->isOn(), stored == 1);
    EXPECT_EQ(Hud("CheckMark").GetComponent<sl::Image>()->enabled(), stored == 1);
  }
  LevelManagerScript& m = Manager();
  m.pauseSoundToggle->SetIsOn(true);
  // BuildLevel connects no handler to the toggle, so the test makes the call itself after changing
  // the value.
  m.OnSoundToggle(m.pauseSoundToggle);
  EXPECT_TRUE(Hud("CheckMark").GetComponent<sl::Image>()->enabled());
  EXPECT_EQ(store.ReadInt("isSound"), 1);
  // The setting reaches the sources in the whole scene, the gameplay sound's as well as the
  // manager's.
  for (auto* s : engine.FindObjectsOfType<sl::AudioSource>()) EXPECT_FALSE(s->mute);
  m.pauseSoundToggle->SetIsOn(false);
  m.OnSoundToggle(m.pauseSoundToggle);
  EXPECT_EQ(store.ReadInt("isSound"), 0);
  for (auto* s : engine.FindObjectsOfType<sl::AudioSource>()) EXPECT_TRUE(s->mute);
}

TEST_F(LevelManagerTest, SoundEffectsPlayOnTheManagersSource) {
  // A fixed seed repeats the same 40 picks in each run, so the check that all three clips are
  // heard cannot fail by chance.
  engine.random().Seed(11);
  Open();
  LevelManagerScript& m = Manager();
  Recorded().Clear();
  std::set<std::string> heard;
  for (int i = 0; i < 40; ++i) m.TriggerFireSound();
  for (const auto& e : Recorded().Calls(sl::AudioCall::kOneShot)) {
    EXPECT_NEAR(e.volume, 0.2, 1e-6);
    EXPECT_EQ(e.sourcePath, "LevelManager");
    heard.insert(e.clipName);
  }
  // One play for each call, even with 40 in a single frame: fire sounds are not held back as
  // repeated headshots are.
  EXPECT_EQ(Recorded().Count(sl::AudioCall::kOneShot), 40u);
  EXPECT_EQ(heard, (std::set<std::string>{"fire0", "fire1", "fire2"}));

  Recorded().Clear();
  m.PlayExplosionSoundEffect();
  m.PlyOnClickSound();
  const auto& played = Recorded().events();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clipName, "explosion");
  EXPECT_EQ(played[1].clipName, "click");
  EXPECT_NEAR(played[0].volume, 1.0, 1e-6);
}

TEST_F(LevelManagerTest, StopAllAudioSourceStopsRatherThanMutes) {
  // With sound on, no source starts out muted, so a mute found at the end could only come from the
  // stop.
  store.WriteInt("isSound", 1);
  Open();
  auto sources = engine.FindObjectsOfType<sl::AudioSource>();
  // They must be playing first, or finding them stopped would prove nothing.
  for (auto* s : sources) s->Play();
  engine.Step(kDt);
  Manager().StopAllAudioSource();
  for (auto* s : sources) {
    EXPECT_FALSE(s->isPlaying()) << s->entity().name();
    EXPECT_FALSE(s->mute);
  }
}

TEST_F(LevelManagerTest, EmptyNameReloadsTheCurrentSceneBehindTheLoadingScreen) {
  Open();
  // Kept to compare addresses: the scene name is the same before and after, so a changed instance
  // is the sign of the reload.
  LevelManagerScript* first = &Manager();
  first->LoadSceneWithName("");
  // Shown at the call, before any frame runs, so it covers the whole load.
  EXPECT_TRUE(Hud("Loading").activeSelf());
  ASSERT_TRUE(first->asyncLoadLevel);
  int frames = 0;
  // The load takes some frames to finish; the limit of 10 makes one that never finishes a failed
  // check and not an endless loop.
  while (LevelManagerScript::instance.get() == first && frames < 10) {
    engine.Step(kDt);
    ++frames;
  }
  EXPECT_LT(frames, 10);
  EXPECT_EQ(engine.activeScene().name(), "Level");
  EXPECT_FALSE(Hud("Loading").activeSelf());  // the new scene's own screen
}

TEST_F(LevelManagerTest, NextLevelButtonRaisesTheLevelNumberAndReloads) {
  // Made before the level opens and read after the reload, so the level number has to outlast both
  // loads.
  auto& holder = engine.CreateEntity("Holder");
  holder.SetTag("MainDataHolder");
  auto* stats = holder.AddComponent<UserStatsHolder>();
  stats->selectedLevelID = 3;
  Open();
  LevelManagerScript* first = &Manager();
  first->BtnNextLevel();
  // The number goes up at the press, before the reload, so the new level can already read it.
  EXPECT_EQ(stats->selectedLevelID, 4);
  Seconds(0.2);
  EXPECT_NE(LevelManagerScript::instance.get(), first);
  EXPECT_EQ(engine.activeScene().name(), "Level");
  // Still 4: the reloaded level does not raise it a second time.
  EXPECT_EQ(stats->selectedLevelID, 4);
}

TEST_F(LevelManagerTest, NextLevelButtonHoldsTheLevelNumberAtTheIntLimit) {
  auto& holder = engine.CreateEntity("Holder");
  holder.SetTag("MainDataHolder");
  auto* stats = holder.AddComponent<UserStatsHolder>();
  // One more would overflow a signed int, which C++ leaves undefined, so the number has to stay
  // where it is.
  stats->selectedLevelID = std::numeric_limits<int>::max();
  Open();
  Manager().BtnNextLevel();
  EXPECT_EQ(stats->selectedLevelID, std::numeric_limits<int>::max());
}

TEST_F(LevelManagerTest, SetWeaponByIndexLogsAndTriesTheActivity) {
  Open();
  Seconds(0.1);
  Input().SetWeaponWithTheirIndex(2);
  EXPECT_EQ(LogCount("Weapon Index 2"), 1u);
  // Longer than the 0.25 s switch, so the new weapon is in hand when its name is read.
  Seconds(0.3);
  EXPECT_EQ(Player().currentWeaponName.Get(), "3Shotgun");
  Input().SetWeaponWithTheirIndex(9);  // not in the list: logged, refused
  EXPECT_EQ(LogCount("Weapon Index 9"), 1u);
  // The same wait as for the valid index, so a wrongly accepted switch would have had time to
  // show.
  Seconds(0.3);
  EXPECT_EQ(Player().currentWeaponName.Get(), "3Shotgun");
}

// The player is built before the manager, so the input can find it only once the scene is
// complete.
TEST_F(LevelManagerTest, InputFindsTheLevelManagerWhenItStarts) {
  Open();
  EXPECT_EQ(Input().levelManagerScript.get(), &Manager());
}

}  // namespace
}  // namespace game

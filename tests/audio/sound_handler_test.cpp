/*
 * Checks the menu and level sound handlers against an in-memory settings store and an audio
 * backend that records calls. The fixture puts the store in place before the engine exists, and
 * its helpers create clips, sources and a fully wired level handler. Tests write the "isSound"
 * setting, wake a handler or call it, then look at mute flags, clips, sprites and recorded
 * one-shots. Since the level handler applies the setting as it wakes, a test that wants sound off
 * must write it before calling Level().
 */
#include <gtest/gtest.h>

#include "audio/game_play_sound_handler.h"
#include "audio/mm_sound_handler.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "support/frames.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60;

class SoundHandlerTest : public ::testing::Test {
 protected:
  // The fixture owns the clips through pointers, so a returned address stays valid while the
  // vector grows.
  sl::AudioClip* Clip(const std::string& name) {
    clips.push_back(std::make_unique<sl::AudioClip>(name, 2.0));
    return clips.back().get();
  }
  sl::RecordingAudioBackend& Recorded() { return *sl::AudioSystem::Of(engine).recording(); }
  sl::AudioSource& Source(const std::string& name) {
    return *engine.CreateEntity(name).AddComponent<sl::AudioSource>();
  }
  // Returns an awake handler with its own source plus a separate one for effects; the tests tell
  // the two apart as `source` and `otherSource`.
  GamePlaySoundHandler& Level() {
    sl::Entity& e = engine.CreateEntity("GPSound");
    e.SetTag("GP_SoundManager");
    e.AddComponent<sl::AudioSource>()->playOnAwake = false;
    auto* image = engine.CreateEntity("SoundButton").AddComponent<sl::Image>();
    e.SetActive(false);  // wired before it wakes, as a scene does
    auto* h = e.AddComponent<GamePlaySoundHandler>();
    h->otherSource = &Source("Effects");
    h->BGSoundsEffect = {Clip("bg0"), Clip("complete"), Clip("failed")};
    h->deathClip = {Clip("death0"), Clip("death1")};
    h->plantingSound = Clip("planting");
    h->coinEffect = Clip("coin");
    h->throwSoundEffect = Clip("throw");
    h->btnSoundImage = image;
    off_face = std::make_unique<sl::Sprite>("off", glm::ivec2(1));
    on_face = std::make_unique<sl::Sprite>("on", glm::ivec2(1));
    // The off face comes first, so the order matches the setting: 0 shows off, 1 shows on.
    h->OnOffSprites = {off_face.get(), on_face.get()};
    e.SetActive(true);
    return *h;
  }

  sl::MemoryStore store;
  // Members are built in order and destroyed in reverse, so the store's scope covers the engine's
  // whole life.
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
  std::vector<std::unique_ptr<sl::AudioClip>> clips;
  std::unique_ptr<sl::Sprite> off_face, on_face;
};

TEST_F(SoundHandlerTest, MenuHandlerGivesTheSoundSettingItsFirstValueOnce) {
  auto* first = engine.CreateEntity("Menu").AddComponent<MMSoundHandler>();
  EXPECT_EQ(store.ReadInt("isSound"), 1);
  EXPECT_EQ(store.ReadInt("SoundInitialize"), 1);
  EXPECT_EQ(MMSoundHandler::Instance.get(), first);
  store.WriteInt("isSound", 0);  // the player turned sound off
  // SoundInitialize is already 1 by now, so the second handler must leave the player's 0 alone.
  engine.CreateEntity("Menu2").AddComponent<MMSoundHandler>();
  EXPECT_EQ(store.ReadInt("isSound"), 0);
}

TEST_F(SoundHandlerTest, MenuMusicAndClicksPlayOnTheHandlersSource) {
  sl::Entity& e = engine.CreateEntity("Menu");
  auto* src = e.AddComponent<sl::AudioSource>();
  src->playOnAwake = false;
  auto* h = e.AddComponent<MMSoundHandler>();
  EXPECT_EQ(h->source.get(), src);
  h->clips = {Clip("menu"), Clip("levels"), Clip("third")};
  h->clickClip = {Clip("c0"), Clip("c1"), Clip("c2"), Clip("c3")};
  // Plays the second entry of `clips`, while the click below takes its index from the caller: 3 is
  // the last of four.
  h->TriggerLSSound();
  EXPECT_EQ(src->clip->name(), "levels");
  EXPECT_TRUE(src->isPlaying());
  h->TriggerClickSoundEffect(3);
  EXPECT_EQ(Recorded().Count(sl::AudioCall::kOneShot, "c3"), 1u);
  EXPECT_EQ(src->clip->name(), "levels");  // one-shots leave the clip
}

TEST_F(SoundHandlerTest, LevelStartWithSoundOffMutesEverySourceAndShowsTheOffFace) {
  store.WriteInt("isSound", 0);
  sl::AudioSource& music = Source("Music");
  sl::AudioSource& hidden = Source("Hidden");
  // Has to be inactive before Level() wakes the handler, which is when sources are looked up.
  hidden.entity().SetActive(false);
  GamePlaySoundHandler& h = Level();
  EXPECT_TRUE(music.mute);
  EXPECT_TRUE(h.source->mute);
  EXPECT_FALSE(hidden.mute);  // inactive sources are not found
  EXPECT_EQ(h.btnSoundImage->sprite, off_face.get());

  // One click has to do three things: store the new setting, unmute the sources and swap the
  // sprite.
  h.BtnOnSoundClick();
  EXPECT_EQ(store.ReadInt("isSound"), 1);
  EXPECT_FALSE(music.mute);
  EXPECT_EQ(h.btnSoundImage->sprite, on_face.get());
}

TEST_F(SoundHandlerTest, SoundButtonTreatsAnyNonZeroSettingAsOn) {
  GamePlaySoundHandler& h = Level();
  // Created after the handler woke, so the click must look the sources up afresh to mute this one.
  sl::AudioSource& music = Source("Music");
  store.WriteInt("isSound", 2);
  h.BtnOnSoundClick();
  // From 2 the click must land on exactly 0; a toggle computed as 1 - 2 would store -1.
  EXPECT_EQ(store.ReadInt("isSound"), 0);
  EXPECT_TRUE(music.mute);
}

TEST_F(SoundHandlerTest, CoinsOverlapAtVolumesInTheirRange) {
  GamePlaySoundHandler& h = Level();
  // No frame is stepped between the calls, so all ten one-shots are still playing when they are
  // counted at the end.
  for (int i = 0; i < 10; ++i) h.PlayRandomCoinEffect();
  auto coins = Recorded().Calls(sl::AudioCall::kOneShot, "coin");
  ASSERT_EQ(coins.size(), 10u);
  for (auto& c : coins) {
    // The small margin absorbs rounding at the edges of the range, where 0.3 and 0.8 have no exact
    // binary form.
    EXPECT_GE(c.volume, 0.3 - 1e-6);
    EXPECT_LE(c.volume, 0.8 + 1e-6);
  }
  EXPECT_EQ(h.otherSource->playingOneShots(), 10);
}

TEST_F(SoundHandlerTest, PlantingLoopsOnceUntilStopped) {
  GamePlaySoundHandler& h = Level();
  h.PlayPlantingSound();
  // The repeated call must leave a single loop that one stop ends.
  h.PlayPlantingSound();
  EXPECT_TRUE(h.otherSource->loop);
  EXPECT_TRUE(h.otherSource->isPlaying());
  EXPECT_EQ(h.otherSource->clip->name(), "planting");
  // 600 frames at 1/60 s are 10 seconds against a clip of 2, so only looping can keep the source
  // playing.
  sl::test::StepFrames(engine, 600, kDt);  // well past the clip's length
  EXPECT_TRUE(h.otherSource->isPlaying());
  h.StopPlantingSound();
  EXPECT_FALSE(h.otherSource->isPlaying());
  EXPECT_FALSE(h.otherSource->loop);
}

TEST_F(SoundHandlerTest, MissionFailedSoundIsHeardWithSoundOff) {
  store.WriteInt("isSound", 0);
  GamePlaySoundHandler& h = Level();
  // Confirms the source starts out muted; without this the unmute check below could pass for
  // nothing.
  ASSERT_TRUE(h.source->mute);
  h.TriggerMissionFailedSoundEffect();
  EXPECT_FALSE(h.source->mute);
  EXPECT_EQ(h.source->clip->name(), "failed");
  EXPECT_TRUE(h.source->isPlaying());
}

TEST_F(SoundHandlerTest, GrenadeThrowPlaysAndLogs) {
  GamePlaySoundHandler& h = Level();
  h.TriggerThrowEffectGrenade();
  EXPECT_EQ(Recorded().Count(sl::AudioCall::kOneShot, "throw"), 1u);
  // Compares the newest log line, so anything logged after the throw would fail this.
  EXPECT_EQ(engine.log().lines().back(), "Trigger Throw Effect");
}

TEST_F(SoundHandlerTest, DeathSoundsPickEveryClipOverManyDeaths) {
  GamePlaySoundHandler& h = Level();
  for (int i = 0; i < 40; ++i) h.TriggerDeathSoundEffect();
  // An even pick between two clips gives about 20 each in 40 deaths, so asking for more than 5
  // leaves wide room for chance while still catching a clip that is rarely or never picked.
  EXPECT_GT(Recorded().Count(sl::AudioCall::kOneShot, "death0"), 5u);
  EXPECT_GT(Recorded().Count(sl::AudioCall::kOneShot, "death1"), 5u);
}

// A scene's sound handler reaches every source of the scene when it wakes,
// wherever the sources are listed: its own children and the objects after it.
TEST_F(SoundHandlerTest, HandlersReachEverySourceOfALoadingSceneInAnyOrder) {
  struct Case {
    bool menu;
    int setting;
  };
  // Two cases times two orders make four runs, each with its own engine. The level case must mute
  // every source, the menu case must unmute every source.
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    for (bool handler_first : {true, false}) {
      SCOPED_TRACE(std::string(c.menu ? "menu" : "level") + (handler_first ? ", first" : ", last"));
      store.WriteInt("isSound", c.setting);
      // Marks the setting as already initialised, so the menu handler does not write its first
      // value over it.
      store.WriteInt("SoundInitialize", 1);
      sl::Engine local;
      std::vector<sl::AudioSource*> sources;
      auto source = [&](sl::Entity& e) {
        auto* a = e.AddComponent<sl::AudioSource>();
        a->playOnAwake = false;
        // A source the handler misses keeps this value and fails the final check, with its
        // object's name in the message.
        a->mute = c.setting == 0 ? false : true;  // the opposite of what the setting asks
        sources.push_back(a);
      };
      local.RegisterScene("S", [&](sl::Scene& s) {
        auto handler = std::make_unique<sl::Entity>("Sound");
        source(*handler);
        if (c.menu) {
          handler->AddComponent<MMSoundHandler>();
        } else {
          handler->SetTag("GP_SoundManager");
          handler->AddComponent<GamePlaySoundHandler>();
        }
        source(handler->AddChild(std::make_unique<sl::Entity>("Effects")));
        auto later = std::make_unique<sl::Entity>("Later");
        source(*later);
        source(later->AddChild(std::make_unique<sl::Entity>("LaterChild")));
        // Exactly one of the two handler lines runs, since the pointer can be moved into the scene
        // only once.
        if (handler_first) s.AddRoot(std::move(handler));
        s.AddRoot(std::move(later));
        if (!handler_first) s.AddRoot(std::move(handler));
      });
      local.LoadScene("S");
      local.Step(kDt);
      // Handler, Effects, Later and LaterChild make four. A builder that never ran would leave the
      // loop below nothing to check, and a second run would add four more.
      ASSERT_EQ(sources.size(), 4u);
      for (auto* a : sources) EXPECT_EQ(a->mute, c.setting == 0) << a->entity().name();
    }
  }
}

}  // namespace
}  // namespace game

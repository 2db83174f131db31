// Audio sources: Play replaces and restarts, one-shots leave the clip, loops
// keep going, a clip ends after its length / pitch in unscaled time, mute
// silences without stopping, enabling and disabling start and stop, and the
// recording backend sees every call with the object path, clip, volume and
// game time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "support/frames.h"

namespace sl::audio_test {
namespace {

// Plays clips of 2 s and 0.5 s on one source, steps the engine at 60 frames a second, and checks
// both the source's own answers and the log of the recording backend. The fixture links the two
// sides: calls on source turn up as events in recording, and Texts renders them so that a test can
// compare order, path, volume and time in one go. Changes made between frames, such as a new pitch
// or volume, are checked after a further frame.
constexpr double kFrame = 1.0 / 60;

void Frames(Engine& engine, int n) {
  sl::test::StepFrames(engine, n, kFrame);
}
void Seconds(Engine& engine, double s) {
  // Adding 0.5 rounds to the nearest frame. Plain truncation would lose a frame whenever the
  // product falls just below a whole number.
  Frames(engine, static_cast<int>(s * 60 + 0.5));
}

std::vector<std::string> Texts(const RecordingAudioBackend& r) {
  std::vector<std::string> out;
  for (const AudioEvent& e : r.events()) out.push_back(e.ToText());
  return out;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // Members are set up in the order they are declared: the entities need the engine, and the
  // source needs its entity. The source has no clip yet, so adding it leaves the log empty.
  AudioSourceTest()
      : music(std::make_unique<AudioClip>("music", 2.0)),
        shot(std::make_unique<AudioClip>("shot", 0.5)),
        level(engine.CreateEntity("Level")),
        speaker(engine.CreateEntity("Speaker", &level)),
        source(*speaker.AddComponent<AudioSource>()),
        recording(*AudioSystem::Of(engine).recording()) {}

  // The clips come before the engine so that they outlive it; sources keep raw pointers to them.
  std::unique_ptr<AudioClip> music;
  std::unique_ptr<AudioClip> shot;
  Engine engine;
  Entity& level;
  Entity& speaker;
  AudioSource& source;
  // Refers to the backend the engine starts with. The test that swaps backends asks AudioSystem
  // for the recorder again instead of using this.
  RecordingAudioBackend& recording;
};

TEST_F(AudioSourceTest, PlayStartsTheClipFromItsStartReplacingWhatPlayed) {
  source.clip = music.get();
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  Seconds(engine, 0.5);
  EXPECT_NEAR(source.time(), 0.5, 1e-9);
  source.Play();  // restarts
  EXPECT_DOUBLE_EQ(source.time(), 0.0);
  Seconds(engine, 0.25);
  source.clip = shot.get();
  source.Play();  // replaces
  EXPECT_EQ(source.clip, shot.get());
  EXPECT_DOUBLE_EQ(source.time(), 0.0);
  Seconds(engine, 0.4);
  EXPECT_TRUE(source.isPlaying());
  // Three plays and no stop between them: replacing a sound is logged as the new play alone.
  EXPECT_THAT(Texts(recording),
              ::testing::ElementsAre("play Level/Speaker music volume 1 pitch 1 at 0 s",
                                     "play Level/Speaker music volume 1 pitch 1 at 0.5 s",
                                     "play Level/Speaker shot volume 1 pitch 1 at 0.75 s"));
}

TEST_F(AudioSourceTest, AOneShotPlaysOverTheClipAndLeavesIt) {
  source.clip = music.get();
  source.volume = 0.8f;
  source.Play();
  Seconds(engine, 0.5);
  source.PlayOneShot(shot.get(), 0.5f);
  source.PlayOneShot(shot.get(), 1);
  EXPECT_EQ(source.clip, music.get());
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.playingOneShots(), 2);
  Seconds(engine, 0.25);
  EXPECT_NEAR(source.time(), 0.75, 1e-9);  // the clip went on undisturbed
  // 0.55 s after the one-shots began, past their 0.5 s, while the clip stands at 1.05 s of 2 s.
  Seconds(engine, 0.3);
  EXPECT_EQ(source.playingOneShots(), 0);
  EXPECT_TRUE(source.isPlaying());
  const auto shots = recording.Calls(AudioCall::kOneShot);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].clipName, "shot");
  // The one-shot's scale multiplies the source's volume: 0.8 x 0.5 = 0.4, and 0.8 x 1 = 0.8.
  EXPECT_NEAR(shots[0].volume, 0.4, 1e-6);
  EXPECT_NEAR(shots[1].volume, 0.8, 1e-6);
  EXPECT_FALSE(shots[0].loop);
  EXPECT_EQ(recording.Count(AudioCall::kPlay), 1u);
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthOverPitchUnlessItLoops) {
  struct Case {
    float pitch;
    bool loop;
    double seconds;
    bool playing;
  };
  // The 2 s clip lasts 2 s at pitch 1, 1 s at pitch 2 and 4 s at pitch 0.5, and each is checked
  // just before and just after its end. At pitch 0 it stands still and so never ends.
  const Case cases[] = {
      {1, false, 1.95, true},  {1, false, 2.05, false},  {2, false, 0.95, true},
      {2, false, 1.05, false}, {0.5f, false, 3.9, true}, {0.5f, false, 4.1, false},
      {1, true, 9.5, true},    {0, false, 10, true},
  };
  for (const Case& c : cases) {
    source.clip = music.get();
    source.pitch = c.pitch;
    source.loop = c.loop;
    source.Play();
    Seconds(engine, c.seconds);
    EXPECT_EQ(source.isPlaying(), c.playing)
        << "pitch " << c.pitch << " loop " << c.loop << " after " << c.seconds << " s";
    if (c.playing) {
      // Mainly for the loop: after 9.5 s its time has to be wrapped back into the clip.
      EXPECT_LT(source.time(), music->length());
    }
  }
}

TEST_F(AudioSourceTest, ALoopWrapsItsTimeAndTurningLoopOffPlaysTheLoopOut) {
  source.clip = shot.get();
  source.loop = true;
  source.Play();
  // Two whole rounds of 0.5 s and 0.25 s of the third.
  Seconds(engine, 1.25);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.25, 1e-6);
  // The rounds already played must not count against the length: the sound goes on to 0.45 s in
  // this round and ends when the next 0.1 s takes it past 0.5 s.
  source.loop = false;
  Seconds(engine, 0.2);
  EXPECT_TRUE(source.isPlaying());
  Seconds(engine, 0.1);
  EXPECT_FALSE(source.isPlaying());
}

// Changes the pitch from Update, as game code does, in one given frame.
class PitchSetter : public Behaviour {
  SL_COMPONENT(PitchSetter, Behaviour)
  AudioSource* source = nullptr;
  std::uint64_t frame = 0;
  float pitch = 1;
  void Update() override {
    // Acts in a single frame, so the pitch changes in the middle of a run of frames without the
    // test having to stop there.
    if (Engine::Get().frame() == frame) source->pitch = pitch;
  }
};
SL_DEFINE_COMPONENT(PitchSetter, Behaviour) {}

TEST_F(AudioSourceTest, APitchChangeWhilePlayingKeepsThePlayedPart) {
  source.clip = music.get();
  source.Play();
  auto* setter = speaker.AddComponent<PitchSetter>();
  setter->source = &source;
  setter->frame = 61;
  setter->pitch = 2;
  Frames(engine, 75);
  // Frame 61 still counts at the old rate although the pitch changed in its Update; the 14 frames
  // after it count double. That is 61 + 28 = 89 frames' worth, about 1.483 s.
  EXPECT_NEAR(source.time(), 61 * kFrame + 14 * 2 * kFrame, 1e-9);
  Frames(engine, 29);  // 104 frames: 1.0167 s + 43 frames at twice the rate = 2.45 s
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(recording.Count(AudioCall::kChange), 1u);
}

TEST_F(AudioSourceTest, SoundFollowsUnscaledTime) {
  engine.time().timeScale = 0;
  source.clip = music.get();
  source.Play();
  Seconds(engine, 1);
  EXPECT_NEAR(source.time(), 1.0, 1e-9);
  // 2.1 s in all, so the clip ends on time even though game time stands at 0.
  Seconds(engine, 1.1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_DOUBLE_EQ(recording.events()[0].gameTime, 0.0);
}

TEST_F(AudioSourceTest, AMutedSourcePlaysOnSilently) {
  source.clip = music.get();
  source.mute = true;
  source.Play();
  Seconds(engine, 1);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 1.0, 1e-9);
  source.mute = false;
  Frames(engine, 1);
  source.mute = true;
  // Mute and volume change between the same two frames and give one change event. It reports the
  // volume as set, 0.3, next to the muted mark, not as 0.
  source.volume = 0.3f;
  Frames(engine, 1);
  EXPECT_THAT(
      Texts(recording),
      ::testing::ElementsAre("play Level/Speaker music volume 1 pitch 1 muted at 0 s",
                             "change Level/Speaker music volume 1 pitch 1 at 1.01667 s",
                             "change Level/Speaker music volume 0.3 pitch 1 muted at 1.03333 s"));
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndTheOneShots) {
  source.clip = music.get();
  source.Play();
  source.PlayOneShot(shot.get());
  Frames(engine, 1);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.playingOneShots(), 0);
  EXPECT_DOUBLE_EQ(source.time(), 0.0);
  source.Stop();  // every call is seen, playing or not
  const auto stops = recording.Calls(AudioCall::kStop);
  // Two calls, two events: the one-shot cut off by the first call gets no stop event of its own.
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_EQ(stops[0].sourcePath, "Level/Speaker");
  EXPECT_EQ(stops[0].clipName, "music");
  EXPECT_NEAR(stops[0].gameTime, kFrame, 1e-12);
  EXPECT_EQ(stops[0].frame, 1u);
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingOrDeactivatingStops) {
  Entity& radio = engine.CreateEntity("Radio", &level);
  // Switched off before the source is added, so clip and loop can be set before the first
  // enabling, which is when playOnAwake acts.
  radio.SetActive(false);
  auto* s = radio.AddComponent<AudioSource>();
  s->clip = music.get();
  s->loop = true;
  EXPECT_EQ(recording.events().size(), 0u);
  radio.SetActive(true);  // first enabling
  EXPECT_TRUE(s->isPlaying());
  Frames(engine, 10);
  // Switching off the parent has to reach the source below it. The fixture's own source is under
  // Level as well, but without a clip it adds nothing to the log.
  level.SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // not while inactive
  level.SetActive(true);
  s->SetEnabled(false);
  s->SetEnabled(true);
  // Set while the source plays: the sound goes on until the disabling below, and the last enabling
  // stays silent. The log so ends in a stop after three pairs.
  s->playOnAwake = false;
  s->SetEnabled(false);
  s->SetEnabled(true);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_THAT(Texts(recording),
              ::testing::ElementsAre("play Level/Radio music volume 1 pitch 1 loop at 0 s",
                                     "stop Level/Radio music volume 1 pitch 1 loop at 0.166667 s",
                                     "play Level/Radio music volume 1 pitch 1 loop at 0.166667 s",
                                     "stop Level/Radio music volume 1 pitch 1 loop at 0.166667 s",
                                     "play Level/Radio music volume 1 pitch 1 loop at 0.166667 s",
                                     "stop Level/Radio music volume 1 pitch 1 loop at 0.166667 s"));
}

TEST_F(AudioSourceTest, SwappingTheClipUnderASoundCutsItOff) {
  source.clip = music.get();
  source.Play();
  source.clip = shot.get();
  // True at once, before a frame has run: the source no longer counts as playing when its clip is
  // not the one that was started.
  EXPECT_FALSE(source.isPlaying());
  Frames(engine, 1);
  const auto stops = recording.Calls(AudioCall::kStop);
  ASSERT_EQ(stops.size(), 1u);
  // The stop names the clip that was sounding, not the one now assigned.
  EXPECT_EQ(stops[0].clipName, "music");
}

TEST_F(AudioSourceTest, VolumeIsClampedAndPlayWithoutAClipDoesNothing) {
  source.Play();
  source.PlayOneShot(nullptr);
  EXPECT_TRUE(recording.events().empty());
  source.clip = shot.get();
  source.volume = 1.5f;
  source.Play();
  source.PlayOneShot(shot.get(), 3);
  source.volume = -1;
  source.PlayOneShot(shot.get(), 1);
  ASSERT_EQ(recording.events().size(), 3u);
  // The limit is applied to the product: 1.5 gives 1, 1.5 x 3 gives 1 and -1 gives 0. A sound at
  // volume 0 is still submitted.
  EXPECT_DOUBLE_EQ(recording.events()[0].volume, 1.0);
  EXPECT_DOUBLE_EQ(recording.events()[1].volume, 1.0);
  EXPECT_DOUBLE_EQ(recording.events()[2].volume, 0.0);
}

TEST_F(AudioSourceTest, DestroyingASoundingSourceStopsIt) {
  source.clip = music.get();
  source.Play();
  // The frame below lets the destruction happen. After it, speaker and source refer to dead
  // objects, so the check reads the recorder alone.
  engine.Destroy(speaker);
  Frames(engine, 1);
  EXPECT_EQ(recording.Count(AudioCall::kStop, "music"), 1u);
}

// Keeps what it is given, to stand for a backend that makes sound.
class CountingBackend : public AudioBackend {
 public:
  // Holds a reference, so the counter has to outlive the backend.
  explicit CountingBackend(int& count) : count_(count) {}
  void Submit(const AudioEvent&) override { ++count_; }

 private:
  int& count_;
};

TEST_F(AudioSourceTest, EachEngineHasItsOwnBackend) {
  EXPECT_EQ(&AudioSystem::Current(), &AudioSystem::Of(engine));
  source.clip = shot.get();
  source.Play();
  {
    Engine other;
    // While a second engine lives, Current no longer means the fixture's audio system. Its empty
    // log shows that the play above did not leak across.
    EXPECT_NE(&AudioSystem::Current(), &AudioSystem::Of(engine));
    EXPECT_TRUE(AudioSystem::Current().recording()->events().empty());
  }
  int count = 0;
  // The backend is handed over for good, and recording() returns null while it is installed.
  AudioSystem::Of(engine).SetBackend(std::make_unique<CountingBackend>(count));
  EXPECT_EQ(AudioSystem::Of(engine).recording(), nullptr);
  source.Play();
  source.Stop();
  EXPECT_EQ(count, 2);
  // Null brings back a recording backend with an empty log. It also removes the counting backend
  // before count, a local of this test, goes away.
  AudioSystem::Of(engine).SetBackend(nullptr);
  ASSERT_NE(AudioSystem::Of(engine).recording(), nullptr);
  EXPECT_TRUE(AudioSystem::Of(engine).recording()->events().empty());
}

}  // namespace
}  // namespace sl::audio_test

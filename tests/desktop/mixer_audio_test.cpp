// The SDL2_mixer backend behind real audio sources: clips made in code as
// long as they say, channels that follow play, stop, loop, volume, mute and
// pitch, and sound that reaches the mixer's output (SDL's disk driver writes
// it to a file).

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/desktop/desktop_error.h"
#include "platform/desktop/mixer_audio_backend.h"

namespace sl::desktop_test {
namespace {

// An engine whose audio system owns a real mixer backend. The mixer pointer only looks at it, so
// it must not be used once SetBackend has replaced or dropped that backend.
class MixerAudio : public ::testing::Test {
 protected:
  // The driver is set first because SDL reads the variable when audio opens. FAIL leaves just this
  // function, with mixer unchanged.
  void Open(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    try {
      auto backend = std::make_unique<MixerAudioBackend>(STRIKELINE_CONTENT_DIR);
      mixer = backend.get();
      AudioSystem::Of(engine).SetBackend(std::move(backend));
    } catch (const DesktopError& e) {
      FAIL() << e.what();
    }
  }
  void SetUp() override { Open("dummy"); }
  void TearDown() override { AudioSystem::Of(engine).SetBackend(nullptr); }

  AudioClip* Clip(const std::string& name, double length, const char* synth) {
    return static_cast<AudioClip*>(engine.assets().Add(
        AudioClip::FromJson(name, {{"length", length}, {"synth", nlohmann::json::parse(synth)}})));
  }
  AudioSource& Source(AudioClip* clip) {
    auto* s = engine.CreateEntity("Speaker" + std::to_string(++made)).AddComponent<AudioSource>();
    // Nothing sounds until the test itself calls Play.
    s->playOnAwake = false;
    s->clip = clip;
    return *s;
  }
  // Waits, in real time, until `done` holds or `seconds` pass.
  template <class F>
  bool WaitFor(F done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one that already holds returns true even with
    // no time allowed; otherwise it is polled about every 10 ms.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  Engine engine;
  MixerAudioBackend* mixer = nullptr;
  int made = 0;
};

TEST_F(MixerAudio, ClipsMadeInCodeLastExactlyTheirLength) {
  struct Case {
    const char* synth;
    double length;
  };
  const Case cases[] = {{R"({"voice": "shot"})", 0.4},
                        {R"({"voice": "coin"})", 0.3},
                        {R"({"voice": "jingle", "notes": [60, 64, 67]})", 1.5},
                        {R"({"voice": "music", "tempo": 120})", 4.0}};
  int n = 0;
  for (const Case& c : cases) {
    AudioClip* clip = Clip("clip" + std::to_string(n++), c.length, c.synth);
    mixer->Preload({clip});
    // The tolerance is one sample at the mixer's rate.
    EXPECT_NEAR(mixer->SecondsOf(*clip), c.length, 1.0 / MixerAudioBackend::kRate) << c.synth;
  }
  EXPECT_EQ(mixer->clipsMade(), 4u);
}

TEST_F(MixerAudio, PlayStopAndPlayingOut) {
  AudioSource& s = Source(Clip("blip", 0.1, R"({"voice": "click"})"));
  s.Play();
  EXPECT_TRUE(mixer->IsPlaying(s.id()));
  // Five seconds is a limit for a slow machine, not the expected wait for a clip of 0.1 s.
  EXPECT_TRUE(WaitFor([&] { return !mixer->IsPlaying(s.id()); }, 5)) << "a clip plays out";
  s.Play();
  s.Stop();
  EXPECT_FALSE(mixer->IsPlaying(s.id()));
}

TEST_F(MixerAudio, ALoopGoesOnPastItsLength) {
  AudioSource& s = Source(Clip("loop", 0.1, R"({"voice": "music"})"));
  s.loop = true;
  s.Play();
  // Four times the clip's 0.1 s, by when a source that does not loop would have played out.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_TRUE(mixer->IsPlaying(s.id()));
}

TEST_F(MixerAudio, VolumeAndMuteSetTheChannelsVolume) {
  AudioSource& s = Source(Clip("music", 2, R"({"voice": "music"})"));
  s.volume = 0.5f;
  s.Play();
  // SDL_mixer's volumes run from 0 to 128, so 0.5 gives 64.
  EXPECT_EQ(mixer->ChannelVolume(s.id()), 64);
  s.mute = true;
  engine.Step(1.0 / 60);  // the audio system tells the change
  EXPECT_EQ(mixer->ChannelVolume(s.id()), 0);
  EXPECT_TRUE(mixer->IsPlaying(s.id())) << "a muted source goes on playing";
}

TEST_F(MixerAudio, OneShotsSoundOverTheClipAndStopWithIt) {
  AudioSource& s = Source(Clip("music", 2, R"({"voice": "music"})"));
  AudioClip* shot = Clip("shot", 0.4, R"({"voice": "shot"})");
  s.Play();
  s.PlayOneShot(shot, 0.5f);
  s.PlayOneShot(shot, 1);
  // The clip and the two one-shots each hold a channel, though both shots use the same clip.
  EXPECT_EQ(mixer->SoundingChannels(s.id()), 3);
  s.Stop();
  EXPECT_EQ(mixer->SoundingChannels(s.id()), 0);
}

TEST_F(MixerAudio, PitchPlaysAtThatRate) {
  AudioClip* clip = Clip("groan", 1, R"({"voice": "groan"})");
  AudioSource& s = Source(clip);
  s.pitch = 2;
  s.Play();
  EXPECT_NEAR(mixer->SecondsOf(*clip, 2), 0.5, 1e-3) << "twice as fast, half as long";
  s.pitch = 0;  // held where it is
  // The step carries the new pitch to the backend; a held source must still count as playing.
  engine.Step(1.0 / 60);
  EXPECT_TRUE(mixer->IsPlaying(s.id()));
}

TEST_F(MixerAudio, SoundReachesTheMixersOutput) {
  // SetUp opened the dummy driver. That backend is dropped first, so that Open starts a device
  // with the disk driver and the file named below.
  TearDown();
  const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                    ("strikeline_mix_" + std::to_string(getpid()) + ".raw");
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  Open("disk");
  AudioSource& s = Source(Clip("boom", 0.5, R"({"voice": "explosion"})"));
  s.Play();
  WaitFor([&] { return !mixer->IsPlaying(s.id()); }, 5);
  AudioSystem::Of(engine).SetBackend(nullptr);  // closes the device, flushing the file
  std::ifstream file(out, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::filesystem::remove(out);
  int loud = 0;
  // The output is read as signed 16-bit samples. The bound leaves out a lone last byte: 5 bytes
  // give samples at 0 and 2.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    std::int16_t v;
    std::memcpy(&v, &bytes[i], 2);
    // 3000 is about 9% of the 16-bit peak of 32767, well above silence.
    loud += std::abs(v) > 3000 ? 1 : 0;
  }
  EXPECT_GT(loud, 1000) << bytes.size() << " bytes of output, " << loud << " loud samples";
}

}  // namespace
}  // namespace sl::desktop_test

// Clips made in code: as long as declared, loud as asked, silent at the end,
// repeatable, a music loop that meets itself, and bad descriptions refused.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_synth.h"

namespace sl {
namespace {

using nlohmann::json;
// Renders sounds from small JSON descriptions at this many samples a second and checks the raw
// sample values. The tests share one path: JSON text goes through ClipSynth::FromJson, which
// refuses bad input by throwing, and Render then turns a length and a rate into samples. The last
// test enters through AudioClip::FromJson, where a synth description is one of two possible
// sources of sound.
constexpr int kRate = 22050;

// Largest absolute sample in [from, to). The end is cut to the vector's size, so the default
// covers everything, and an empty range gives 0.
float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float p = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

TEST(ClipSynthTest, EveryVoiceFillsItsLengthAtItsGainAndEndsSilent) {
  struct Case {
    const char* synth;
    double length;
  };
  const Case cases[] = {
      {R"({"voice": "shot"})", 0.4},
      {R"({"voice": "explosion"})", 3},
      {R"({"voice": "click"})", 0.2},
      {R"({"voice": "coin"})", 0.3},
      {R"({"voice": "step"})", 0.35},
      {R"({"voice": "whoosh"})", 0.5},
      {R"({"voice": "groan", "pitch": 0.8})", 1.4},
      {R"({"voice": "jingle", "notes": [60, 64, 67], "gain": 0.5})", 2},
      {R"({"voice": "music", "tempo": 120, "scale": "minor"})", 8},
  };
  for (const Case& c : cases) {
    const auto synth = ClipSynth::FromJson(json::parse(c.synth));
    const std::vector<float> s = synth.Render(c.length, kRate);
    SCOPED_TRACE(c.synth);
    // 0.4 s at 22050 samples a second are 8820 samples. Rounding matters because the product may
    // come out just below the whole number.
    EXPECT_EQ(s.size(), static_cast<std::size_t>(std::llround(c.length * kRate)));
    // 0.8 is the gain expected when the description gives none; the jingle asks for 0.5. The peak
    // must match the gain closely, not merely stay below it.
    const double gain = json::parse(c.synth).value("gain", 0.8);
    EXPECT_NEAR(Peak(s), gain, 1e-4) << "the loudest sample is at the gain";
    EXPECT_LT(std::abs(s.back()), 0.01f) << "no click at the end";
  }
}

TEST(ClipSynthTest, TheSameDescriptionMakesTheSameSoundAndTheSeedAnother) {
  auto render = [](const char* synth) {
    return ClipSynth::FromJson(json::parse(synth)).Render(0.3, kRate);
  };
  // Compares all 6615 samples for exact equality, so even a tiny difference between two renders of
  // one description fails.
  EXPECT_EQ(render(R"({"voice": "shot", "seed": 1})"), render(R"({"voice": "shot", "seed": 1})"));
  EXPECT_NE(render(R"({"voice": "shot", "seed": 1})"), render(R"({"voice": "shot", "seed": 2})"));
}

TEST(ClipSynthTest, MusicFillsWholeBarsSoItsLoopMeetsItsStart) {
  const std::vector<float> s =
      ClipSynth::FromJson(json::parse(R"({"voice": "music", "tempo": 100})")).Render(9.6, kRate);
  // 9.6 s at 100 beats a minute is 4 bars: a note starts right at the top,
  // and every note has ended by the seam.
  EXPECT_GT(Peak(s, 0, kRate / 20), 0.1f) << "the loop starts with sound";
  // The last 20 samples cover less than a millisecond, right before a loop would jump back to the
  // start.
  EXPECT_LT(Peak(s, s.size() - 20, s.size()), 0.02f) << "nothing rings across the seam";
}

TEST(ClipSynthTest, BadDescriptionsAreRefusedWithTheReason) {
  struct Case {
    const char* synth;
    const char* reason;
  };
  // A message starts with the path of the key and, where a value was given, ends with that value.
  // Pitch 0 shows that the lower bound is excluded; the unknown key lists the keys allowed.
  const Case cases[] = {
      {R"({})",
       "synth.voice: one of shot, explosion, click, coin, step, whoosh, groan, jingle, music"},
      {R"({"voice": "bang"})",
       "synth.voice: one of shot, explosion, click, coin, step, whoosh, groan, jingle, music, got "
       "\"bang\""},
      {R"({"voice": "shot", "pitch": 0})",
       "synth.pitch: a number more than 0 and at most 16, got 0"},
      {R"({"voice": "shot", "gain": 2})", "synth.gain: a number from 0 to 1, got 2"},
      {R"({"voice": "music", "tempo": 10})", "synth.tempo: a number from 40 to 240, got 10"},
      {R"({"voice": "music", "scale": "blues"})",
       "synth.scale: \"major\" or \"minor\", got \"blues\""},
      {R"({"voice": "jingle"})", "synth.notes: a jingle needs its notes"},
      {R"({"voice": "jingle", "notes": [60, 200]})",
       "synth.notes: MIDI note numbers are 0 to 127, got 200"},
      {R"({"voice": "shot", "seed": -1})", "synth.seed: a whole number of at least 0, got -1"},
      {R"({"voice": "shot", "echo": 1})",
       "synth.echo: unknown key (expected one of: voice, pitch, gain, seed, notes, tempo, scale)"},
  };
  for (const Case& c : cases) {
    try {
      ClipSynth::FromJson(json::parse(c.synth));
      // Does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.synth;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.reason);
    }
  }
}

TEST(ClipSynthTest, AClipTakesASynthOrAFileNotBoth) {
  auto clip =
      AudioClip::FromJson("shot", json::parse(R"({"length": 0.4, "synth": {"voice": "shot"}})"));
  // Has to hold before the next line reads through the synth.
  ASSERT_TRUE(clip->synth());
  EXPECT_EQ(clip->synth()->voice(), ClipSynth::Voice::kShot);
  EXPECT_TRUE(clip->file().empty());
  try {
    AudioClip::FromJson(
        "x", json::parse(R"({"length": 1, "file": "a.wav", "synth": {"voice": "shot"}})"));
    ADD_FAILURE() << "took both";
  } catch (const std::runtime_error& e) {
    // The clip's name is not in this text; the content test expects the file and clip name in
    // front of such a reason when a manifest is loaded.
    EXPECT_STREQ(e.what(), "synth: a clip takes its samples from \"file\" or \"synth\", not both");
  }
}

}  // namespace
}  // namespace sl

// Clips come from the content's asset manifest: a scene's sources name them by
// {"asset": NAME}; a broken clip declaration is refused with one line naming
// the file, the clip and the reason, and nothing is loaded.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/content.h"
#include "support/scenes.h"
#include "support/temp_dir.h"

namespace sl::audio_test {
namespace {

namespace fs = std::filesystem;

// Loads content folders into a fresh engine and checks what reaches the asset store, the scene's
// sources and the recording backend. One test follows a good folder from manifest to sound and
// through a scene change; the other writes a broken manifest per case and compares the whole error
// text. The path is built from a directory set at compile time, so the working directory does not
// matter.
const fs::path kFixture = fs::path(STRIKELINE_TEST_DIR) / "fixtures" / "content";

TEST(AudioContentTest, ASceneSourcePlaysItsManifestClipOnAwake) {
  Engine engine;
  Content::Load(engine, kFixture);
  const AudioClip* music = engine.assets().Find<AudioClip>("menu_music");
  ASSERT_NE(music, nullptr);
  EXPECT_DOUBLE_EQ(music->length(), 30);
  EXPECT_EQ(music->file(), "audio/menu_music.ogg");
  EXPECT_EQ(engine.assets().Find<AudioClip>("click")->file(), "");

  engine.LoadScene("Menu");
  engine.Step(1.0 / 60);
  auto sources = engine.FindPath("SoundManager")->GetComponents<AudioSource>();
  // Checked with ASSERT because the next lines index both entries.
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_TRUE(sources[0]->isPlaying());
  EXPECT_FALSE(sources[1]->isPlaying());
  sources[1]->PlayOneShot(sources[1]->clip, 0.5f);

  const RecordingAudioBackend& rec = *AudioSystem::Of(engine).recording();
  // One play from the source that starts on awake and one one-shot from the call above; the second
  // source started nothing by itself.
  ASSERT_EQ(rec.events().size(), 2u);
  EXPECT_EQ(rec.events()[0].call, AudioCall::kPlay);
  EXPECT_EQ(rec.events()[0].sourcePath, "SoundManager");
  EXPECT_EQ(rec.events()[0].clip, music);
  EXPECT_NEAR(rec.events()[0].volume, 0.6, 1e-6);
  EXPECT_TRUE(rec.events()[0].loop);
  EXPECT_EQ(rec.events()[1].call, AudioCall::kOneShot);
  EXPECT_EQ(rec.events()[1].clipName, "click");

  // Leaving the scene stops what its sources played.
  engine.LoadScene("Quiet");
  engine.Step(1.0 / 60);
  // Two stops join the play and the one-shot, so 2 + 2 = 4. The source pointers taken above belong
  // to the old scene and are not used from here on.
  ASSERT_EQ(rec.events().size(), 4u);
  EXPECT_EQ(rec.Count(AudioCall::kStop), 2u);
  EXPECT_EQ(rec.Calls(AudioCall::kStop)[0].clipName, "menu_music");
}

TEST(AudioContentTest, ABrokenClipIsRefusedWithFileClipAndReason) {
  test::TempDir temp;
  const fs::path& dir = temp.path();
  test::WriteContent(dir, {{"Quiet", std::string(test::kEmptyScene)}});
  // The same string opens the file and begins the expected message, so both name the path in the
  // same form.
  const std::string file = (dir / "assets.json").string();
  struct Case {
    const char* clip;
    std::string error;
  };
  const Case cases[] = {
      {R"({"length": 0})", "length: a clip length is a number of seconds more than 0"},
      {R"({"length": "long"})", "length: a clip length is a number of seconds more than 0"},
      {R"({})", "missing \"length\""},
      {R"({"length": 1, "volume": 1})",
       "volume: unknown key (expected one of: length, file, synth)"},
      {R"({"length": 1, "file": 3})", "file: expected the path of a sound file"},
      {R"([1])", "expected an object"},
  };
  for (const Case& c : cases) {
    // Opening the stream empties the file left by the case before. The temporary stream closes at
    // the end of this statement, which puts the text on disk before Content::Load reads it.
    std::ofstream(file) << R"({"AudioClip": {"fine": {"length": 1}, "shot": )" << c.clip << "}}";
    Engine engine;
    try {
      Content::Load(engine, dir);
      ADD_FAILURE() << "accepted " << c.clip;
    } catch (const SceneError& e) {
      EXPECT_EQ(std::string(e.what()), file + ": AudioClip.shot: " + c.error);
    }
    // "fine" is a valid clip in the same manifest, yet it must not be there either: one bad clip
    // keeps the good ones out too.
    EXPECT_EQ(engine.assets().Find<AudioClip>("fine"), nullptr);
  }
}

}  // namespace
}  // namespace sl::audio_test

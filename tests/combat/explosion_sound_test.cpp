// The game's rule on explosion sounds: one not set to play on creation is the
// level manager's explosion sound, after the explosion set its clip and pitch.

#include <gtest/gtest.h>

#include <memory>

#include "combat/game_explosion.h"
#include "platform/audio/audio_source.h"
#include "shooting_level.h"

namespace game {
namespace {

// The parameter is the explosion's playSoundOnCreate: true for its own source, false for the level
// manager's.
class ExplosionSoundRuleTest : public testing::ShootingLevel,
                               public ::testing::WithParamInterface<bool> {
 protected:
  sl::AudioClip bang{"bang", 1};
};

TEST_P(ExplosionSoundRuleTest, TheLevelManagerPlaysTheSoundOfAQuietExplosionOnly) {
  const bool playOnCreate = GetParam();
  Build();
  sl::Entity& e = engine.CreateEntity("Blast");
  // Kept inactive until the clip, pitch and flag are set, so that the explosion first runs with
  // all of them in place.
  e.SetActive(false);
  e.transform().SetPosition({0, 0, 40});
  auto* own = e.AddComponent<sl::AudioSource>();
  // With this off, activating the object does not play the source, so a recorded play of "bang"
  // comes from the explosion itself.
  own->playOnAwake = false;
  auto* blast = e.AddComponent<GameExplosion>();
  blast->sounds = {&bang};
  // Equal limits leave the pitch no room to vary, so exactly 0.9 can be expected.
  blast->minPitch = blast->maxPitch = 0.9f;
  blast->playSoundOnCreate = playOnCreate;
  e.SetActive(true);
  Frames(1);
  EXPECT_EQ(blast->timesExploded(), 1);
  EXPECT_EQ(own->clip, &bang) << "the clip is set either way";
  EXPECT_FLOAT_EQ(own->pitch, 0.9f);
  EXPECT_EQ(audio().Count(sl::AudioCall::kPlay, "bang"), playOnCreate ? 1u : 0u);
  const auto levelSounds = audio().Calls(sl::AudioCall::kOneShot, "explosion");
  // Stops the test on a wrong count, before the first element is read below.
  ASSERT_EQ(levelSounds.size(), playOnCreate ? 0u : 1u);
  if (!playOnCreate) {
    EXPECT_EQ(levelSounds[0].sourcePath, "LevelManager");
    EXPECT_DOUBLE_EQ(levelSounds[0].volume, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(PlayOnCreate, ExplosionSoundRuleTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Own" : "LevelManagers"; });

}  // namespace
}  // namespace game

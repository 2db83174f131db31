// The effects as the window draws them, in the first level of the first
// environment, the guards out of the way: a muzzle flash shows on the frame
// of a shot and is gone a few frames later; a grenade is seen in flight and
// the frame after its blast is brighter than the frame before; a bullet
// hole darkens the wall where it struck and fades out in its ten seconds;
// and the shipped script of the effects passes in a window.

#include <filesystem>
#include <string>

#include "desktop/desktop_fixture.h"
#include "desktop/display.h"
#include "platform/core/engine.h"
#include "platform/core/template_asset.h"
#include "platform/fps/player_events.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/effect_pool.h"
#include "profile/user_stats_holder.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace sl::desktop_test {
namespace {

// Pixels bright and warm, as a flash is, that are not so without the effects.
int Flashing(const RgbaImage& without, const RgbaImage& with) {
  const auto warm = [](glm::u8vec4 p) {
    return p.r > 235 && p.g > 170 && p.b < 200 && p.r > p.b + 60;
  };
  int n = 0;
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x)
      n += warm(with.At(x, y)) && !warm(without.At(x, y)) ? 1 : 0;
  return n;
}

double MeanBrightness(const RgbaImage& f) {
  double sum = 0;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const glm::u8vec4 p = f.At(x, y);
      sum += p.r + p.g + p.b;
    }
  return sum / (3.0 * f.width * f.height);
}

// The mean brightness of the square of `half` pixels round a pixel.
double BrightnessAround(const RgbaImage& f, glm::ivec2 at, int half) {
  double sum = 0;
  int n = 0;
  for (int y = at.y - half; y <= at.y + half; ++y)
    for (int x = at.x - half; x <= at.x + half; ++x) {
      if (x < 0 || y < 0 || x >= f.width || y >= f.height) continue;
      const glm::u8vec4 p = f.At(x, y);
      sum += p.r + p.g + p.b;
      ++n;
    }
  return n ? sum / (3.0 * n) : 0;
}

// How many pixels of the square of `half` pixels round a pixel differ
// between two frames by more than `by` (the sum of red, green and blue).
int ChangedAround(const RgbaImage& a, const RgbaImage& b, glm::ivec2 at, int half, int by) {
  int n = 0;
  for (int y = at.y - half; y <= at.y + half; ++y)
    for (int x = at.x - half; x <= at.x + half; ++x) {
      if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
      const glm::u8vec4 p = a.At(x, y), q = b.At(x, y);
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > by ? 1 : 0;
    }
  return n;
}

class EffectsInTheWindow : public GameWindowFixture {
 protected:
  void OpenLevel() {
    profile->WriteInt("isAutoFire", 0);
    engine->LoadScene(0);
    Frames(1);
    auto* holder = engine->FindWithTag("MainDataHolder")->GetComponent<game::UserStatsHolder>();
    holder->selectedEnvID = 1;
    holder->selectedLevelID = 1;
    engine->LoadScene("1_scifi1");
    Frames(30);
    engine->FindPath("Levels/Level1/Troopers")->SetActive(false);
    player = PlayerEvents::Local();
    ASSERT_NE(player, nullptr);
    Frames(90);  // the guards' first shots and their dust are gone
  }
  // Where a world point lands on the frame: x from the left, y from the top.
  glm::ivec2 PixelOf(glm::vec3 world) const {
    const CameraView view = CameraView::Of(View(), glm::vec2(kWidth, kHeight));
    const auto at = view.Project(world);
    EXPECT_TRUE(at.has_value());
    return at ? glm::ivec2(static_cast<int>(at->x), kHeight - 1 - static_cast<int>(at->y))
              : glm::ivec2(-1);
  }
  // The frame now, drawn with the effects and without them.
  std::pair<RgbaImage, RgbaImage> WithAndWithout() {
    RgbaImage with = Frame();
    pool().SetShown(false);
    RgbaImage without = Frame();
    pool().SetShown(true);
    return {std::move(with), std::move(without)};
  }
  // The world's camera: the player's view.
  const Camera& View() const {
    return *engine->FindPath("Player/FirstPersonView")->GetComponent<Camera>();
  }
  void Shoot() {
    ASSERT_TRUE(player->attack.TryStart());
    Frames(1);
    player->attack.TryStop();
  }
  EffectPool& pool() { return EffectPool::Of(*engine); }
  PlayerEvents* player = nullptr;
};

TEST_F(EffectsInTheWindow, AMuzzleFlashShowsOnTheFrameOfAShotAndIsGoneAFewFramesLater) {
  OpenLevel();
  Shoot();
  const auto [shot, shot_without] = WithAndWithout();
  const int on_the_shot = Flashing(shot_without, shot);
  EXPECT_GT(on_the_shot, 150) << "the flash at the muzzle";
  Frames(6);
  const auto [later, later_without] = WithAndWithout();
  const int after = Flashing(later_without, later);
  EXPECT_LT(after, 5) << "gone six frames later, against " << on_the_shot << " on the shot";
}

TEST_F(EffectsInTheWindow, AGrenadeIsSeenInFlightAndItsBlastIsBrighterThanTheFrameBefore) {
  OpenLevel();
  engine->FindPath("Player")->transform().SetPosition({0, 0, 24});
  Frames(2);
  const RgbaImage empty = Frame();
  const Transform& eye = View().transform();
  // Below the level's goal banner, over the hedge ahead.
  const glm::vec3 ahead = eye.position() + eye.forward() * 5.0f + glm::vec3(0, -0.35f, 0);
  Entity& grenade = engine->Instantiate(
      engine->assets().Find<Template>("HandGrenade")->root(), ahead, glm::quat(1, 0, 0, 0));
  grenade.GetComponent<RigidBody>()->SetVelocity(eye.forward() * 1.0f + glm::vec3(0, 1.5f, 0));
  Frames(12);
  const glm::ivec2 seen = PixelOf(grenade.transform().position());
  const RgbaImage flying = Frame();
  // The body is some 6 by 9 pixels at five metres.
  EXPECT_GT(ChangedAround(flying, empty, seen, 4, 90), 12) << "the grenade's body where it flies";
  EXPECT_GT(pool().Alive("HandGrenadeEffect"), 5u) << "and its trail";
  RgbaImage last;
  while (pool().Played("GrenadeBlastEffect") == 0) {
    last = Frame();
    Frames(1);
    ASSERT_LT(engine->time().time, 10) << "the fuse burns two seconds";
  }
  const RgbaImage blast = Frame();
  EXPECT_GT(MeanBrightness(blast), MeanBrightness(last) + 5)
      << "the flash of the blast: " << MeanBrightness(blast) << " after " << MeanBrightness(last);
  Frames(20);
  EXPECT_GT(pool().Alive("GrenadeBlastEffect"), 30u) << "fire and smoke";
}

TEST_F(EffectsInTheWindow, ABulletHoleFadesOutInItsTime) {
  OpenLevel();
  engine->FindPath("Player")->transform().SetPosition({0, 0, 31});
  Frames(2);
  const RgbaImage wall = Frame();
  Shoot();
  // The newest hole (the guards' first shots may have left some).
  const EffectEmitter& hole = pool().emitters()[pool().Kind("BulletHoleEffect")->emitters[0]];
  ASSERT_FALSE(hole.particles.empty());
  const EffectParticle* newest = &hole.particles[0];
  for (const EffectParticle& p : hole.particles)
    if (p.age < newest->age) newest = &p;
  ASSERT_LT(newest->age, 0.02f) << "made by the shot";
  const glm::vec3 struck = newest->position;
  Frames(90);  // the dust settles
  const glm::ivec2 at = PixelOf(struck);
  const double clean = BrightnessAround(wall, at, 1);
  const RgbaImage holed = Frame();
  EXPECT_LT(BrightnessAround(holed, at, 1), clean - 40) << "a dark hole where the round struck";
  Frames(60 * 9);  // ten seconds after the shot
  const RgbaImage faded = Frame();
  EXPECT_NEAR(BrightnessAround(faded, at, 1), clean, 6) << "gone";
}

// The shipped script of the effects, in a window, its pictures written.
TEST(EffectsScript, PassesInAWindowAndWritesItsPictures) {
  if (auto why = EnsureDisplay()) GTEST_SKIP() << "desktop tests skipped: " << *why;
  sl::test::TempDir dir;
  const std::string script =
      std::filesystem::path(STRIKELINE_CONTENT_DIR) / "scripts/effects.script";
  const sl::test::ProgramRun run =
      sl::test::RunProgram("--window 640x360 --seed 1 --script '" + script + "'",
                           dir.path().string(), "SDL_AUDIODRIVER=dummy", 180);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const char* stage : {"1_wall", "2_shot", "3_flash_gone", "4_holes", "5_grenade_in_flight",
                            "6_before_the_blast", "7_blast", "8_fire_and_smoke", "9_smoke",
                            "10_under_fire"}) {
    const auto png = dir.path() / "effects" / (std::string(stage) + ".png");
    ASSERT_TRUE(std::filesystem::exists(png)) << png;
    EXPECT_GT(std::filesystem::file_size(png), 2000u) << png << ": a picture, not a blank";
  }
}

}  // namespace
}  // namespace sl::desktop_test

// The weapon in the player's hand as the window draws it, in the first level
// of each environment: the weapon camera's pixels (what drawing with and
// without layer 10 changes) stand in the lower right of the frame; a reload
// moves them and they are back at rest after it; and the shipped script
// that plays the weapon in hand passes in a window, writing its pictures.

#include <filesystem>
#include <string>

#include "desktop/desktop_fixture.h"
#include "desktop/display.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/fps/player_events.h"
#include "platform/fps/weapon_set.h"
#include "platform/render/camera.h"
#include "profile/user_stats_holder.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace sl::desktop_test {
namespace {

// The pixels where two frames of one state differ.
struct Mask {
  std::vector<bool> on;
  int width = 0, height = 0, count = 0;
  bool At(int x, int y) const { return on[static_cast<std::size_t>(y * width + x)]; }
};

bool Differ(glm::u8vec4 a, glm::u8vec4 b, int tolerance) {
  return std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance ||
         std::abs(a.b - b.b) > tolerance;
}

Mask Difference(const RgbaImage& a, const RgbaImage& b, int tolerance = 8) {
  Mask m{std::vector<bool>(static_cast<std::size_t>(a.width * a.height)), a.width, a.height, 0};
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (Differ(a.At(x, y), b.At(x, y), tolerance)) {
        m.on[static_cast<std::size_t>(y * a.width + x)] = true;
        ++m.count;
      }
  return m;
}

class WeaponInHand : public GameWindowFixture {
 protected:
  void OpenLevel(int environment, const std::string& scene) {
    profile->WriteInt("isAutoFire", 0);
    engine->LoadScene(0);
    Frames(1);
    auto* holder = engine->FindWithTag("MainDataHolder")->GetComponent<game::UserStatsHolder>();
    holder->selectedEnvID = environment;
    holder->selectedLevelID = 1;
    engine->LoadScene(scene);
    Frames(60);
    ASSERT_NE(PlayerEvents::Local(), nullptr);
    weapon_camera = engine->FindPath("Player/FirstPersonView/WeaponCamera")->GetComponent<Camera>();
    ASSERT_NE(weapon_camera, nullptr);
  }
  // The weapon camera's pixels in the state as it is now: the frame drawn
  // with it and without it.
  Mask WeaponPixels(RgbaImage* with = nullptr) {
    const RgbaImage drawn = Frame();
    weapon_camera->SetEnabled(false);
    const RgbaImage without = Frame();
    weapon_camera->SetEnabled(true);
    if (with) *with = drawn;
    return Difference(drawn, without);
  }
  static int InLowerRight(const Mask& m) {
    int n = 0;
    for (int y = m.height / 2; y < m.height; ++y)
      for (int x = m.width / 2; x < m.width; ++x) n += m.At(x, y) ? 1 : 0;
    return n;
  }
  // Pixels of the weapon in either frame that do not look the same in both.
  static int Moved(const RgbaImage& a, const Mask& in_a, const RgbaImage& b, const Mask& in_b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        if ((in_a.At(x, y) || in_b.At(x, y)) &&
            (in_a.At(x, y) != in_b.At(x, y) || Differ(a.At(x, y), b.At(x, y), 8)))
          ++n;
    return n;
  }

  Camera* weapon_camera = nullptr;
};

struct FirstLevel {
  int environment;
  const char* scene;
};

void PrintTo(const FirstLevel& level, std::ostream* out) {
  *out << level.scene << " level 1";
}

class EachEnvironment : public WeaponInHand, public ::testing::WithParamInterface<FirstLevel> {};

TEST_P(EachEnvironment, TheWeaponStandsInTheLowerRightAndAReloadMovesItAndBringsItBack) {
  OpenLevel(GetParam().environment, GetParam().scene);
  WeaponSet* set = PlayerEvents::Local()->entity().GetComponent<WeaponSet>();
  ASSERT_EQ(set->current()->weaponName(), "2Pistol");
  RgbaImage rest;
  const Mask at_rest = WeaponPixels(&rest);
  const int frame_pixels = kWidth * kHeight;
  EXPECT_GT(at_rest.count, frame_pixels / 100) << "the weapon shows";
  EXPECT_LT(at_rest.count, frame_pixels / 4) << "it does not fill the view";
  EXPECT_GT(InLowerRight(at_rest), at_rest.count * 7 / 10)
      << InLowerRight(at_rest) << " of " << at_rest.count << " pixels in the lower right";

  // The pistol's reload takes 1.2 s; at its middle the magazine is out and the gun tipped.
  Animator& animator = *engine->FindPath("Player/Weapons/2Pistol/Model")->GetComponent<Animator>();
  const double idle_at = animator.stateTime();
  set->current()->ammo = 5;
  ASSERT_TRUE(PlayerEvents::Local()->reload.TryStart());
  Frames(36);
  ASSERT_EQ(animator.currentStateName(), "Reload");
  RgbaImage mid;
  const Mask mid_reload = WeaponPixels(&mid);
  EXPECT_GT(Moved(rest, at_rest, mid, mid_reload), at_rest.count / 5) << "moved mid-reload";

  // Back in Idle as long as it had been before the reload: the same pose.
  Frames(36);
  ASSERT_FALSE(PlayerEvents::Local()->reload.active());
  ASSERT_EQ(animator.currentStateName(), "Idle");
  while (animator.stateTime() + 1e-9 < idle_at) Frames(1);
  RgbaImage after;
  const Mask after_reload = WeaponPixels(&after);
  EXPECT_LT(Moved(rest, at_rest, after, after_reload), at_rest.count / 50) << "back at rest";
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, EachEnvironment,
                         ::testing::Values(FirstLevel{1, "1_scifi1"}, FirstLevel{2, "2_scifi2"},
                                           FirstLevel{3, "3_scifi3"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The shipped script of the weapon in hand, in a window, its pictures written.
TEST(WeaponInHandScript, PassesInAWindowAndWritesItsPictures) {
  if (auto why = EnsureDisplay()) GTEST_SKIP() << "desktop tests skipped: " << *why;
  sl::test::TempDir dir;
  const std::string script =
      std::filesystem::path(STRIKELINE_CONTENT_DIR) / "scripts/weapon_in_hand.script";
  const sl::test::ProgramRun run =
      sl::test::RunProgram("--window 640x360 --seed 1 --script '" + script + "'",
                           dir.path().string(), "SDL_AUDIODRIVER=dummy", 120);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const char* stage : {"1_rest", "2_fire", "3_reload_out", "4_after_reload", "5_draw",
                            "6_shotgun", "7_zoomed", "8_unzoomed"}) {
    const auto png = dir.path() / "weapon_in_hand" / (std::string(stage) + ".png");
    ASSERT_TRUE(std::filesystem::exists(png)) << png;
    EXPECT_GT(std::filesystem::file_size(png), 2000u) << png << ": a picture, not a blank";
  }
}

}  // namespace
}  // namespace sl::desktop_test

// The enemies' rigged models as a player sees them, in a real window: a
// walking trooper's body moves from frame to frame (a capsule, or a model its
// animator does not pose, stands still), its model covers its hit boxes (a
// round that strikes the chest or the head strikes something drawn there), a
// killed trooper ends lower in the frame than it stood; and the program
// itself plays the shipped script that shows the enemies walk, aim, fire and
// fall, writing its pictures.

#include <algorithm>
#include <filesystem>

#include "desktop/desktop_fixture.h"
#include "desktop/display.h"
#include "platform/animation/animator.h"
#include "platform/core/content.h"
#include "platform/core/template_asset.h"
#include "platform/tactical/agent_ai.h"
#include "platform/tactical/agent_animation.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace sl::desktop_test {
namespace {

// The camera 1 m up at the origin, looking along +z; the trooper 5 m ahead.
constexpr glm::vec3 kEye{0, 1, 0};
constexpr glm::vec3 kFeet{0, 0, 5};

class EnemyModel : public DesktopFixture {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Content::Load(*engine, STRIKELINE_CONTENT_DIR);
    camera->entity().transform().SetLocalPosition(kEye);
  }

  // A trooper of the shipped template standing at kFeet turned by `yaw`
  // degrees (0 faces away from the camera, 180 towards it), its mind off: the
  // test sets its body's animator itself. Its health bar is hidden, so only
  // the body is drawn.
  Entity& Trooper(float yaw) {
    const auto* tpl = engine->assets().Find<Template>("Trooper");
    if (!tpl) throw std::runtime_error("no Trooper template");
    Entity& agent = engine->Instantiate(tpl->root(), kFeet,
                                        glm::quat(glm::radians(glm::vec3(0, yaw, 0))));
    agent.GetComponent<AgentAI>()->SetEnabled(false);
    agent.GetComponent<AgentAnimation>()->SetEnabled(false);
    agent.FindChild("HealthCanvas")->SetActive(false);
    return agent;
  }
  Animator& BodyAnimator(Entity& agent) {
    return *agent.FindChild("Body")->GetComponent<Animator>();
  }
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine->Step(1.0 / 60);
  }
  static bool Drawn(const RgbaImage& frame, int x, int y) {
    return x >= 0 && y >= 0 && x < frame.width && y < frame.height &&
           !Near(frame.At(x, y), kBackground, 10);
  }
  // The rows from the top of the frame of the highest and lowest pixels
  // drawn; -1, -1 for none.
  static glm::ivec2 RowsDrawn(const RgbaImage& frame) {
    glm::ivec2 rows{-1, -1};
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        if (Drawn(frame, x, y)) {
          if (rows.x < 0) rows.x = y;
          rows.y = y;
          break;
        }
    return rows;
  }
  static int Changed(const RgbaImage& a, const RgbaImage& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) n += Near(a.At(x, y), glm::vec4(b.At(x, y)) / 255.0f, 8) ? 0 : 1;
    return n;
  }
};

TEST_F(EnemyModel, AWalkingTroopersPixelsChangeFromFrameToFrame) {
  Entity& agent = Trooper(90);  // side on: the legs swing across the view
  Animator& animator = BodyAnimator(agent);
  // Not walking, the body still breathes a little, but nowhere near a stride.
  Seconds(0.5);
  const RgbaImage idle_a = Frame();
  Seconds(0.25);
  const int idle_change = Changed(idle_a, Frame());
  animator.SetBool("Walk", true);
  Seconds(0.5);
  ASSERT_TRUE(animator.IsInState("Walk"));
  const RgbaImage a = Frame();
  Seconds(0.25);  // a quarter of the 1 s walk: from one stride to the legs passing
  const RgbaImage b = Frame();
  Seconds(0.25);
  const RgbaImage c = Frame();
  const int walk_change = std::min(Changed(a, b), Changed(b, c));
  EXPECT_GT(walk_change, 500) << "the walk moves the body";
  EXPECT_GT(walk_change, 3 * idle_change) << "far more than standing does";
}

TEST_F(EnemyModel, TheModelCoversItsHitBoxesStandingAndAiming) {
  Entity& agent = Trooper(180);  // facing the camera
  Animator& animator = BodyAnimator(agent);
  for (const char* state : {"Idle", "Aim"}) {
    SCOPED_TRACE(state);
    animator.SetBool("Aim", std::string(state) == "Aim");
    Seconds(0.6);
    ASSERT_TRUE(animator.IsInState(state));
    const RgbaImage frame = Frame();
    for (const char* part : {"Body/Chest", "Body/Head"}) {
      const glm::ivec2 at = PixelOf(agent.FindChild(part)->transform().position());
      EXPECT_TRUE(Drawn(frame, at.x, at.y)) << part << " at pixel " << at.x << ", " << at.y;
    }
    // The head's hit box reaches the top of the helmet, and the feet stand
    // on the ground: the model is the hit boxes' size, not smaller or larger.
    const glm::ivec2 rows = RowsDrawn(frame);
    const Entity& head = *agent.FindChild("Body/Head");
    const int head_top = PixelOf(head.transform().position() + glm::vec3(0, 0.17f, 0)).y;
    const int ground = PixelOf(kFeet).y;
    const int metre = PixelOf(kFeet).y - PixelOf(kFeet + glm::vec3(0, 1, 0)).y;
      EXPECT_NEAR(rows.x, head_top, metre / 10) << "the top of the model";
    EXPECT_NEAR(rows.y, ground, metre / 10) << "its feet";
  }
}

TEST_F(EnemyModel, AKilledTrooperEndsLowerInTheFrameThanItStood) {
  Entity& agent = Trooper(90);
  Seconds(0.2);
  const glm::ivec2 standing = RowsDrawn(Frame());
  ASSERT_GE(standing.x, 0) << "the trooper is drawn";
  const int metre = PixelOf(kFeet).y - PixelOf(kFeet + glm::vec3(0, 1, 0)).y;
  EXPECT_GT(standing.y - standing.x, 3 * metre / 2) << "it stands its height";
  agent.FindChild("Body/Head")->SendMessage("Damage", Value(1000.0));
  Seconds(1.5);  // its fall is 1.2 s long
  const glm::ivec2 fallen = RowsDrawn(Frame());
  ASSERT_GE(fallen.x, 0) << "the body is still drawn";
  EXPECT_GT(fallen.x, standing.x + metre) << "its top is a metre lower";
  EXPECT_LT(fallen.y - fallen.x, (standing.y - standing.x) / 2) << "it lies, under half its height";
}

// The program plays the shipped script in a window: a level with its enemies
// awake, aiming, firing, running, walking and falling, a picture at each
// stage.
TEST(EnemyProgram, PlaysTheEnemiesScriptInAWindow) {
  if (auto why = EnsureDisplay()) GTEST_SKIP() << "desktop tests skipped: " << *why;
  sl::test::TempDir dir;
  const std::string script =
      std::filesystem::path(STRIKELINE_CONTENT_DIR) / "scripts/enemies_move.script";
  const sl::test::ProgramRun run =
      sl::test::RunProgram("--window 640x360 --seed 1 --script '" + script + "'",
                           dir.path().string(), "SDL_AUDIODRIVER=dummy", 180);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  for (const char* stage : {"1_aim", "2_fire", "3_run", "4_walk", "5_fall"}) {
    const auto png = dir.path() / "enemies" / (std::string(stage) + ".png");
    ASSERT_TRUE(std::filesystem::exists(png)) << png;
    EXPECT_GT(std::filesystem::file_size(png), 2000u) << png << ": a picture, not a blank";
  }
}

}  // namespace
}  // namespace sl::desktop_test

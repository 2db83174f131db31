// Controllers come from the content's asset manifest: a scene's animator names
// one by {"asset": NAME} and runs it; a broken declaration is refused with one
// line naming the file, the asset and the place, and nothing is loaded.

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "animation_test_util.h"
#include "platform/animation/animation_system.h"
#include "platform/core/content.h"
#include "support/scenes.h"
#include "support/temp_dir.h"

namespace sl::anim_test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

const fs::path kFixture = fs::path(STRIKELINE_TEST_DIR) / "fixtures" / "content";

TEST(AnimationContentTest, ASceneAnimatorRunsItsManifestController) {
  Engine engine;
  Content::Load(engine, kFixture);
  const auto* door = engine.assets().Find<AnimatorController>("Door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->states().size(), 3u);
  engine.LoadScene("Stage");
  StepFrames(engine, 1);
  Entity* e = engine.FindPath("Level/Door");
  ASSERT_NE(e, nullptr);
  auto* animator = e->GetComponent<Animator>();
  EXPECT_EQ(animator->controller, door);
  EXPECT_EQ(animator->currentStateName(), "Closed");
  animator->SetTrigger("isOpen");
  StepFrames(engine, 1);
  EXPECT_EQ(animator->currentStateName(), "Opening");
  EXPECT_DOUBLE_EQ(animator->currentClipLength(), 1.25);
  StepSeconds(engine, 1.5);
  EXPECT_EQ(animator->currentStateName(), "Open");
  EXPECT_THAT(e->GetComponent<EventListener>()->Names(), ElementsAre("Step open"));

  // The scene's animators go with it; the module stays with the engine.
  AnimationSystem* module = engine.FindModule<AnimationSystem>();
  engine.LoadScene("Empty");
  StepFrames(engine, 1);
  EXPECT_EQ(engine.FindModule<AnimationSystem>(), module);
  EXPECT_EQ(module->size(), 0u);
}

class BadManifestTest : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteContent(dir, {{"Empty", std::string(test::kEmptyScene)}}); }
  static void Write(const fs::path& path, const std::string& text) { test::WriteBytes(path, text); }
  test::TempDir temp;
  const fs::path& dir = temp.path();
};

TEST_F(BadManifestTest, ABrokenControllerIsRefusedWithFileAssetAndPlace) {
  Write(dir / "assets.json", R"({"AnimatorController": {
    "Fine": {"states": [{"name": "A", "clip": "a", "length": 1}]},
    "Door": {"states": [{"name": "Closed", "clip": "c", "length": 1,
                         "transitions": [{"to": "Opne", "exitTime": 1}]}]}}})");
  Engine engine;
  try {
    Content::Load(engine, dir);
    FAIL() << "expected a SceneError";
  } catch (const SceneError& e) {
    EXPECT_EQ(
        std::string(e.what()),
        (dir / "assets.json").string() +
            ": AnimatorController.Door: states[0].transitions[0].to: no state named \"Opne\"");
  }
  EXPECT_EQ(engine.assets().Find<AnimatorController>("Fine"), nullptr);
}

}  // namespace
}  // namespace sl::anim_test

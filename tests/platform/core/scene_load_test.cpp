/*
 * Checks when a requested scene load takes effect, what it destroys and keeps, and how it fails.
 * The fixture registers two one-object scenes, and the build list gives them the indexes 0 and 1.
 * A test requests a load, steps frames and then reads the active scene, the object paths and the
 * shared journal of hooks. Nothing changes at the request itself, so a frame must run before the
 * result is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recorder.h"
#include "support/frames.h"

namespace sl::test {
namespace {

using ::testing::ElementsAre;

// The names are captured by value because the engine keeps the builder and runs it on a later
// load. The label is set after AddComponent, yet "b.Awake" is expected in the journal, so hooks
// must wait until the builder has returned.
SceneBuilder OneRecorder(const std::string& object, const std::string& label) {
  return [object, label](Scene& s) {
    Entity& e = s.CreateRoot(object);
    e.AddComponent<Recorder>()->label = label;
  };
}

class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is reached through a free function and not owned by the fixture, so entries of
    // an earlier test would otherwise be counted here.
    Journal().clear();
    engine.RegisterScene("First", OneRecorder("A", "a"));
    engine.RegisterScene("Second", OneRecorder("B", "b"));
    engine.SetBuildList({"First", "Second"});
  }
  Engine engine;
};

TEST_F(SceneLoadTest, SynchronousLoadTakesEffectAtTheNextFrameStart) {
  engine.LoadScene("First");
  EXPECT_EQ(engine.activeScene().name(), "");
  StepFrames(engine, 1);
  EXPECT_EQ(engine.activeScene().name(), "First");
  EXPECT_EQ(engine.activeScene().buildIndex(), 0);
  engine.LoadScene(1);
  StepFrames(engine, 1);
  EXPECT_EQ(engine.activeScene().name(), "Second");
  EXPECT_EQ(engine.activeScene().buildIndex(), 1);
}

TEST_F(SceneLoadTest, LoadKeepsKeptObjectsAndDestroysTheRestWithTheirHooks) {
  engine.LoadScene("First");
  StepFrames(engine, 1);
  Entity& keeper = engine.CreateEntity("Keeper");
  keeper.AddComponent<Recorder>()->label = "k";
  engine.KeepAcrossLoads(keeper);
  // This frame gets the keeper past its Start, so that after the clear a plain Update and
  // LateUpdate are all it should add.
  StepFrames(engine, 1);
  Journal().clear();

  engine.LoadScene("Second");
  StepFrames(engine, 1);
  // No "a.Update" comes first: the old scene goes before the updates of the frame that loads the
  // new one.
  EXPECT_THAT(JournalOf("a."), ElementsAre("a.OnDisable", "a.OnDestroy"));
  EXPECT_THAT(JournalOf("b."),
              ElementsAre("b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"));
  EXPECT_EQ(engine.FindPath("A"), nullptr);
  EXPECT_EQ(engine.FindPath("Keeper"), &keeper);
  EXPECT_THAT(JournalOf("k."), ElementsAre("k.Update", "k.LateUpdate"));
}

TEST_F(SceneLoadTest, ReloadingTheSameSceneBuildsItAnew) {
  engine.LoadScene("First");
  StepFrames(engine, 1);
  // A path lookup cannot tell the old "A" from the new one, so the reference must turn false to
  // prove that the old object died.
  Ref<Entity> old(engine.FindPath("A"));
  engine.LoadScene("First");
  StepFrames(engine, 1);
  EXPECT_FALSE(old);
  ASSERT_NE(engine.FindPath("A"), nullptr);
}

TEST_F(SceneLoadTest, AsynchronousProgressReachesNineTenthsBeforeDone) {
  auto progress = engine.LoadSceneAsync("Second");
  std::vector<float> seen;
  bool was_open_before_done = false;
  for (int i = 0; i < 10 && !progress->isDone; ++i) {
    // Read before the step, so the last entry is the value just before the frame that finishes the
    // load.
    seen.push_back(progress->progress);
    StepFrames(engine, 1);
    if (!progress->isDone && engine.activeScene().name() == "Second") was_open_before_done = true;
  }
  ASSERT_TRUE(progress->isDone);
  EXPECT_FALSE(was_open_before_done);
  EXPECT_GE(seen.size(), 3u);
  EXPECT_FLOAT_EQ(seen.back(), 0.9f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(engine.activeScene().name(), "Second");
}

// No frame is stepped, so the throw must come from the request. Index 7 lies past the two listed
// scenes and -1 before them.
TEST_F(SceneLoadTest, UnknownScenesAreRefusedAtRequest) {
  EXPECT_THROW(engine.LoadScene("Nowhere"), SceneError);
  EXPECT_THROW(engine.LoadScene(7), SceneError);
  EXPECT_THROW(engine.LoadSceneAsync(-1), SceneError);
}

TEST_F(SceneLoadTest, ASceneThatFailsToBuildLeavesTheOpenSceneAsItWas) {
  engine.RegisterScene("Broken", [](Scene& s) {
    s.CreateRoot("half").AddComponent<Recorder>()->label = "half";
    throw SceneError("broken.json: objects[1]: no such component type \"Nope\"");
  });
  engine.LoadScene("First");
  StepFrames(engine, 1);
  engine.LoadScene("Broken");
  // "Broken" is a registered name, so its request passes and the builder's error comes out of the
  // frame that runs it.
  EXPECT_THROW(StepFrames(engine, 1), SceneError);
  EXPECT_EQ(engine.activeScene().name(), "First");
  EXPECT_NE(engine.FindPath("A"), nullptr);
  EXPECT_TRUE(JournalOf("half.").empty());
  StepFrames(engine, 1);  // and the frame loop goes on
}

}  // namespace
}  // namespace sl::test

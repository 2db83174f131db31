// Several content folders played as one build, as the test build of the
// program plays the fixture scenes after the game's.

#include "app/content_folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "support/scenes.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

using sl::test::TempDir;
using sl::test::WriteBytes;
using sl::test::WriteContent;

// The first folder has the scene Menu and the template Crate; each test fills the second one
// itself before loading. The engine is declared last, so it is destroyed before the folders it
// loaded from.
class ContentFolders : public ::testing::Test {
 protected:
  ContentFolders() {
    WriteContent(first_.path(), {{"Menu", std::string(sl::test::kEmptyScene)}});
    std::filesystem::create_directories(first_ / "templates");
    WriteBytes(first_ / "templates" / "Crate.json", R"({"tag": "Crate"})");
  }
  TempDir first_;
  TempDir second_;
  Engine engine_;
};

TEST_F(ContentFolders, ALaterFoldersScenesFollowAndUseTheEarlierFoldersTemplates) {
  WriteContent(second_.path(), {{"Yard", R"({"objects": [{"template": "Crate", "name": "Box"}]})"},
                                {"Empty", std::string(sl::test::kEmptyScene)}});
  LoadContentFolders(engine_, {first_.path(), second_.path()});
  EXPECT_EQ(engine_.buildList(), (std::vector<std::string>{"Menu", "Yard", "Empty"}));
  // Build indices run on across the folders from 0: Menu is 0, Yard 1 and Empty 2.
  EXPECT_EQ(engine_.BuildIndexOf("Yard"), 1);
  sl::test::OpenScene(engine_, "Yard");
  ASSERT_NE(engine_.FindPath("Box"), nullptr);
  // Yard gives its box no tag, so "Crate" can only come from the template in the first folder.
  EXPECT_EQ(engine_.FindPath("Box")->tag(), "Crate");
}

TEST_F(ContentFolders, ASceneNameAnEarlierFolderHasIsRefusedWithOneLine) {
  WriteContent(second_.path(), {{"Menu", std::string(sl::test::kEmptyScene)}});
  try {
    LoadContentFolders(engine_, {first_.path(), second_.path()});
    // Without this the test would pass if nothing were thrown.
    FAIL() << "two folders gave a scene of one name";
  } catch (const SceneError& e) {
    // The message points at the build.json of the later folder, the one that repeats the name.
    EXPECT_EQ(std::string(e.what()),
              (second_ / "build.json").string() +
                  ": scene \"Menu\" is in an earlier content folder's build already");
  }
  // The earlier folder's build stands.
  EXPECT_EQ(engine_.buildList(), (std::vector<std::string>{"Menu"}));
}

}  // namespace
}  // namespace sl::app::test

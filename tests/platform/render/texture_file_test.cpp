// Textures from PNG files: the size comes from the file's header as the
// content is read, headless, and a file that cannot be a texture refuses the
// folder with one line naming the texture and the file.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "platform/core/scene_file.h"
#include "platform/render/png_header.h"
#include "platform/render/texture.h"
#include "support/model_fixture.h"
#include "support/scenes.h"
#include "support/temp_dir.h"

namespace sl::render_test {
namespace {

using test::TempDir;
using namespace std::string_literals;

glm::u8vec4 Grey(int, int) {
  return {128, 128, 128, 255};
}

// A content folder declaring one texture `props`, with `files` beside it.
std::string ReadFolder(const TempDir& dir, const std::string& props) {
  test::WriteContent(dir.path(), {{"S", std::string(test::kEmptyScene)}});
  test::WriteBytes(dir / "assets.json", R"({"Texture": {"concrete": )" + props + "}}");
  Engine engine;
  try {
    Content::Load(engine, dir.path());
  } catch (const SceneError& e) {
    return e.what();
  }
  const Texture* t = engine.assets().Find<Texture>("concrete");
  if (!t) return "(no texture)";
  return "size " + std::to_string(t->width()) + " x " + std::to_string(t->height());
}

TEST(TextureFile, TakesItsSizeFromThePngHeaderOrIsRefusedInOneLine) {
  struct Case {
    const char* name;
    // What is at textures/concrete.png: a picture of w x h, or these bytes.
    int w, h;
    std::string bytes;
    const char* outcome;  // after "FOLDER/assets.json: Texture.concrete: " for a refusal
  };
  const Case cases[] = {
      {"square", 256, 256, "", "size 256 x 256"},
      {"oblong", 512, 128, "", "size 512 x 128"},
      {"smallest", 1, 1, "", "size 1 x 1"},
      {"largest", 1024, 1024, "", "size 1024 x 1024"},
      {"missing", 0, 0, "", "textures/concrete.png: there is no such file"},
      {"not a power of two", 100, 64, "",
       "textures/concrete.png: the picture is 100 x 64 pixels; a texture's sides are powers of "
       "two, at most 1024"},
      {"too large", 2048, 1024, "",
       "textures/concrete.png: the picture is 2048 x 1024 pixels; a texture's sides are powers "
       "of two, at most 1024"},
      {"not a PNG", 0, 0, "GIF89a, a picture of another kind, long enough for a header",
       "textures/concrete.png: not a PNG file"},
      {"cut short", 0, 0, "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"s,
       "textures/concrete.png: not a PNG file (it ends within the header)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::filesystem::create_directories(dir / "textures");
    if (c.w > 0)
      test::WritePng(dir / "textures/concrete.png", c.w, c.h, &Grey);
    else if (!c.bytes.empty())
      test::WriteBytes(dir / "textures/concrete.png", c.bytes);
    const std::string outcome = ReadFolder(dir, R"({"file": "textures/concrete.png"})");
    const std::string expected =
        std::string_view(c.outcome).starts_with("size ")
            ? std::string(c.outcome)
            : (dir / "assets.json").string() + ": Texture.concrete: " + c.outcome;
    EXPECT_EQ(outcome, expected);
  }
}

TEST(TextureFile, TakesNoSizeBesideItsFile) {
  TempDir dir;
  std::filesystem::create_directories(dir / "textures");
  test::WritePng(dir / "textures/concrete.png", 4, 4, &Grey);
  EXPECT_EQ(ReadFolder(dir, R"({"file": "textures/concrete.png", "size": [4, 4]})"),
            (dir / "assets.json").string() +
                ": Texture.concrete: a Texture from a file takes its size from the file: leave "
                "out \"size\"");
  EXPECT_EQ(
      ReadFolder(dir, R"({"file": "textures/concrete.png", "art": [{"fill": [1, 1, 1]}]})"),
      (dir / "assets.json").string() +
          ": Texture.concrete: a picture takes its pixels from \"art\" or \"file\", not both");
}

// Each folder of a build finds its files in itself: a texture declared by a
// second folder is read there, not in the first.
TEST(TextureFile, IsFoundInTheFolderThatDeclaresIt) {
  TempDir first, second;
  for (const TempDir* d : {&first, &second}) {
    std::filesystem::create_directories(*d / "textures");
    test::WriteContent(d->path(), {{d == &first ? "A" : "B", std::string(test::kEmptyScene)}});
  }
  test::WritePng(second / "textures/only_here.png", 32, 16, &Grey);
  test::WriteBytes(second / "assets.json",
                   R"({"Texture": {"Here": {"file": "textures/only_here.png"}}})");
  Engine engine;
  Content::Load(engine, first.path());
  Content::Load(engine, second.path());
  const Texture* t = engine.assets().Find<Texture>("Here");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->size(), glm::ivec2(32, 16));
  EXPECT_EQ(t->file(), "textures/only_here.png");
  EXPECT_EQ(t->path(), second.path() / "textures/only_here.png");
  EXPECT_EQ(ReadPngSize(t->path()), glm::ivec2(32, 16));
}

}  // namespace
}  // namespace sl::render_test

// The limits on what content may ask for: how deep its JSON nests, how deep
// its objects nest with template copies, and how many objects a scene or the
// templates of one scope may hold. Each is refused with one line before the
// memory or the stack it would take is spent.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/content.h"
#include "platform/core/json_text.h"
#include "platform/core/object_budget.h"
#include "platform/core/scene_file.h"
#include "scene_test_classes.h"
#include "support/temp_dir.h"

namespace sl::scene_test {
namespace {

std::string Repeat(const std::string& text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// `depth` lists inside each other.
std::string NestedLists(std::size_t depth) {
  return Repeat("[", depth) + Repeat("]", depth);
}

std::string Refusal(const std::string& text) {
  try {
    ParseJsonText(text, "deep.json");
  } catch (const SceneError& e) {
    return e.what();
  }
  return "accepted";
}

struct DepthCase {
  const char* name;
  std::string text;
  std::string verdict;  // "accepted", or the error line
};

class JsonDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(JsonDepthTest, IsCountedAsTheParserReads) {
  EXPECT_EQ(Refusal(GetParam().text), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonDepthTest,
    ::testing::Values(
        DepthCase{"AtTheLimit", NestedLists(kMaxJsonDepth), "accepted"},
        DepthCase{"OnePast", NestedLists(kMaxJsonDepth + 1),
                  "deep.json:1:257: nested deeper than 256 levels of objects and lists"},
        DepthCase{"ObjectsCountAsLists",
                  Repeat("{\"a\":\n", kMaxJsonDepth) + "{}" + Repeat("}", kMaxJsonDepth),
                  "deep.json:257:1: nested deeper than 256 levels of objects and lists"},
        DepthCase{"BracketsInTextDoNotCount", "[\"" + Repeat("[{", 300) + "\\\"\", \"\\\\\"]",
                  "accepted"},
        DepthCase{"BracketsInCommentsDoNotCount",
                  "// " + Repeat("[", 300) + "\n[/* " + Repeat("{", 300) + " */ 1]", "accepted"},
        DepthCase{"ClosedListsDoNotAddUp",
                  "[" + NestedLists(200) + Repeat(", " + NestedLists(200), 50) + "]", "accepted"}),
    [](const auto& info) { return std::string(info.param.name); });

Asset* NoAssets(std::string_view, std::string_view) {
  return nullptr;
}

std::string SceneRefusal(const std::string& text) {
  try {
    SceneFile::Parse("bad.json", text, NoAssets);
  } catch (const SceneError& e) {
    return e.what();
  }
  return "accepted";
}

// An object `levels` deep: a chain of plain objects, with `leaf` (an object's
// JSON) innermost.
std::string Chain(std::size_t levels, const std::string& leaf) {
  std::string out;
  for (std::size_t i = 1; i < levels; ++i) out += "{\"name\": \"c\", \"children\": [";
  out += leaf;
  for (std::size_t i = 1; i < levels; ++i) out += "]}";
  return out;
}

const std::string kLeaf = R"({"name": "leaf"})";

TEST(ContentLimits, ChildrenNestedAHundredThousandDeepAreOneLine) {
  const std::string text = "{\"objects\": [" + Chain(100'000, kLeaf) + "]}";
  const std::string line = SceneRefusal(text);
  // `{"objects": [` and 127 chain objects of 27 characters hold 256 levels; the
  // 128th object's brace, at column 14 + 127 * 27, would open the 257th.
  EXPECT_EQ(line, "bad.json:1:3443: nested deeper than 256 levels of objects and lists");
}

// Templates nest objects deeper than one file can: 100 levels a template.
std::string DeepTemplates(std::size_t scene_levels) {
  const std::string t1 = Chain(100, kLeaf);                               // 100 deep
  const std::string t2 = Chain(100, R"({"template": "T1"})");             // 99 + 100
  const std::string root = Chain(scene_levels, R"({"template": "T2"})");  // levels - 1 + 199
  return "{\"templates\": {\"T1\": " + t1 + ", \"T2\": " + t2 + "}, \"objects\": [" + root + "]}";
}

TEST(ContentLimits, ObjectsNestAtMost256DeepTemplateCopiesIncluded) {
  EXPECT_EQ(SceneRefusal(DeepTemplates(58)), "accepted");  // 57 + 199 = 256
  const std::string line = SceneRefusal(DeepTemplates(59));
  EXPECT_TRUE(line.starts_with("bad.json: objects[0].children[0]")) << line;
  EXPECT_TRUE(
      line.ends_with("].template: objects may nest at most 256 deep, template copies "
                     "included"))
      << line;
}

// Templates T0 (one object) to T`last`, each a root with ten copies of the
// one before: T4 holds 11111 objects, T5 111111.
std::string TenfoldTemplates(int last) {
  std::string out = R"("T0": {"name": "x"})";
  for (int i = 1; i <= last; ++i) {
    out += ", \"T" + std::to_string(i) + "\": {\"name\": \"x\", \"children\": [";
    for (int k = 0; k < 10; ++k)
      out += std::string(k ? ", " : "") + "{\"template\": \"T" + std::to_string(i - 1) + "\"}";
    out += "]}";
  }
  return out;
}

std::string CopiesOf(const std::string& name, int copies) {
  std::string out;
  for (int k = 0; k < copies; ++k)
    out += std::string(k ? ", " : "") + "{\"template\": \"" + name + "\"}";
  return out;
}

TEST(ContentLimits, TenfoldTemplatesStopWhereTheirObjectsPassTheLimit) {
  // A 2 KB scene asking for eleven million objects. T0 to T4 hold 12345; T5's
  // root and seven copies of T4 bring them to 90123, and its eighth copy would
  // pass 100000.
  const std::string text =
      "{\"templates\": {" + TenfoldTemplates(10) + "}, \"objects\": [{\"template\": \"T10\"}]}";
  EXPECT_EQ(SceneRefusal(text),
            "bad.json: templates.T5.children[7].template: the templates of one scene, or of the "
            "content folder, may hold at most 100000 objects together");
}

TEST(ContentLimits, AScenePastTheLimitIsRefusedNamingIt) {
  // Nine copies of T4 are 99999 objects, the tenth would pass 100000.
  const std::string text =
      "{\"templates\": {" + TenfoldTemplates(4) + "}, \"objects\": [" + CopiesOf("T4", 10) + "]}";
  EXPECT_EQ(SceneRefusal(text),
            "bad.json: objects[9].template: a scene may build at most 100000 objects, template "
            "copies included");
}

TEST(ContentLimits, ASceneAtTheLimitIsBuilt) {
  const std::string text = "{\"templates\": {" + TenfoldTemplates(4) + "}, \"objects\": [" +
                           CopiesOf("T4", 9) + ", {\"name\": \"last\"}]}";
  auto scene = SceneFile::Parse("full.json", text, NoAssets);
  EXPECT_EQ(scene->objectCount(), kMaxBuiltObjects);
}

TEST(ContentLimits, TheContentFoldersTemplatesShareOneLimit) {
  // T0 to T4 hold 12345 objects; A, a root and seven copies of T4, 77778 more;
  // B's first copy of T4 would pass 100000.
  const sl::test::TempDir temp;
  const std::filesystem::path& dir = temp.path();
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "templates");
  std::ofstream(dir / "build.json") << R"({"scenes": ["Main"]})";
  std::ofstream(dir / "scenes" / "Main.json") << R"({"objects": [{"name": "A"}]})";
  std::ofstream(dir / "templates" / "T0.json") << "{}";
  for (int i = 1; i <= 4; ++i)
    std::ofstream(dir / "templates" / ("T" + std::to_string(i) + ".json"))
        << "{\"children\": [" << CopiesOf("T" + std::to_string(i - 1), 10) << "]}";
  std::ofstream(dir / "templates" / "A.json") << "{\"children\": [" << CopiesOf("T4", 7) << "]}";
  std::ofstream(dir / "templates" / "B.json") << "{\"children\": [" << CopiesOf("T4", 7) << "]}";
  Engine engine;
  try {
    Content::Read(dir, engine.assets());
    ADD_FAILURE() << "accepted";
  } catch (const SceneError& e) {
    EXPECT_EQ(std::string(e.what()),
              (dir / "templates" / "B.json").string() +
                  ": children[0].template: the templates of one scene, or of the content folder, "
                  "may hold at most 100000 objects together");
  }
}

}  // namespace
}  // namespace sl::scene_test

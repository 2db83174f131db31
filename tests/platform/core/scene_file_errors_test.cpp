// Bad scene files and content folders: each is refused with one exact line
// naming the file, the place and the reason, and changes nothing.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/content.h"
#include "platform/core/scene_file.h"
#include "scene_test_classes.h"
#include "support/temp_dir.h"

namespace sl::scene_test {
// ---------------------------------------------------------------- bad files

struct BadFile {
  // Appears in failure messages, where it identifies the row: the generated tests are told apart
  // by index alone, so inserting a row renumbers the ones after it.
  const char* what;
  // Rows in raw strings leave backslash escapes for the JSON parser to decode, so the type name
  // with an escaped n reaches the loader holding a real line break. The syntax row uses a plain
  // literal, where the line break is already part of the text and counts towards its line number.
  const char* text;
  // The place is a line and column when the syntax is broken, otherwise a path of keys and
  // zero-based indices: objects[0].components[1] is the second component of the first object.
  // Echoed line breaks are expected as a backslash and a letter, because the message escapes them.
  const char* line;
  // A row that sets this gives up checking the words beyond its own text, so it should carry at
  // least the file and the place, as the empty-file row does with 1:1.
  bool prefix = false;  // `line` is only the start: the parser words the rest
};

const BadFile kBadFiles[] = {
    {"syntax, with line and column", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
     "bad.json:2:16: syntax error while parsing object key", true},
    {"empty file", "", "bad.json:1:1: ", true},
    {"no objects", "{}", "bad.json: top level: missing \"objects\""},
    {"unknown top-level key", R"({"objects": [], "object": 1})",
     "bad.json: object: unknown key (expected one of: objects, templates)"},
    {"missing name", R"({"objects": [{"tag": "X"}]})", "bad.json: objects[0]: missing \"name\""},
    {"misspelt key", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
     "bad.json: objects[0].positon: unknown key (expected one of: name, tag, layer, active, "
     "transform, components, children)"},
    {"layer out of range", R"({"objects": [{"name": "A", "layer": 32}]})",
     "bad.json: objects[0].layer: a layer is 0 to 31"},
    {"name with a slash", R"({"objects": [{"name": "A/B"}]})",
     "bad.json: objects[0].name: an object name cannot contain '/'"},
    {"unknown component type",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
     "bad.json: objects[0].children[0].components[0].type: unknown component type \"Nope\""},
    {"enabled flag on a plain component",
     R"({"objects": [{"name": "A", "components": [{"type": "SfPlain", "enabled": false}]}]})",
     "bad.json: objects[0].components[0].enabled: SfPlain is not a behaviour and has no enabled "
     "flag"},
    {"unknown field",
     R"({"objects": [{"name": "A", "components": [{"type": "SfAll", "fields": {"sped": 1}}]}]})",
     "bad.json: objects[0].components[0].fields.sped: SfAll has no field \"sped\""},
    {"text for a real",
     R"({"objects": [{"name": "A", "components": [{"type": "SfAll", "fields": {"speed": "fast"}}]}]})",
     "bad.json: objects[0].components[0].fields.speed: expected a real, got a text"},
    {"real for an integer",
     R"({"objects": [{"name": "A", "components": [{"type": "SfAll", "fields": {"count": 1.5}}]}]})",
     "bad.json: objects[0].components[0].fields.count: expected an integer, got a real"},
    {"integer out of range",
     R"({"objects": [{"name": "A", "components": [{"type": "SfAll", "fields": {"count": 9999999999}}]}]})",
     "bad.json: objects[0].components[0].fields.count: integer 9999999999 is out of range"},
    {"short vector",
     R"({"objects": [{"name": "A", "components": [{"type": "SfAll", "fields": {"v3": [1, 2]}}]}]})",
     "bad.json: objects[0].components[0].fields.v3: expected a list of 3 numbers, got 2 items"},
    {"wrong list element",
     R"({"objects": [{"name": "A", "components": [{"type": "SfAll", "fields": {"numbers": [1, "x"]}}]}]})",
     "bad.json: objects[0].components[0].fields.numbers[1]: expected an integer, got a text"},
    {"object path that does not resolve",
     R"({"objects": [{"name": "A", "components": [{"type": "SfAll", "fields": {"other": {"object": "A/Nowhere"}}}]}]})",
     "bad.json: objects[0].components[0].fields.other.object: no object at path \"A/Nowhere\""},
    {"bare path instead of a reference",
     R"({"objects": [{"name": "A", "components": [{"type": "SfAll", "fields": {"other": "A"}}]}]})",
     "bad.json: objects[0].components[0].fields.other: expected an object reference {\"object\": "
     "PATH} or null, got a text"},
    {"object without the component",
     R"({"objects": [{"name": "A", "components": [{"type": "SfAll", "fields": {"partner": {"component": "A"}}}]}]})",
     "bad.json: objects[0].components[0].fields.partner.component: object \"A\" has no SfTarget"},
    {"component type of the wrong class",
     R"({"objects": [{"name": "A", "components": [{"type": "SfAll", "fields": {"partner": {"component": "A", "type": "SfAll"}}}]}]})",
     "bad.json: objects[0].components[0].fields.partner.type: SfAll is not a SfTarget"},
    {"unknown asset",
     R"({"objects": [{"name": "A", "components": [{"type": "SfAll", "fields": {"clip": {"asset": "boom"}}}]}]})",
     "bad.json: objects[0].components[0].fields.clip.asset: no SfClip named \"boom\""},
    {"unknown template", R"({"objects": [{"name": "A"}, {"template": "Ghost"}]})",
     "bad.json: objects[1].template: unknown template \"Ghost\""},
    {"template that contains itself",
     R"({"templates": {"Loop": {"children": [{"template": "Loop"}]}}, "objects": []})",
     "bad.json: templates.Loop.children[0].template: template \"Loop\" contains itself"},
    {"fault inside a template",
     R"({"templates": {"T": {"components": [{"type": "SfAll", "fields": {"other": {"object": "Up"}}}]}}, "objects": []})",
     "bad.json: templates.T.components[0].fields.other.object: no object at path \"Up\""},
    {"override at a path the template lacks",
     R"({"templates": {"T": {}}, "objects": [{"template": "T", "overrides": [{"path": "Arm", "type": "SfAll"}]}]})",
     "bad.json: objects[0].overrides[0].path: template \"T\" has no object at \"Arm\""},
    {"override of a component the object lacks",
     R"({"templates": {"T": {}}, "objects": [{"template": "T", "overrides": [{"path": ".", "type": "SfAll"}]}]})",
     "bad.json: objects[0].overrides[0].type: object \".\" of template \"T\" has no SfAll "
     "(\"add\": "
     "true adds one)"},
    {"override that neither changes a component nor adds objects",
     R"({"templates": {"T": {}}, "objects": [{"template": "T", "overrides": [{"path": "."}]}]})",
     "bad.json: objects[0].overrides[0]: missing \"type\""},
    {"override whose added objects are not a list",
     R"({"templates": {"T": {}}, "objects": [{"template": "T", "overrides": [{"path": ".", "children": {"name": "A"}}]}]})",
     "bad.json: objects[0].overrides[0].children: expected a list, got an object"},
    {"fault in an object an override adds",
     R"({"templates": {"T": {"children": [{"name": "Arm"}]}}, "objects": [{"template": "T", "overrides": [{"path": "Arm", "children": [{"name": "Hand", "components": [{"type": "SfAll", "fields": {"other": {"object": "T/Leg"}}}]}]}]}]})",
     "bad.json: objects[0].overrides[0].children[0].components[0].fields.other.object: no object "
     "at path \"T/Leg\""},
    {"binding to an unknown operation",
     R"({"objects": [{"name": "A", "components": [{"type": "SfTarget"}, {"type": "SfAll", "fields": {"onPress": [{"target": "A", "component": "SfTarget", "operation": "Fly"}]}}]}]})",
     "bad.json: objects[0].components[1].fields.onPress[0].operation: SfTarget has no registered "
     "operation \"Fly\""},
    {"binding to an object without the component",
     R"({"objects": [{"name": "A", "components": [{"type": "SfAll", "fields": {"onPress": [{"target": "A", "component": "SfTarget", "operation": "Hit"}]}}]}]})",
     "bad.json: objects[0].components[0].fields.onPress[0].component: object \"A\" has no "
     "SfTarget"},
    {"binding argument of the wrong kind",
     R"({"objects": [{"name": "A", "components": [{"type": "SfTarget"}, {"type": "SfAll", "fields": {"onPress": [{"target": "A", "component": "SfTarget", "operation": "SetInt", "arg": "x"}]}}]}]})",
     "bad.json: objects[0].components[1].fields.onPress[0].arg: SfTarget.SetInt takes an integer, "
     "got text"},
    {"binding reference to an object without the parameter's class",
     R"({"objects": [{"name": "A", "components": [{"type": "SfTarget"}, {"type": "SfAll", "fields": {"onPress": [{"target": "A", "component": "SfTarget", "operation": "SetPartner", "arg": {"component": "B", "type": "SfTarget"}}]}}]}, {"name": "B"}]})",
     "bad.json: objects[0].components[1].fields.onPress[0].arg.component: object \"B\" has no "
     "SfTarget"},
    {"binding reference to a plain-value operation",
     R"({"objects": [{"name": "A", "components": [{"type": "SfTarget"}, {"type": "SfAll", "fields": {"onPress": [{"target": "A", "component": "SfTarget", "operation": "SetInt", "arg": {"object": "A"}}]}}]}]})",
     "bad.json: objects[0].components[1].fields.onPress[0].arg: expected an integer, got an object",
     true},
    {"binding with two arguments",
     R"({"objects": [{"name": "A", "components": [{"type": "SfTarget"}, {"type": "SfAll", "fields": {"onPress": [{"target": "A", "component": "SfTarget", "operation": "Pair"}]}}]}]})",
     "bad.json: objects[0].components[1].fields.onPress[0].operation: SfTarget.Pair takes 2 "
     "arguments; a binding passes at most one"},
    // Numbers the JSON library itself cannot hold, and reals past a float.
    {"number past every number kind", R"({"objects": [{"name": "A", "layer": 1e400}]})",
     "bad.json: objects[0].layer: number overflow parsing '1e400'"},
    {"number past every number kind in a list",
     R"({"objects": [{"name": "A", "transform": {"position": [0, -1e999, 0]}}]})",
     "bad.json: objects[0].transform.position[1]: number overflow parsing '-1e999'"},
    {"number past every number kind after a nested list",
     R"({"objects": [{"name": "A", "components": [{"type": "SfAll", "fields": {"numbers": [1], "speed": 2e308}}]}]})",
     "bad.json: objects[0].components[0].fields.speed: number overflow parsing '2e308'"},
    {"number past every number kind at the top", "1e400",
     "bad.json: top level: number overflow parsing '1e400'"},
    {"vector component past a float",
     R"({"objects": [{"name": "A", "transform": {"position": [0, 1e39, 0]}}]})",
     "bad.json: objects[0].transform.position[1]: real 1e+39 is out of range"},
    {"float field past a float",
     R"({"objects": [{"name": "A", "components": [{"type": "SfAll", "fields": {"speed": -1e39}}]}]})",
     "bad.json: objects[0].components[0].fields.speed: real -1e+39 is out of range"},
    // An unpacked copy drops its root, so the root must not matter.
    {"unpacked copy naming its root",
     R"({"templates": {"T": {"children": [{"name": "A"}]}}, "objects": [{"template": "T", "unpack": true, "name": "X"}]})",
     "bad.json: objects[0].name: unknown key (expected one of: template, unpack, overrides, "
     "children)"},
    {"unpacked template whose root has components",
     R"({"templates": {"T": {"components": [{"type": "SfPlain"}], "children": [{"name": "A"}]}}, "objects": [{"template": "T", "unpack": true}]})",
     "bad.json: objects[0].template: template \"T\" cannot be unpacked: its root has components"},
    {"unpacked template whose root is moved",
     R"({"templates": {"T": {"transform": {"position": [0, 1, 0]}}}, "objects": [{"template": "T", "unpack": true}]})",
     "bad.json: objects[0].template: template \"T\" cannot be unpacked: its root is moved, "
     "turned or scaled"},
    {"unpacked template whose root is inactive",
     R"({"templates": {"T": {"active": false}}, "objects": [{"template": "T", "unpack": true}]})",
     "bad.json: objects[0].template: template \"T\" cannot be unpacked: its root is inactive"},
    {"unpack below the top level",
     R"({"templates": {"T": {}}, "objects": [{"name": "A", "children": [{"template": "T", "unpack": true}]}]})",
     "bad.json: objects[0].children[0].unpack: only a copy at a scene's top level can be unpacked"},
    {"unpack that is not a flag",
     R"({"templates": {"T": {}}, "objects": [{"template": "T", "unpack": 1}]})",
     "bad.json: objects[0].unpack: expected a boolean, got an integer"},
    // What an error line echoes keeps it one line.
    {"line break in an echoed text",
     R"({"objects": [{"name": "A", "components": [{"type": "No\npe"}]}]})",
     "bad.json: objects[0].components[0].type: unknown component type \"No\\npe\""},
    {"line break in a key", R"({"objects": [{"name": "A", "posi\r\nton": 1}]})",
     "bad.json: objects[0].posi\\r\\nton: unknown key (expected one of: name, tag, layer, "
     "active, transform, components, children)"},
    {"control character in an echoed text", R"({"objects": [{"template": "Gh\u001bost"}]})",
     "bad.json: objects[0].template: unknown template \"Gh\\x1bost\""},
};

// Needs no state of its own: the test body builds a new engine for each row, so no row can see
// what an earlier one registered or loaded.
class BadSceneFileTest : public ::testing::TestWithParam<BadFile> {};

// Takes each row along two routes. First the text is parsed directly and the message compared.
// Then a builder that parses the same text is registered as a scene and loaded over an open one,
// where the point is no longer the wording but that the failure leaves the engine as it was.
TEST_P(BadSceneFileTest, IsRefusedWithOneLineAndTheOpenSceneStays) {
  const BadFile& bad = GetParam();
  Engine engine;
  // The good fixture opened further down refers to a clip of this name, so without it that file
  // would be refused as well. The unknown-asset row asks for boom, which stays missing.
  engine.assets().Add(std::make_unique<SfClip>("shot", 0.5));
  // The builder registered as Bad keeps a reference to this lookup, so it has to live until the
  // last Step.
  const AssetLookup lookup = LookupIn(engine.assets());

  // Checked at registration: refused before any engine sees it.
  try {
    // The result is dropped because the refusal has to come from Parse itself. No Scene is passed
    // in, so a fault noticed only while building would end at FAIL instead of in the handler.
    SceneFile::Parse("bad.json", bad.text, lookup);
    // FAIL records a fatal failure and returns from the test body. It does not throw, so the
    // handler below cannot swallow it, and the load half is skipped for an accepted file.
    FAIL() << "accepted: " << bad.what;
  } catch (const SceneError& e) {
    const std::string line = e.what();
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // Cutting the message to the length of the expected start makes this a starts-with test.
    // Taking a substring from 0 cannot throw, and a message shorter than the start simply compares
    // unequal.
    if (bad.prefix)
      EXPECT_EQ(line.substr(0, std::string(bad.line).size()), bad.line) << line;
    else
      EXPECT_EQ(line, bad.line) << bad.what;
  }

  // Checked at load: the engine keeps the open scene as it was.
  auto good = SceneFile::Read(kFixtures / "fields.json", lookup);
  engine.RegisterScene("Good", SceneFile::Builder(good, engine.assets()));
  const std::string text = bad.text;
  // Parsing inside the builder moves the fault from registration to load: RegisterScene and
  // LoadScene both return normally and the exception arises within Step. The text is captured by
  // value and the lookup by reference, which holds because the builder runs while this test body
  // is still active.
  engine.RegisterScene("Bad", [&lookup, text](Scene& scene) {
    SceneFile::Parse("bad.json", text, lookup)->Build(scene, lookup);
  });
  // LoadScene only files a request and the following Step opens the scene. The good scene has to
  // be open before the bad load, or there would be nothing to preserve.
  engine.LoadScene("Good");
  engine.Step(kFrame);
  // The address is kept so that the later checks can tell the same object from an equal one
  // rebuilt from the file.
  Entity* world = engine.FindPath("World");
  ASSERT_NE(world, nullptr);
  engine.LoadScene("Bad");
  // The error passes out of Step to the caller with its type intact. This failing frame is also
  // where the old scene would be lost if it were closed before the new one had been built.
  EXPECT_THROW(engine.Step(kFrame), SceneError);
  EXPECT_EQ(engine.activeScene().name(), "Good");
  // A third root would mean that the refused scene had left objects behind, fewer that the open
  // one had been partly torn down.
  EXPECT_EQ(engine.activeScene().roots().size(), 2u);
  EXPECT_EQ(engine.FindPath("World"), world);
  // Awake ran once, at the first load. A 2 would show that the old scene had been woken again
  // during recovery.
  EXPECT_EQ(world->GetComponent<SfAll>()->awakes, 1);
  // The failed request must be used up. If it stayed pending, the next Step would run the bad
  // builder again and throw.
  EXPECT_FALSE(engine.loadPending());
  engine.Step(kFrame);
  EXPECT_EQ(engine.FindPath("World"), world);
}

// Yields one test per row, numbered from 0 in table order, so the syntax row runs as
// Table/BadSceneFileTest.IsRefusedWithOneLineAndTheOpenSceneStays/0.
INSTANTIATE_TEST_SUITE_P(Table, BadSceneFileTest, ::testing::ValuesIn(kBadFiles));

// A file that cannot be opened is reported with the same SceneError type as a fault in its text,
// but with the path as passed and without a place, since there is no text to point into.
TEST(SceneFileErrors, UnreadableFileNamesItsPath) {
  const auto path = kFixtures / "no_such_scene.json";
  try {
    SceneFile::Read(path, [](std::string_view, std::string_view) { return nullptr; });
    FAIL();
  } catch (const SceneError& e) {
    EXPECT_EQ(std::string(e.what()), path.string() + ": cannot be read: no such file");
  }
}

struct BadContent {
  const char* what;
  // A key may lie in scenes or templates, the two subfolders the test creates. Any other subfolder
  // would be missing when the file is written.
  std::map<std::string, std::string> files;  // relative path → text
  // Joined to the folder with the path operator, so it must begin with a relative file name: a
  // leading slash would make the operator discard the folder.
  std::string line;                          // after the folder's path and '/'
};

class BadContentTest : public ::testing::TestWithParam<BadContent> {};

// Writes the row's files to a temporary folder, loads it and checks both the line and that the
// engine took nothing over. The second check matters when sound parts come before the fault. In
// the row with the fault in the last scene, the clip shot and the scene Main are valid, yet
// neither may be left behind once Next is refused.
TEST_P(BadContentTest, IsRefusedWholeWithOneLine) {
  const BadContent& bad = GetParam();
  test::TempDir temp;
  const auto& dir = temp.path();
  // An ofstream does not create missing folders, so both must exist before the loop writes into
  // them.
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "templates");
  // The temporary stream flushes and closes at the end of the statement, so the files are complete
  // on disk before Load reads them.
  for (const auto& [name, text] : bad.files) std::ofstream(dir / name) << text;

  Engine engine;
  // Gives the row about a taken name something to collide with. It is also why the checks below
  // ask for shot and not for an empty asset set.
  engine.assets().Add(std::make_unique<SfClip>("taken", 1));
  try {
    Content::Load(engine, dir);
    FAIL() << "accepted: " << bad.what;
  } catch (const SceneError& e) {
    EXPECT_EQ(std::string(e.what()), (dir / bad.line).string()) << bad.what;
  }
  // Nothing of the folder reached the engine.
  EXPECT_EQ(engine.assets().Find("SfClip", "shot"), nullptr);
  // Tells something in the rows that declare a template Box, be it in the manifest, in templates
  // or in a scene; in the others it holds trivially.
  EXPECT_EQ(engine.assets().Find("Template", "Box"), nullptr);
  EXPECT_TRUE(engine.buildList().empty());
  // Main was never registered, so LoadScene itself throws. An unknown name is refused at the call,
  // whereas a registered scene with a bad file fails in the Step after it.
  EXPECT_THROW(engine.LoadScene("Main"), SceneError);
}

const std::string kMain = R"({"objects": [{"name": "A"}]})";
// Lists just Main, so a row using it must also supply scenes/Main.json, or it would fail for the
// missing file instead of its own fault.
const std::string kBuild = R"({"scenes": ["Main"]})";
const std::string kClips = R"({"SfClip": {"shot": {"length": 1}}})";

INSTANTIATE_TEST_SUITE_P(
    Table, BadContentTest,
    ::testing::Values(
        BadContent{"listed scene without a file",
                   {{"build.json", R"({"scenes": ["Main", "Gone"]})"}, {"scenes/Main.json", kMain}},
                   "build.json: scenes[1]: there is no scene file scenes/Gone.json"},
        BadContent{"scene listed twice",
                   {{"build.json", R"({"scenes": ["Main", "Main"]})"}, {"scenes/Main.json", kMain}},
                   "build.json: scenes[1]: scene \"Main\" is listed twice"},
        BadContent{"unknown asset kind",
                   {{"build.json", kBuild},
                    {"scenes/Main.json", kMain},
                    {"assets.json", R"({"SfClip": {"shot": {"length": 1}}, "Sprite": {}})"}},
                   "assets.json: Sprite: unknown asset kind \"Sprite\""},
        BadContent{"asset the kind refuses",
                   {{"build.json", kBuild},
                    {"scenes/Main.json", kMain},
                    {"assets.json", R"({"SfClip": {"shot": {"length": 1}, "long": {}}})"}},
                   "assets.json: SfClip.long: a clip needs a length in seconds"},
        BadContent{
            "asset name taken",
            {{"build.json", kBuild},
             {"scenes/Main.json", kMain},
             {"assets.json", R"({"SfClip": {"shot": {"length": 1}, "taken": {"length": 2}}})"}},
            "assets.json: SfClip.taken: a SfClip named \"taken\" is loaded already"},
        BadContent{
            "template declared twice",
            {{"build.json", kBuild},
             {"scenes/Main.json", kMain},
             {"assets.json", R"({"Template": {"Box": {}}})"},
             {"templates/Box.json", "{}"}},
            "templates/Box.json: top level: template \"Box\" is declared in assets.json too"},
        BadContent{
            "fault in a template file",
            {{"build.json", kBuild},
             {"scenes/Main.json", kMain},
             {"assets.json", kClips},
             {"templates/Box.json",
              R"({"components": [{"type": "SfAll", "fields": {"clip": {"asset": "nope"}}}]})"}},
            "templates/Box.json: components[0].fields.clip.asset: no SfClip named \"nope\""},
        BadContent{"scene that hides a folder template",
                   {{"build.json", kBuild},
                    {"scenes/Main.json", R"({"templates": {"Box": {}}, "objects": []})"},
                    {"templates/Box.json", "{}"}},
                   "scenes/Main.json: templates.Box: a template named \"Box\" exists already"},
        BadContent{"fault in the last scene",
                   {{"build.json", R"({"scenes": ["Main", "Next"]})"},
                    {"assets.json", kClips},
                    {"scenes/Main.json", kMain},
                    {"scenes/Next.json",
                     R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})"}},
                   "scenes/Next.json: objects[0].components[0].type: unknown component type "
                   "\"Nope\""},
        BadContent{"number past every number kind in the manifest",
                   {{"build.json", kBuild},
                    {"scenes/Main.json", kMain},
                    {"assets.json", R"({"SfClip": {"shot": {"length": 1e400}}})"}},
                   "assets.json: SfClip.shot.length: number overflow parsing '1e400'"},
        BadContent{"line break in a listed scene name",
                   {{"build.json", R"({"scenes": ["Ma\nin"]})"}, {"scenes/Main.json", kMain}},
                   "build.json: scenes[0]: there is no scene file scenes/Ma\\nin.json"},
        BadContent{"syntax error in the build list",
                   {{"build.json", "{\"scenes\": [\"Main\"\n"}, {"scenes/Main.json", kMain}},
                   "build.json:2:1: syntax error while parsing array - unexpected end of input; "
                   "expected ']'"}));
}  // namespace sl::scene_test

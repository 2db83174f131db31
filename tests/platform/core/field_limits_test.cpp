// Field limits: a value outside a field's declared limits is refused where it
// enters from a file (scene, scene template, template file, override) with one
// line naming the place, the value and the limit; values on and inside the
// limits land; code at run time is not held to them.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/clone.h"
#include "platform/core/content.h"
#include "platform/core/scene_file.h"
#include "scene_test_classes.h"
#include "support/temp_dir.h"

namespace sl::scene_test {

// One field per form of limit, for integers and reals, a list, a vector and a
// list of them, an accessor pair, and one without limits.
class SfLimited : public Behaviour {
  SL_COMPONENT(SfLimited, Behaviour)
  int slot = 0;      // 0 to 7
  // Starts at 1 because 0 lies outside its own limit; `rate` and `angle` have nonzero defaults for
  // the same reason.
  int count = 1;     // > 0
  int spare = 0;     // < 10
  float speed = 0;   // >= 0
  double rate = 1;   // > 0
  float share = 0;   // <= 1
  float angle = 90;  // > 0 and < 180
  std::vector<int> caps;
  glm::vec3 size{1};               // each number -5 to 5
  std::vector<glm::vec2> corners;  // each number of each -5 to 5
  float free = 0;
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }

 private:
  float radius_ = 1;
};

// Limits are chained onto the field they belong to and can be read back through
// FindField(name)->limits. On a list or a vector they hold for each number inside, so a fault is
// placed at that number, such as caps[2] or corners[1][1].
SL_DEFINE_COMPONENT(SfLimited, Behaviour) {
  b.Field("slot", &SfLimited::slot).Within(0, 7);
  b.Field("count", &SfLimited::count).Above(0);
  b.Field("spare", &SfLimited::spare).Below(10);
  b.Field("speed", &SfLimited::speed).AtLeast(0);
  b.Field("rate", &SfLimited::rate).Above(0);
  b.Field("share", &SfLimited::share).AtMost(1);
  // The two calls add up: one sets the lower bound, the other the upper, both exclusive.
  // Describe() shows the pair as "> 0 and < 180", and both 0 and 180 are refused.
  b.Field("angle", &SfLimited::angle).Above(0).Below(180);
  // Limits the items, not the length, so an empty list passes.
  b.Field("caps", &SfLimited::caps).AtLeast(0);
  b.Field("size", &SfLimited::size).Within(-5, 5);
  b.Field("corners", &SfLimited::corners).Within(-5, 5);
  b.Field("free", &SfLimited::free);
  // Reached through the accessor pair, so the fault line names "radius" and not the private
  // member.
  b.Property("radius", &SfLimited::radius, &SfLimited::SetRadius).AtLeast(0);
}

namespace {

// `value` is pasted in as raw JSON, so it can be a number, a list or a list of lists.
// SceneWith("slot", "8") ends in "fields": {"slot": 8}. The single object with its single
// component is what makes every place in the first table start with
// objects[0].components[0].fields.
std::string SceneWith(const std::string& field, const std::string& value) {
  return R"({"objects": [{"name": "A", "components": [{"type": "SfLimited", "fields": {")" + field +
         "\": " + value + "}}]}]}";
}

// Finds nothing, which is enough here because no field of SfLimited refers to an asset.
const AssetLookup kNoAssets = [](std::string_view, std::string_view) -> Asset* { return nullptr; };

// The error line of a file that is refused; empty when it is accepted.
std::string Refusal(const std::string& text) {
  try {
    // The parsed file is dropped and never built, so a refusal seen here came from Parse alone.
    // Only SceneError is caught; an exception of another kind escapes and fails the test instead
    // of passing for a refusal.
    SceneFile::Parse("bad.json", text, kNoAssets);
  } catch (const SceneError& e) {
    return e.what();
  }
  // Callers compare with "" to say that the file was accepted.
  return {};
}

// The value is kept as JSON text so that spellings such as "0.0" and "1e9" reach the parser as
// written. The expected line then shows how they are printed: 0 and 1000000000.
struct OutOfRange {
  const char* field;
  const char* value;
  const char* line;  // after "bad.json: objects[0].components[0].fields."
};

// Exclusive limits are tried on the limit itself, inclusive ones just past it. Where several
// numbers are bad, only the first is reported: [3, 0, -2, -5] stops at caps[2] and says nothing of
// -5.
const OutOfRange kOutOfRange[] = {
    {"slot", "-1", "slot: -1 is below the field's minimum 0"},
    {"slot", "8", "slot: 8 is above the field's maximum 7"},
    {"count", "0", "count: 0 is not above the field's exclusive minimum 0"},
    {"count", "-3", "count: -3 is not above the field's exclusive minimum 0"},
    {"spare", "10", "spare: 10 is not below the field's exclusive maximum 10"},
    {"speed", "-1", "speed: -1 is below the field's minimum 0"},
    {"speed", "-0.0001", "speed: -0.0001 is below the field's minimum 0"},
    {"rate", "0", "rate: 0 is not above the field's exclusive minimum 0"},
    {"rate", "0.0", "rate: 0 is not above the field's exclusive minimum 0"},
    // Printed in full, never rounded to the limit it breaks.
    {"share", "1.0000001", "share: 1.0000001 is above the field's maximum 1"},
    {"angle", "0", "angle: 0 is not above the field's exclusive minimum 0"},
    {"angle", "180", "angle: 180 is not below the field's exclusive maximum 180"},
    {"angle", "1e9", "angle: 1000000000 is not below the field's exclusive maximum 180"},
    {"caps", "[3, 0, -2, -5]", "caps[2]: -2 is below the field's minimum 0"},
    {"radius", "-0.5", "radius: -0.5 is below the field's minimum 0"},
    {"size", "[1, 6, 0]", "size[1]: 6 is above the field's maximum 5"},
    // A vector's numbers are floats, and print as the float they became.
    {"size", "[0, 0, -5.1]", "size[2]: -5.1 is below the field's minimum -5"},
    {"size", "[1e30, 0, 0]", "size[0]: 1e+30 is above the field's maximum 5"},
    {"corners", "[[0, 0], [1, -7], [9, 9]]", "corners[1][1]: -7 is below the field's minimum -5"},
};

class OutOfRangeTest : public ::testing::TestWithParam<OutOfRange> {};

TEST_P(OutOfRangeTest, IsRefusedWithItsPlaceValueAndLimit) {
  const OutOfRange& c = GetParam();
  // The whole line is compared, so any change to the wording, the place or the number format shows
  // up here.
  EXPECT_EQ(Refusal(SceneWith(c.field, c.value)),
            std::string("bad.json: objects[0].components[0].fields.") + c.line);
}

INSTANTIATE_TEST_SUITE_P(Table, OutOfRangeTest, ::testing::ValuesIn(kOutOfRange));

struct InRange {
  const char* field;
  const char* value;
  // Value holds integers and reals alike, which lets one table serve both kinds of field.
  Value want;
};

const InRange kInRange[] = {
    {"slot", "0", Value(0)},        {"slot", "7", Value(7)},
    {"count", "1", Value(1)},       {"spare", "9", Value(9)},
    {"spare", "-100", Value(-100)}, {"speed", "0", Value(0.0)},
    {"speed", "1e6", Value(1e6)},   {"rate", "0.001", Value(0.001)},
    {"share", "1", Value(1.0)},     {"share", "-4", Value(-4.0)},
    {"angle", "0.5", Value(0.5)},   {"angle", "179.5", Value(179.5)},
    {"free", "-1e9", Value(-1e9)},  {"radius", "0", Value(0.0)},
};

class InRangeTest : public ::testing::TestWithParam<InRange> {};

TEST_P(InRangeTest, LandsInTheField) {
  const InRange& c = GetParam();
  Engine engine;
  const std::string text = SceneWith(c.field, c.value);
  // Stops here if the text is refused, so the scene function below, which parses the same text
  // again, is not reached with a bad file.
  ASSERT_EQ(Refusal(text), "");
  // Holds `text` by reference, so the string must outlive the Step that loads the scene.
  engine.RegisterScene("Main", [&text](Scene& scene) {
    SceneFile::Parse("good.json", text, kNoAssets)->Build(scene, kNoAssets);
  });
  engine.LoadScene("Main");
  // Scene load is a stage of the frame, so a Step has to run before object "A" is looked up.
  engine.Step(kFrame);
  // Reads through the field's reflected getter, so the "radius" row goes through the accessor and
  // the other rows through plain members by the same call.
  const Value got = SfLimited::StaticClass().FindField(c.field)->get(Get<SfLimited>(engine, "A"));
  EXPECT_TRUE(got.ApproxEquals(c.want, 1e-6)) << c.field << " = " << got.ToText();
}

INSTANTIATE_TEST_SUITE_P(Table, InRangeTest, ::testing::ValuesIn(kInRange));

TEST(FieldLimits, AListKeepsThemItemByItem) {
  Engine engine;
  const std::string text = SceneWith("caps", "[0, 4, 2]");
  engine.RegisterScene("Main", [&text](Scene& scene) {
    SceneFile::Parse("good.json", text, kNoAssets)->Build(scene, kNoAssets);
  });
  engine.LoadScene("Main");
  engine.Step(kFrame);
  EXPECT_EQ(Get<SfLimited>(engine, "A").caps, (std::vector<int>{0, 4, 2}));
  // With no items there is nothing to hold to the limit.
  EXPECT_EQ(Refusal(SceneWith("caps", "[]")), "");
}

TEST(FieldLimits, AVectorKeepsThemNumberByNumber) {
  Engine engine;
  const std::string text = SceneWith("size", "[5, -5, 0.5]");
  engine.RegisterScene("Main", [&text](Scene& scene) {
    SceneFile::Parse("good.json", text, kNoAssets)->Build(scene, kNoAssets);
  });
  engine.LoadScene("Main");
  engine.Step(kFrame);
  // Exact comparison works because 5, -5 and 0.5 have exact float forms. The first two sit on the
  // inclusive limits.
  EXPECT_EQ(Get<SfLimited>(engine, "A").size, glm::vec3(5, -5, 0.5f));
  EXPECT_EQ(SfLimited::StaticClass().FindField("size")->limits.Describe(), "-5 to 5");
  EXPECT_EQ(Refusal(SceneWith("corners", "[[5, -5], [0, 0.5]]")), "");
}

TEST(FieldLimits, HoldInTemplatesAndOverridesToo) {
  // The template is refused although no object uses it, since "objects" is empty.
  EXPECT_EQ(
      Refusal(
          R"({"templates": {"T": {"components": [{"type": "SfLimited", "fields": {"slot": 9}}]}},
              "objects": []})"),
      "bad.json: templates.T.components[0].fields.slot: 9 is above the field's maximum 7");
  // The template leaves `rate` at its default of 1, so the fault is the override's alone and the
  // line points into overrides[0], not into the template.
  EXPECT_EQ(Refusal(R"({"templates": {"T": {"components": [{"type": "SfLimited"}]}},
                  "objects": [{"template": "T", "overrides":
                      [{"path": ".", "type": "SfLimited", "fields": {"rate": -2}}]}]})"),
            "bad.json: objects[0].overrides[0].fields.rate: -2 is not above the field's exclusive "
            "minimum 0");

  // A template file of a content folder refuses the whole folder.
  const sl::test::TempDir temp;
  const std::filesystem::path& dir = temp.path();
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "templates");
  std::ofstream(dir / "build.json") << R"({"scenes": ["Main"]})";
  std::ofstream(dir / "scenes/Main.json") << R"({"objects": [{"template": "Box"}]})";
  // The only bad value in the folder. The scene that uses Box is itself within the rules, so the
  // error must name this file.
  std::ofstream(dir / "templates/Box.json")
      << R"({"components": [{"type": "SfLimited", "fields": {"caps": [-1]}}]})";
  Engine engine;
  try {
    Content::Load(engine, dir);
    // Reached only when Load returns normally, which would mean the bad template was let in.
    ADD_FAILURE() << "accepted";
  } catch (const SceneError& e) {
    EXPECT_EQ(std::string(e.what()),
              (dir / "templates/Box.json").string() +
                  ": components[0].fields.caps[0]: -1 is below the field's minimum 0");
  }
  // build.json lists "Main", yet a refused folder leaves no scene in the engine's build list.
  EXPECT_TRUE(engine.buildList().empty());
}

TEST(FieldLimits, ReflectionShowsThem) {
  const ClassInfo& c = SfLimited::StaticClass();
  const FieldLimits& slot = c.FindField("slot")->limits;
  // Both bounds are optional, so they are asserted present before being dereferenced below.
  ASSERT_TRUE(slot.min && slot.max);
  EXPECT_EQ(*slot.min, 0);
  EXPECT_EQ(*slot.max, 7);
  // Within includes both ends, unlike Above and Below.
  EXPECT_FALSE(slot.min_exclusive || slot.max_exclusive);
  EXPECT_TRUE(c.FindField("free")->limits.empty());
  EXPECT_TRUE(c.FindField("count")->limits.min_exclusive);
  // A one-sided limit leaves the other bound unset rather than at some extreme number.
  EXPECT_FALSE(c.FindField("count")->limits.max);

  const std::pair<const char*, const char*> shown[] = {
      {"slot", "0 to 7"}, {"count", "> 0"}, {"spare", "< 10"},          {"speed", ">= 0"},
      {"share", "<= 1"},  {"free", ""},     {"angle", "> 0 and < 180"}, {"radius", ">= 0"},
  };
  for (const auto& [field, text] : shown) EXPECT_EQ(c.FindField(field)->limits.Describe(), text);
}

TEST(FieldLimits, CodeAtRunTimeIsNotHeldToThem) {
  // The game's own rules may move a value past what a file may write, and a
  // copy of such an object keeps it.
  Engine engine;
  Entity& original = engine.CreateEntity("A");
  SfLimited& limited = *original.AddComponent<SfLimited>();
  const FieldInfo& slot = *SfLimited::StaticClass().FindField("slot");
  // The reflected setter writes what it is given: -5 lands although the field declares 0 to 7.
  // Checking is a separate step, made through limits.Check.
  slot.set(limited, Value(-5));
  limited.speed = -2;
  // The copy is owned by this pointer and lives until the end of the test.
  std::unique_ptr<Entity> copy = CloneTree(original);
  const SfLimited& copied = *copy->GetComponent<SfLimited>();
  EXPECT_EQ(copied.slot, -5);
  EXPECT_EQ(copied.speed, -2);
  // Check reads the opposite way to what its name may suggest: a result that is true means the
  // value breaks a limit, and it carries the reason.
  ASSERT_TRUE(slot.limits.Check(Value(-5)));
  // The reason has no place in it; lines from a file put the field's path and a colon in front of
  // the same words.
  EXPECT_EQ(slot.limits.Check(Value(-5))->reason, "-5 is below the field's minimum 0");
}

}  // namespace

// Scenes name SfLimited by its type string, so the class has to be installed before they are
// parsed. It stands outside the unnamed namespace because main.cpp calls it.
void InstallFieldLimitTestClasses(Installer& in) {
  in.Class<SfLimited>();
}

}  // namespace sl::scene_test

// Required wiring: a scene file whose built scene leaves a required reference
// null, a required list empty, a component without what its object must
// carry, or a class's scene rule broken, is refused with one line at the
// description of the object at fault (its own, or its template copy's).
// Templates may leave wiring for their copies to fill, and code at run time
// is not held to it.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/scene_file.h"
#include "platform/core/scene_rules.h"
#include "scene_test_classes.h"

namespace sl::scene_test {

// Each kind of requirement once, and a field that is not required.
class SfWired : public Behaviour {
  SL_COMPONENT(SfWired, Behaviour)
  Ref<Entity> target;
  Ref<SfTarget> partner;
  SfClip* clip = nullptr;
  std::vector<Ref<Entity>> route;
  int stop = 0;  // an index of `route`
  Ref<Entity> spare;
};

// Keeps its base's wiring, and needs one more reference.
class SfWiredMore : public SfWired {
  SL_COMPONENT(SfWiredMore, SfWired)
  Ref<Entity> extra;
};

namespace {

std::string StopOnTheRoute(const SfWired& w) {
  if (w.stop >= 0 && static_cast<std::size_t>(w.stop) < w.route.size()) return {};
  return "stop " + std::to_string(w.stop) + " is not on the route";
}

}  // namespace

SL_DEFINE_COMPONENT(SfWired, Behaviour) {
  b.RequiresComponent<SfPlain>();
  b.Field("target", &SfWired::target).Required();
  b.Field("partner", &SfWired::partner).Required();
  b.Field("clip", &SfWired::clip).Required();
  b.Field("route", &SfWired::route).Required();
  b.Field("stop", &SfWired::stop);
  b.Field("spare", &SfWired::spare);
  b.SceneRule(&StopOnTheRoute);
}

SL_DEFINE_COMPONENT(SfWiredMore, SfWired) {
  b.Field("extra", &SfWiredMore::extra).Required();
}

namespace {

using nlohmann::json;

SfClip kBoom("boom", 1);
const AssetLookup kBoomOnly = [](std::string_view kind, std::string_view name) -> Asset* {
  return kind == SfClip::kKind && name == "boom" ? &kBoom : nullptr;
};

// The error line of a scene file that is refused; empty when it is accepted.
std::string Refusal(const std::string& text) {
  try {
    SceneFile::Parse("bad.json", text, kBoomOnly);
  } catch (const SceneError& e) {
    return e.what();
  }
  return {};
}

// Every required field of an SfWired on the object at `path`, filled.
json WiredFields(const std::string& path) {
  return json{{"target", {{"object", path}}},
              {"partner", {{"component", path}}},
              {"clip", {{"asset", "boom"}}},
              {"route", json::array({{{"object", path}}})}};
}

// Object "A", wired in full: an SfWired (or `type`), the SfPlain beside it,
// and the SfTarget its partner is.
json WiredObject(const std::string& type = "SfWired") {
  return json{{"name", "A"},
              {"components", json::array({{{"type", type}, {"fields", WiredFields("A")}},
                                          {{"type", "SfPlain"}},
                                          {{"type", "SfTarget"}}})}};
}

std::string SceneOf(const json& objects, const json& templates = json::object()) {
  json scene{{"objects", objects}};
  if (!templates.empty()) scene["templates"] = templates;
  return scene.dump();
}

struct Unwired {
  const char* name;
  std::function<void(json& a)> change;  // to WiredObject()
  const char* line;                     // empty: accepted
};

void PrintTo(const Unwired& u, std::ostream* os) {
  *os << u.name;
}

json& Fields(json& a) {
  return a["components"][0]["fields"];
}

const Unwired kUnwired[] = {
    {"WiredInFull", [](json&) {}, ""},
    {"AReferenceLeftOut", [](json& a) { Fields(a).erase("target"); },
     "bad.json: objects[0]: SfWired of \"A\": the required reference \"target\" is null"},
    {"AReferenceWrittenNull", [](json& a) { Fields(a)["target"] = nullptr; },
     "bad.json: objects[0]: SfWired of \"A\": the required reference \"target\" is null"},
    {"AComponentReferenceLeftOut", [](json& a) { Fields(a).erase("partner"); },
     "bad.json: objects[0]: SfWired of \"A\": the required reference \"partner\" is null"},
    {"AnAssetLeftOut", [](json& a) { Fields(a)["clip"] = nullptr; },
     "bad.json: objects[0]: SfWired of \"A\": the required reference \"clip\" is null"},
    {"AnEmptyList", [](json& a) { Fields(a)["route"] = json::array(); },
     "bad.json: objects[0]: SfWired of \"A\": the required list \"route\" is empty"},
    // Which items must name something is the class's rule to say.
    {"AListOfANullItem", [](json& a) { Fields(a)["route"] = json::array({nullptr}); }, ""},
    {"AFieldThatIsNotRequired", [](json& a) { Fields(a)["spare"] = nullptr; }, ""},
    {"NothingBesideIt", [](json& a) { a["components"].erase(1); },
     "bad.json: objects[0]: SfWired of \"A\": its object has no SfPlain, which a SfWired needs "
     "beside it"},
    {"ItsSceneRuleBroken", [](json& a) { Fields(a)["stop"] = 1; },
     "bad.json: objects[0]: SfWired of \"A\": stop 1 is not on the route"},
    {"OnAnInactiveObject",
     [](json& a) {
       a["active"] = false;
       Fields(a).erase("target");
     },
     "bad.json: objects[0]: SfWired of \"A\": the required reference \"target\" is null"},
    {"OnADisabledBehaviour",
     [](json& a) {
       a["components"][0]["enabled"] = false;
       Fields(a).erase("target");
     },
     "bad.json: objects[0]: SfWired of \"A\": the required reference \"target\" is null"},
};

class UnwiredTest : public ::testing::TestWithParam<Unwired> {};

TEST_P(UnwiredTest, IsRefusedAtTheObjectNamingTheClassAndField) {
  json a = WiredObject();
  GetParam().change(a);
  EXPECT_EQ(Refusal(SceneOf(json::array({a}))), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Table, UnwiredTest, ::testing::ValuesIn(kUnwired),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RequiredWiring, ADerivedClassKeepsItsBasesFirst) {
  json a = WiredObject("SfWiredMore");
  EXPECT_EQ(Refusal(SceneOf(json::array({a}))),
            "bad.json: objects[0]: SfWiredMore of \"A\": the required reference \"extra\" is null");
  Fields(a).erase("target");
  EXPECT_EQ(
      Refusal(SceneOf(json::array({a}))),
      "bad.json: objects[0]: SfWiredMore of \"A\": the required reference \"target\" is null");
  Fields(a) = WiredFields("A");
  Fields(a)["extra"] = {{"object", "A"}};
  EXPECT_EQ(Refusal(SceneOf(json::array({a}))), "");
}

// Where the line points: the object's own description when the file has
// one, else that of the template copy it came with.
struct Placed {
  const char* name;
  const char* scene;
  const char* line;  // empty: accepted
};

void PrintTo(const Placed& p, std::ostream* os) {
  *os << p.name;
}

// T: an SfWired whose wiring is all there but its target; U: a root for
// unpacking with such a child; both with what the SfWired needs beside it.
constexpr const char* kTemplates = R"(
  "templates": {
    "T": {"components": [
      {"type": "SfWired", "fields": {"partner": {"component": "."}, "clip": {"asset": "boom"},
                                     "route": [{"object": "."}]}},
      {"type": "SfPlain"}, {"type": "SfTarget"}]},
    "Holder": {"children": [{"name": "Keep"}, {"template": "T", "name": "Inner"}]},
    "U": {"children": [{"template": "T", "name": "Inner"}]}
  },)";

std::string WithTemplates(const std::string& objects) {
  return std::string("{") + kTemplates + R"( "objects": )" + objects + "}";
}

const Placed kPlaced[] = {
    {"APlainChild",
     R"([{"name": "Root", "children": [{"name": "B", "components": [{"type": "SfWired"}]}]}])",
     "bad.json: objects[0].children[0]: SfWired of \"Root/B\": the required reference \"target\" "
     "is null"},
    {"AChildOfTheFile",
     R"([{"name": "Root", "children": [{"name": "Keep"}, {"template": "T", "name": "B"}]}])",
     "bad.json: objects[0].children[1]: SfWired of \"Root/B\": the required reference \"target\" "
     "is null"},
    {"ACopyThatLeavesItNull", R"([{"name": "Keep"}, {"template": "T", "name": "C"}])",
     "bad.json: objects[1]: SfWired of \"C\": the required reference \"target\" is null"},
    {"ACopyThatFillsIt",
     R"([{"template": "T", "name": "C", "overrides": [
        {"path": ".", "type": "SfWired", "fields": {"target": {"object": "C"}}}]}])",
     ""},
    {"AnObjectDeepInACopy", R"([{"template": "Holder", "name": "H"}])",
     "bad.json: objects[0]: SfWired of \"H/Inner\": the required reference \"target\" is null"},
    {"ACopyDeepInAFilledCopy",
     R"([{"template": "Holder", "name": "H", "overrides": [
        {"path": "Inner", "type": "SfWired", "fields": {"target": {"object": "H/Keep"}}}]}])",
     ""},
    {"AnUnpackedCopysChild", R"([{"name": "Keep"}, {"template": "U", "unpack": true}])",
     "bad.json: objects[1]: SfWired of \"Inner\": the required reference \"target\" is null"},
    {"AnObjectAnOverrideAdds",
     R"([{"template": "Holder", "name": "H", "overrides": [
        {"path": "Inner", "type": "SfWired", "fields": {"target": {"object": "H"}}},
        {"path": "Keep", "children": [{"template": "T", "name": "Added"}]}]}])",
     "bad.json: objects[0].overrides[1].children[0]: SfWired of \"H/Keep/Added\": the required "
     "reference \"target\" is null"},
    // The rules hold once every field is set: a later override fills what an
    // earlier one added.
    {"AnAddedObjectALaterOverrideFills",
     R"([{"template": "Holder", "name": "H", "overrides": [
        {"path": "Inner", "type": "SfWired", "fields": {"target": {"object": "H"}}},
        {"path": "Keep", "children": [{"template": "T", "name": "Added"}]},
        {"path": "Keep/Added", "type": "SfWired", "fields": {"target": {"object": "H"}}}]}])",
     ""},
    {"TemplatesAloneAreNotHeldToThem", "[]", ""},
};

class PlacedTest : public ::testing::TestWithParam<Placed> {};

TEST_P(PlacedTest, PointsAtTheDescriptionInTheFile) {
  EXPECT_EQ(Refusal(WithTemplates(GetParam().scene)), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Table, PlacedTest, ::testing::ValuesIn(kPlaced),
                         [](const auto& info) { return std::string(info.param.name); });

// The game's code copies templates into a scene after it was built, and
// makes components of its own: what those need is the code's to see to.
TEST(RequiredWiring, CodeAtRunTimeIsNotHeldToIt) {
  const auto file = SceneFile::Parse("good.json", WithTemplates("[]"), kBoomOnly);
  Engine engine;
  engine.RegisterScene("Main", [&file](Scene& scene) { file->Build(scene, kBoomOnly); });
  engine.LoadScene("Main");
  engine.Step(kFrame);
  Entity& copy = engine.Instantiate(file->FindTemplate("T")->root());
  Entity& made = engine.CreateEntity("Made");
  SfWired& wired = *made.AddComponent<SfWired>();
  engine.Step(kFrame);
  EXPECT_FALSE(copy.GetComponent<SfWired>()->target);
  // The same rule, asked of what code made.
  EXPECT_EQ(BrokenRule(wired), "SfWired of \"Made\": the required reference \"target\" is null");
  EXPECT_EQ(BrokenRule(*copy.GetComponent<SfWired>()),
            "SfWired of \"T\": the required reference \"target\" is null");
}

}  // namespace

void InstallRequiredWiringTestClasses(Installer& in) {
  in.Class<SfWired>();
  in.Class<SfWiredMore>();
}

}  // namespace sl::scene_test

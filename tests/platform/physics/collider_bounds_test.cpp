// What a level may ask of a collider: its shape fields keep to their limits,
// and a scene's colliders, built with their objects' places, turns and
// scales, are at most kMaxColliderSize along each of their own axes and lie
// within kMaxColliderReach of the origin. Past either, one line at the
// collider's object, before anything is built from it.

#include <string>

#include <gtest/gtest.h>

#include "physics_test_util.h"
#include "platform/core/scene_file.h"
#include "platform/core/template_library.h"
#include "platform/physics/collider.h"

namespace sl::physics_test {
namespace {

// Gives the message of the SceneError that Parse throws, or an empty string when the objects are
// accepted. The parsed scene is dropped and nothing is instantiated from it here, so a refusal has
// to come out of Parse itself. Another kind of exception is not caught and fails the test that
// called.
std::string Refusal(const std::string& objects) {
  Engine engine;
  try {
    // The caller passes just the objects array; the braces around it make it a whole scene
    // document. The name "bad.json" serves as the prefix of each expected message.
    SceneFile::Parse("bad.json", "{\"objects\": " + objects + "}", LookupIn(engine.assets()));
  } catch (const SceneError& e) {
    return e.what();
  }
  return {};
}

// One row of the table. The members point at string literals, which live as long as the program,
// so copying a row into the test parameters is cheap and leaves nothing dangling.
struct Bounds {
  const char* name;
  const char* objects;
  // The whole message, compared word for word: the path to the object or field, the measured value
  // and the limit.
  const char* line;  // empty: accepted
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Bounds. Without it a failing row would be printed as raw bytes.
void PrintTo(const Bounds& b, std::ostream* os) {
  *os << b.name;
}

// Values stand on a limit or just past it. The default box reaches 0.5 m from its centre: at
// 9999.5 it ends at 10000 and is accepted, at 9999.6 it ends at 10000.1 and is refused. Sizes
// count by magnitude, so a side of -1000 passes. Scales multiply down the tree, and a sphere takes
// the largest axis: diameter 10 × parent 20 × child 6 = 1200 m. The capsule is 3 m high along z,
// times 400, again 1200 m. Two scales of 1e38 overflow a float to inf, which must still be
// refused.
const Bounds kBounds[] = {
    // On the limits.
    {"ABoxAsLargeAsMay",
     R"([{"name": "F", "components": [{"type": "BoxCollider", "fields": {"size": [1000, 1, -1000]}}]}])",
     ""},
    {"ASphereAsLargeAsMay",
     R"([{"name": "F", "components": [{"type": "SphereCollider", "fields": {"radius": 500}}]}])",
     ""},
    {"ACapsuleAsLongAsMay",
     R"([{"name": "F", "components": [{"type": "CapsuleCollider", "fields": {"height": 1000, "radius": 500}}]}])",
     ""},
    // Its own axes count, not the world's: turned, the box reaches 1414 m across the world.
    {"ALargestBoxTurned",
     R"([{"name": "F", "transform": {"rotation": [0, 45, 0]},
          "components": [{"type": "BoxCollider", "fields": {"size": [1000, 1, 1000]}}]}])",
     ""},
    {"ABoxAtTheEdge",
     R"([{"name": "F", "transform": {"position": [9999.5, -9999.5, 0]}, "components": [{"type": "BoxCollider"}]}])",
     ""},
    // The fields' own limits.
    {"ABoxSidePastItsLimit",
     R"([{"name": "F", "components": [{"type": "BoxCollider", "fields": {"size": [1, 1000.5, 1]}}]}])",
     "bad.json: objects[0].components[0].fields.size[1]: 1000.5 is above the field's maximum 1000"},
    {"ACentrePastItsLimit",
     R"([{"name": "F", "components": [{"type": "SphereCollider", "fields": {"center": [0, 0, -20000]}}]}])",
     "bad.json: objects[0].components[0].fields.center[2]: -20000 is below the field's minimum "
     "-10000"},
    {"ASphereRadiusPastItsLimit",
     R"([{"name": "F", "components": [{"type": "SphereCollider", "fields": {"radius": 501}}]}])",
     "bad.json: objects[0].components[0].fields.radius: 501 is above the field's maximum 500"},
    {"AMeshCornerPastItsLimit",
     R"([{"name": "F", "components": [{"type": "MeshCollider", "fields": {
          "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1e5]], "triangles": [0, 1, 2]}}]}])",
     "bad.json: objects[0].components[0].fields.vertices[2][2]: 100000 is above the field's "
     "maximum 10000"},
    // As built: the object's scale, a parent's scale, a parent's place.
    {"ABoxScaledPastTheSize",
     R"([{"name": "F", "transform": {"scale": [1, 1, 1001]}, "components": [{"type": "BoxCollider"}]}])",
     "bad.json: objects[0]: BoxCollider of \"F\": it is 1001 m across, more than a collider may "
     "be (1000 m)"},
    {"ASphereUnderAScaledParent",
     R"([{"name": "P", "transform": {"scale": [20, 20, 20]}, "children": [
          {"name": "S", "transform": {"scale": [0.5, 6, 1]},
           "components": [{"type": "SphereCollider", "fields": {"radius": 5}}]}]}])",
     "bad.json: objects[0].children[0]: SphereCollider of \"P/S\": it is 1200 m across, more than "
     "a collider may be (1000 m)"},
    {"ACapsuleStretchedAlongItsAxis",
     R"([{"name": "C", "transform": {"scale": [1, 1, 400]},
          "components": [{"type": "CapsuleCollider", "fields": {"height": 3, "direction": 2}}]}])",
     "bad.json: objects[0]: CapsuleCollider of \"C\": it is 1200 m across, more than a collider "
     "may be (1000 m)"},
    {"AMeshWiderThanAColliderMayBe",
     R"([{"name": "M", "components": [{"type": "MeshCollider", "fields": {
          "vertices": [[-1000, 0, 0], [1000, 0, 0], [0, 0, 1]], "triangles": [0, 1, 2]}}]}])",
     "bad.json: objects[0]: MeshCollider of \"M\": it is 2000 m across, more than a collider may "
     "be (1000 m)"},
    {"AScaleThatOverflows",
     R"([{"name": "F", "transform": {"scale": [1e38, 1, 1]}, "children": [
          {"name": "G", "transform": {"scale": [1e38, 1, 1]}, "components": [{"type": "BoxCollider"}]}]}])",
     "bad.json: objects[0].children[0]: BoxCollider of \"F/G\": it is inf m across, more than a "
     "collider may be (1000 m)"},
    {"ABoxPastTheEdge",
     R"([{"name": "F", "transform": {"position": [9999.6, 0, 0]}, "components": [{"type": "BoxCollider"}]}])",
     "bad.json: objects[0]: BoxCollider of \"F\": it reaches 10000.1 m along the world's x axis, "
     "farther than a collider may lie from the origin (10000 m)"},
    {"AColliderFarAwayThroughItsParent",
     R"([{"name": "P", "transform": {"position": [0, 0, -9000]}, "children": [
          {"name": "B", "transform": {"position": [0, 0, -2000]}, "components": [{"type": "BoxCollider"}]}]}])",
     "bad.json: objects[0].children[0]: BoxCollider of \"P/B\": it reaches -11000.5 m along the "
     "world's z axis, farther than a collider may lie from the origin (10000 m)"},
    {"AColliderAt1e30",
     R"([{"name": "F", "transform": {"position": [0, 1e30, 0]}, "components": [{"type": "SphereCollider"}]}])",
     "bad.json: objects[0]: SphereCollider of \"F\": it reaches 1e+30 m along the world's y axis, "
     "farther than a collider may lie from the origin (10000 m)"},
    // Off or inactive, it is still part of the level.
    {"AnInactiveColliderPastTheSize",
     R"([{"name": "F", "active": false, "transform": {"scale": [2000, 1, 1]},
          "components": [{"type": "BoxCollider", "enabled": false}]}])",
     "bad.json: objects[0]: BoxCollider of \"F\": it is 2000 m across, more than a collider may "
     "be (1000 m)"},
};

// Holds no state of its own: each row runs as a separate test, and Refusal makes a new engine for
// it, so no row sees what another left behind.
class ColliderBoundsTest : public ::testing::TestWithParam<Bounds> {};

TEST_P(ColliderBoundsTest, HoldWhereTheColliderIsBuilt) {
  // An accepting row expects the empty string, so an unexpected refusal shows its full text in the
  // failure.
  EXPECT_EQ(Refusal(GetParam().objects), GetParam().line);
}

// The row's name becomes the last part of the test's name, in place of an index. GoogleTest wants
// such names unique and made of letters, digits and underscores, so a new row's name may hold no
// spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Table, ColliderBoundsTest, ::testing::ValuesIn(kBounds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sl::physics_test

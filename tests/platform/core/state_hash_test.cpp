// The state hash: the same state gives the same hash, in any engine and
// after frames that change nothing; each part of the state it covers moves
// it, and putting the part back brings the first hash back.

#include "platform/core/state_hash.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "scene_test_classes.h"

namespace sl::scene_test {
namespace {

// World
//   Holder   SfAll (count 3, title "ready", other -> World/Mark), SfTarget
//   Mark
// Free
void BuildWorld(Engine& engine) {
  // Uses just the engine passed in and fixed values, so two engines built by it hold equal state
  // at different addresses.
  Entity& world = engine.CreateEntity("World");
  Entity& holder = engine.CreateEntity("Holder", &world);
  Entity& mark = engine.CreateEntity("Mark", &world);
  auto* all = holder.AddComponent<SfAll>();
  all->count = 3;
  all->title = "ready";
  all->other = &mark;
  holder.AddComponent<SfTarget>();
  // A root of its own with an uneven position, which the cases below move, rename and re-parent
  // without touching World.
  engine.CreateEntity("Free").transform().SetLocalPosition({1, 2, 3});
}

class StateHashTest : public ::testing::Test {
 public:  // the cases' lambdas reach in
  StateHashTest() {
    BuildWorld(engine);
    // One frame runs before any hash is read. An engine compared with this one has to be stepped
    // once as well.
    engine.Step(kFrame);
  }
  // The path must name a live object, as the result is dereferenced unchecked. Paths follow the
  // current name and parent.
  Entity& At(std::string_view path) { return *engine.FindPath(path); }
  SfAll& All() { return *At("World/Holder").GetComponent<SfAll>(); }
  std::uint64_t Hash() { return StateHash::Of(engine); }
  Engine engine;
};

TEST_F(StateHashTest, TheSameStateHashesAlikeInAnyEngineAndOverQuietFrames) {
  const std::uint64_t first = Hash();
  EXPECT_EQ(Hash(), first) << "reading the state changes nothing";
  // Five frames move the time and the frame number on, but no object changes.
  for (int i = 0; i < 5; ++i) engine.Step(kFrame);
  EXPECT_EQ(Hash(), first) << "the clocks are not part of the state";

  // Both engines are alive at once, so their objects cannot share addresses; an equal hash means
  // that references are hashed by something other than the pointer.
  Engine other;
  BuildWorld(other);
  other.Step(kFrame);
  EXPECT_EQ(StateHash::Of(other), first) << "no address or build order of memory counts";
  EXPECT_EQ(StateHash::Of(engine), first);
}

TEST_F(StateHashTest, EachPartOfTheStateMovesTheHashAndPuttingItBackRestoresIt) {
  struct Case {
    const char* part;
    std::function<void(StateHashTest&)> change;
    std::function<void(StateHashTest&)> restore;
  };
  // Several changes are as small as they can be: one letter's case, 1e-6 in a real, and a list
  // holding a single 0 against an empty list, which a hash of the values without the length could
  // miss. A restore has to look the object up where the change left it, as with "Freed" and
  // "World/Free".
  const Case cases[] = {
      {"an integer field", [](auto& t) { t.All().count = 4; }, [](auto& t) { t.All().count = 3; }},
      {"a text field", [](auto& t) { t.All().title = "Ready"; },
       [](auto& t) { t.All().title = "ready"; }},
      {"a real field", [](auto& t) { t.All().speed = 1e-6f; }, [](auto& t) { t.All().speed = 0; }},
      {"a vector field", [](auto& t) { t.All().v3.y = 1; }, [](auto& t) { t.All().v3.y = 0; }},
      {"a list field", [](auto& t) { t.All().numbers = {0}; },
       [](auto& t) { t.All().numbers.clear(); }},
      {"a reference field", [](auto& t) { t.All().other = &t.At("Free"); },
       [](auto& t) { t.All().other = &t.At("World/Mark"); }},
      {"a behaviour's enabled flag", [](auto& t) { t.All().SetEnabled(false); },
       [](auto& t) { t.All().SetEnabled(true); }},
      {"an active flag", [](auto& t) { t.At("World/Mark").SetActive(false); },
       [](auto& t) { t.At("World/Mark").SetActive(true); }},
      {"a name", [](auto& t) { t.At("Free").SetName("Freed"); },
       [](auto& t) { t.At("Freed").SetName("Free"); }},
      {"a tag", [](auto& t) { t.At("Free").SetTag("Player"); },
       [](auto& t) { t.At("Free").SetTag("Untagged"); }},
      {"a position",
       [](auto& t) {
         // A shift of one thousandth must show, so positions cannot be rounded coarsely before
         // hashing.
         t.At("Free").transform().SetLocalPosition({1, 2, 3.001f});
       },
       [](auto& t) {
         t.At("Free").transform().SetLocalPosition({1, 2, 3});
       }},
      {"a rotation",
       [](auto& t) {
         // Put back with the identity quaternion itself, w first, so that no rounding from angles
         // is left to alter the hash.
         t.At("Free").transform().SetLocalEulerAngles({0, 90, 0});
       },
       [](auto& t) { t.At("Free").transform().SetLocalRotation(glm::quat(1, 0, 0, 0)); }},
      {"a scale",
       [](auto& t) {
         t.At("Free").transform().SetLocalScale({2, 1, 1});
       },
       [](auto& t) {
         t.At("Free").transform().SetLocalScale({1, 1, 1});
       }},
      {"the time scale", [](auto& t) { t.engine.time().timeScale = 0; },
       [](auto& t) { t.engine.time().timeScale = 1; }},
      {"where an object hangs", [](auto& t) { t.At("Free").SetParent(&t.At("World")); },
       [](auto& t) { t.At("World/Free").SetParent(nullptr); }},
  };
  // Taken once for all cases. A restore that is not exact would therefore also fail the "put back"
  // checks of the cases after it.
  const std::uint64_t first = Hash();
  for (const Case& c : cases) {
    c.change(*this);
    EXPECT_NE(Hash(), first) << c.part << " changed";
    c.restore(*this);
    EXPECT_EQ(Hash(), first) << c.part << " put back";
  }
}

TEST_F(StateHashTest, ObjectsMadeAndDestroyedCount) {
  const std::uint64_t first = Hash();
  Entity& extra = engine.CreateEntity("Extra");
  const std::uint64_t with_extra = Hash();
  EXPECT_NE(with_extra, first);
  // Destroy leaves the object in place until the frame ends, so the hash has to skip objects
  // already marked. The step then removes it for real and the hash must stay the same.
  engine.Destroy(extra);
  EXPECT_EQ(Hash(), first) << "an object waiting for the end of the frame is gone already";
  engine.Step(kFrame);
  EXPECT_EQ(Hash(), first);
  // SfTarget registers operations but no fields of its own, so the presence of the component must
  // count and not just field values. No frame is stepped, so the pending removal shows at once.
  engine.Destroy(*At("World/Holder").GetComponent<SfTarget>());
  EXPECT_NE(Hash(), first) << "a component destroyed";
}

// A 64-bit value fills 16 digits; smaller ones are padded with zeros on the left, 12 of them for
// 0x12ab, and letters are lower case.
TEST_F(StateHashTest, IsWrittenAsSixteenHexadecimalDigits) {
  EXPECT_EQ(StateHash::ToText(0), "0000000000000000");
  EXPECT_EQ(StateHash::ToText(0x12ab), "00000000000012ab");
  EXPECT_EQ(StateHash::ToText(~0ull), "ffffffffffffffff");
}

}  // namespace
}  // namespace sl::scene_test

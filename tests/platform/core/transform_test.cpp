/*
 * Checks three small parts of the engine core: the placement arithmetic of entities, the seeded
 * random numbers and the log. The transform tests use a lone entity, a tree inside an engine or a
 * tree held by unique pointers, and compare positions and axes worked out by hand. Many steps
 * build on the placement left by the step before, so reordering them changes the expected numbers.
 * The random tests rely on fixed seeds, which makes their counts repeatable.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "recorder.h"

namespace sl::test {
namespace {

// Compares component by component with a tolerance of 0.001, since rotations go through float
// arithmetic and seldom come back exact. Angles get no wrap-around: 359.9999 against 0 would fail.
void ExpectNear(glm::vec3 got, glm::vec3 want, const char* what) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(got, want, 1e-3f)))
      << what << ": got " << got.x << " " << got.y << " " << got.z << ", want " << want.x << " "
      << want.y << " " << want.z;
}

TEST(TransformTest, EulerAnglesRoundTripInZThenXThenYOrder) {
  Entity e;
  // The angles must read back as written, so 270 may not return as -90. The pitch of 80 stays
  // short of 90, where yaw and roll turn about the same axis and can't be told apart.
  for (glm::vec3 angles : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(350, 45, 5),
                           glm::vec3(80, 190, 0)}) {
    e.transform().SetLocalEulerAngles(angles);
    ExpectNear(e.transform().localEulerAngles(), angles, "round trip");
  }
  // Yaw 90 turns forward (+z) to +x; pitch 90 turns it down (-y).
  e.transform().SetEulerAngles({0, 90, 0});
  ExpectNear(e.transform().forward(), {1, 0, 0}, "yaw");
  e.transform().SetEulerAngles({90, 0, 0});
  ExpectNear(e.transform().forward(), {0, -1, 0}, "pitch");
  // z is applied first: roll then yaw keeps the rolled up axis in the yawed frame.
  e.transform().SetEulerAngles({0, 90, 90});
  // Roll 90 takes up from +y to -x, then yaw 90 takes -x to +z. In the other order up would end at
  // -x.
  ExpectNear(e.transform().up(), {0, 0, 1}, "roll then yaw");
}

TEST(TransformTest, ChildWorldPlacementFollowsParent) {
  Engine engine;
  Entity& parent = engine.CreateEntity("p");
  Entity& child = engine.CreateEntity("c", &parent);
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  child.transform().SetLocalPosition({0, 0, 1});
  // The child's offset is scaled, turned, then moved: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0),
  // then (12, 0, 0).
  ExpectNear(child.transform().position(), {12, 0, 0}, "child world position");
  child.transform().SetPosition({10, 5, 0});
  // The way back divides by the scale: 5 above the parent is 2.5 in its doubled units.
  ExpectNear(child.transform().localPosition(), {0, 2.5f, 0}, "local from world");
  ExpectNear(child.transform().eulerAngles(), {0, 90, 0}, "inherited rotation");

  // Re-parenting keeps the world placement by default.
  child.SetParent(nullptr);
  ExpectNear(child.transform().position(), {10, 5, 0}, "kept world position");
  EXPECT_EQ(child.parent(), nullptr);
  EXPECT_EQ(engine.FindPath("c"), &child);
  // With false the local numbers stay and the world placement changes. As a root the child's local
  // position was its world position, (10, 5, 0).
  child.SetParent(&parent, false);
  ExpectNear(child.transform().localPosition(), {10, 5, 0}, "kept local position");
}

// A world placement read once is kept until something on the way up changes:
// each kind of change is seen by the next read, in play and in a tree still
// being assembled, and a write elsewhere keeps it.
TEST(TransformTest, AKeptWorldPlacementFollowsEveryChangeAbove) {
  Engine engine;
  Entity& top = engine.CreateEntity("top");
  Entity& mid = engine.CreateEntity("mid", &top);
  Entity& leaf = engine.CreateEntity("leaf", &mid);
  Entity& other = engine.CreateEntity("other");
  leaf.transform().SetLocalPosition({0, 0, 1});
  ExpectNear(leaf.transform().position(), {0, 0, 1}, "first read");
  other.transform().SetPosition({5, 5, 5});
  ExpectNear(leaf.transform().position(), {0, 0, 1}, "a write elsewhere");
  top.transform().SetPosition({10, 0, 0});
  ExpectNear(leaf.transform().position(), {10, 0, 1}, "the top moved");
  top.transform().Rotate({0, 90, 0});
  ExpectNear(leaf.transform().position(), {11, 0, 0}, "the top turned in place");
  mid.transform().SetLocalScale({3, 3, 3});
  ExpectNear(leaf.transform().position(), {13, 0, 0}, "the middle grew");
  // The middle keeps its own scale of 3 but loses the top's turn, so the leaf lies 3 along +z from
  // (5, 5, 5).
  mid.SetParent(&other, false);
  ExpectNear(leaf.transform().position(), {5, 5, 8}, "the middle moved under another");
  leaf.transform().Rotate({0, 90, 0}, true);
  ExpectNear(leaf.transform().forward(), {1, 0, 0}, "turned in the world");
  ExpectNear(leaf.transform().position(), {5, 5, 8}, "turning keeps the place");

  // A tree assembled out of play: read before and after it is put together.
  auto base = std::make_unique<Entity>("base");
  base->transform().SetLocalPosition({0, 2, 0});
  auto part = std::make_unique<Entity>("part");
  part->transform().SetLocalPosition({1, 0, 0});
  Entity& p = *part;
  // This read matters: it makes the part keep a placement that attaching must then discard.
  ExpectNear(p.transform().position(), {1, 0, 0}, "on its own");
  base->AddChild(std::move(part));
  ExpectNear(p.transform().position(), {1, 2, 0}, "attached");
  auto released = base->ReleaseChildren();
  ExpectNear(p.transform().position(), {1, 0, 0}, "released");
  // The position given is in the world, although the copy gets a turned parent at (10, 0, 0).
  Entity& spawned = engine.Instantiate(*released[0], {0, 0, 4}, glm::quat(1, 0, 0, 0), &top);
  ExpectNear(spawned.transform().position(), {0, 0, 4}, "a copy placed under the top");
  top.transform().SetPosition({20, 0, 0});
  ExpectNear(spawned.transform().position() - top.transform().position(), {-10, 0, 4},
             "the copy follows the top");
}

TEST(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
  Entity e;
  e.transform().SetPosition({1, 0, 1});
  e.transform().LookAt({1, 0, 5});
  ExpectNear(e.transform().forward(), {0, 0, 1}, "ahead");
  e.transform().LookAt({-3, 0, 1});
  ExpectNear(e.transform().forward(), {-1, 0, 0}, "left");
  ExpectNear(e.transform().up(), {0, 1, 0}, "up stays up");
  e.transform().LookAt({1, 10, 1});  // straight up: still a valid rotation
  ExpectNear(e.transform().forward(), {0, 1, 0}, "up");
}

TEST(RandomTest, IntegerRangesExcludeTheMaximumRealRangesIncludeIt) {
  Random r(42);
  std::vector<int> counts(3);
  for (int i = 0; i < 3000; ++i) {
    int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    counts[v]++;
  }
  // About 1000 of the 3000 draws should fall on each value, so 800 leaves ample room for chance.
  for (int c : counts) EXPECT_GT(c, 800);
  // An empty or reversed range gives its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    float f = r.Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // Gathered over 100 draws, because two seeds may well agree on a single one.
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(LogTest, SwitchedOffLogWritesNothing) {
  Log log;
  std::vector<std::string> out;
  log.SetSink([&](std::string_view l) { out.emplace_back(l); });
  log.Write("one");
  log.SetEnabled(false);
  log.Write("two");
  // The sink and the kept lines are checked apart; switching off must stop both but keep what was
  // written before.
  EXPECT_EQ(out, std::vector<std::string>{"one"});
  EXPECT_EQ(log.lines(), std::vector<std::string>{"one"});
}

}  // namespace
}  // namespace sl::test

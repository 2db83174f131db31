// Trigger enter, stay and exit: once per physics step per collider inside, to
// every behaviour on both objects, with a rigid body on one side, and no exit
// for a collider that leaves play while inside.

#include <ostream>

#include "physics_test_util.h"

namespace sl::physics_test {

// Switches off whatever enters its object's trigger.
class DisableOnEnter : public Behaviour {
  SL_COMPONENT(DisableOnEnter, Behaviour)
  void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};
SL_DEFINE_COMPONENT(DisableOnEnter, Behaviour) {}

namespace {

// A trigger box with faces at -2 and 2, and a player that starts well outside it. Both carry
// journals, so a test can check what each side hears.
class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    zone = &Box("Zone", {0, 0, 0}, {4, 4, 4});
    zone->SetTrigger(true);
    zone_journal = zone->entity().AddComponent<TriggerJournal>();
    Entity& p = Make("Player", {0, 0, -10});
    player = p.AddComponent<SphereCollider>();
    player->SetRadius(0.5f);
    body = p.AddComponent<RigidBody>();
    // Kinematic, so the player goes where its transform is put and gravity does not pull it out of
    // the zone.
    body->SetKinematic(true);
    player_journal = p.AddComponent<TriggerJournal>();
    // Sits on an object of its own, so steps are still counted after the player or the zone is
    // switched off or destroyed.
    counter = Make("Clock", {0, 100, 0}).AddComponent<StepCounter>();
  }
  // Only sets the transform; the trigger events follow in the next physics step.
  void MovePlayer(glm::vec3 to) { player->transform().SetPosition(to); }
  // Runs frames until `n` more physics steps have run.
  void Steps(int n) {
    // A frame of 1/60 s is shorter than a step of 0.02 s, so a frame runs one step or none and the
    // loop stops exactly at `until`. Do not call this while the time scale is 0: no step would run
    // and the loop would not end.
    const int until = counter->steps + n;
    while (counter->steps < until) engine.Step(kFrame);
    ASSERT_EQ(counter->steps, until) << "a frame ran more than one step";
  }

  BoxCollider* zone = nullptr;
  TriggerJournal* zone_journal = nullptr;
  SphereCollider* player = nullptr;
  RigidBody* body = nullptr;
  TriggerJournal* player_journal = nullptr;
  StepCounter* counter = nullptr;
};

TEST_F(TriggerTest, OneSecondInsideAtFiftyStepsASecondIsFiftyStays) {
  // The counts below hold only for this step length: one second / 0.02 = 50.
  ASSERT_DOUBLE_EQ(engine.time().fixedDeltaTime, 0.02);
  Steps(3);
  EXPECT_EQ(zone_journal->log.size(), 0u);

  MovePlayer({0, 0, 0});
  const int before = counter->steps;
  Frames(60);  // one second of 60 frames
  EXPECT_EQ(counter->steps - before, 50);
  EXPECT_EQ(zone_journal->enters, 1);
  // As many stays as steps, so the step that sends the enter sends a stay as well.
  EXPECT_EQ(zone_journal->stays, 50);
  EXPECT_EQ(zone_journal->exits, 0);
  // The entering side hears the same, about the trigger.
  EXPECT_EQ(player_journal->enters, 1);
  EXPECT_EQ(player_journal->stays, 50);
  ASSERT_GE(zone_journal->log.size(), 2u);
  EXPECT_EQ(zone_journal->log[0], "Enter:Player");
  EXPECT_EQ(zone_journal->log[1], "Stay:Player");
  EXPECT_EQ(player_journal->log[0], "Enter:Zone");

  MovePlayer({0, 0, 10});
  Steps(1);
  EXPECT_EQ(zone_journal->exits, 1);
  EXPECT_EQ(player_journal->exits, 1);
  EXPECT_EQ(zone_journal->log.back(), "Exit:Player");
  Steps(5);
  // One enter, 50 stays and one exit make 52; the five steps outside add nothing.
  EXPECT_EQ(zone_journal->log.size(), 52u);

  // In again: a fresh enter.
  MovePlayer({1.9f, 0, 0});  // the sphere pokes in by 0.4
  Steps(2);
  EXPECT_EQ(zone_journal->enters, 2);
  // The 50 from before plus one for each of the two new steps.
  EXPECT_EQ(zone_journal->stays, 52);
}

TEST_F(TriggerTest, EachColliderInsideStaysOncePerStep) {
  Entity& crate = Make("Crate", {1, 0, 0});
  crate.AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  crate.AddComponent<RigidBody>()->SetUseGravity(false);
  MovePlayer({-1, 0, 0});
  Steps(10);
  EXPECT_EQ(zone_journal->enters, 2);
  // Two colliders over ten steps. They stand apart on x, at -1 and 1, each wholly inside the zone.
  EXPECT_EQ(zone_journal->stays, 20);
  // Enters come before stays within a step, pairs in the order they began.
  EXPECT_EQ(zone_journal->log[0], "Enter:Player");
  EXPECT_EQ(zone_journal->log[1], "Enter:Crate");
  EXPECT_EQ(zone_journal->log[2], "Stay:Player");
  EXPECT_EQ(zone_journal->log[3], "Stay:Crate");
}

// Stays follow physics steps, not frames: 120 frames without a step add none, and staying resumes
// without a new enter.
TEST_F(TriggerTest, TimeScaleZeroStopsStays) {
  MovePlayer({0, 0, 0});
  Steps(4);
  EXPECT_EQ(zone_journal->stays, 4);
  engine.time().timeScale = 0;
  Frames(120);
  EXPECT_EQ(zone_journal->stays, 4);
  engine.time().timeScale = 1;
  Steps(1);
  EXPECT_EQ(zone_journal->stays, 5);
}

// Disabling a behaviour does not silence its trigger events. The second journal shows that each
// behaviour on the object is told, not just the first.
TEST_F(TriggerTest, EventsReachDisabledBehavioursOnBothSides) {
  zone_journal->SetEnabled(false);
  player_journal->SetEnabled(false);
  auto* second = zone->entity().AddComponent<TriggerJournal>();
  MovePlayer({0, 0, 0});
  Steps(2);
  EXPECT_EQ(zone_journal->enters, 1);
  EXPECT_EQ(zone_journal->stays, 2);
  EXPECT_EQ(second->stays, 2);
  EXPECT_EQ(player_journal->enters, 1);
  EXPECT_EQ(player_journal->stays, 2);
}

// Enabled again, the zone sends an enter on the next step, although the player was there all
// along.
TEST_F(TriggerTest, ADisabledTriggerColliderSendsNothing) {
  zone->SetEnabled(false);
  MovePlayer({0, 0, 0});
  Steps(3);
  EXPECT_EQ(zone_journal->log.size(), 0u);
  zone->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(zone_journal->enters, 1);
}

// One way for the player to leave play while it is still inside the zone.
struct Leaving {
  const char* name;
  // A plain function pointer, so the lambdas in the table may not capture; all they need comes in
  // as arguments.
  void (*leave)(Engine& engine, Entity& player, SphereCollider& collider);
};

void PrintTo(const Leaving& c, std::ostream* os) {
  *os << c.name;
}

const Leaving kLeavings[] = {
    {"ColliderDisabled", [](Engine&, Entity&, SphereCollider& c) { c.SetEnabled(false); }},
    {"ObjectDeactivated", [](Engine&, Entity& p, SphereCollider&) { p.SetActive(false); }},
    {"ObjectDestroyed", [](Engine& e, Entity& p, SphereCollider&) { e.Destroy(p); }},
    {"ColliderDestroyed", [](Engine& e, Entity&, SphereCollider& c) { e.Destroy(c); }},
    {"ParentDeactivated",
     [](Engine& e, Entity& p, SphereCollider&) {
       // Here the player's own active flag is untouched; it leaves play only through its parent.
       Entity& holder = e.CreateEntity("Holder");
       p.SetParent(&holder);
       holder.SetActive(false);
     }},
};

class LeavingInsideTest : public TriggerTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingInsideTest, SendsNoExit) {
  MovePlayer({0, 0, 0});
  Steps(3);
  ASSERT_EQ(zone_journal->stays, 3);
  // Some ways destroy the player or its collider, so from here on only the zone's journal and the
  // step counter are read.
  GetParam().leave(engine, player->entity(), *player);
  Steps(5);
  EXPECT_EQ(zone_journal->exits, 0);
  EXPECT_EQ(zone_journal->stays, 3);
  EXPECT_EQ(zone_journal->enters, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingInsideTest, ::testing::ValuesIn(kLeavings),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving play forgets the pair without an exit, so coming back starts it afresh: two stays
// before, none while disabled, two after.
TEST_F(TriggerTest, AColliderEnabledAgainInsideEntersAgain) {
  MovePlayer({0, 0, 0});
  Steps(2);
  player->SetEnabled(false);
  Steps(2);
  player->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(zone_journal->enters, 2);
  EXPECT_EQ(zone_journal->exits, 0);
  EXPECT_EQ(zone_journal->stays, 4);
}

// The same rule from the other side: the player hears no exit when the trigger itself goes away.
TEST_F(TriggerTest, ATriggerDisabledWithSomethingInsideSendsNoExitEither) {
  MovePlayer({0, 0, 0});
  Steps(2);
  zone->SetEnabled(false);
  Steps(2);
  EXPECT_EQ(player_journal->exits, 0);
  EXPECT_EQ(player_journal->stays, 2);
}

TEST_F(TriggerTest, AHandlerThatDisablesTheOtherSideStopsItsEvents) {
  // Added after the zone's journal from SetUp, so the journal hears the enter before this handler
  // switches the player off.
  zone->entity().AddComponent<DisableOnEnter>();
  MovePlayer({0, 0, 0});
  Steps(3);
  // The zone's journal came first; then the player was switched off, so its
  // side heard nothing, not even this step's stay.
  EXPECT_EQ(zone_journal->enters, 1);
  EXPECT_EQ(zone_journal->stays, 0);
  EXPECT_EQ(zone_journal->exits, 0);
  EXPECT_EQ(player_journal->log.size(), 0u);
}

// --- the rigid body rule ---

struct BodyCase {
  const char* name;
  bool body_on_player;
  bool kinematic;
  // A body on this side is always made kinematic; `kinematic` speaks for the player's body only.
  bool body_on_zone;
  bool events;
};

void PrintTo(const BodyCase& c, std::ostream* os) {
  *os << c.name;
}

const BodyCase kBodyCases[] = {
    {"NoBodyEitherSide", false, false, false, false},
    {"KinematicBodyOnTheEnteringSide", true, true, false, true},
    {"MovingBodyOnTheEnteringSide", true, false, false, true},
    {"KinematicBodyOnTheTriggerSide", false, false, true, true},
};

// Built on PhysicsTest because TriggerTest always gives its player a body, which would rule out
// the row without any.
class TriggerBodyTest : public PhysicsTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(TriggerBodyTest, EventsNeedARigidBodyOnOneSide) {
  const BodyCase& c = GetParam();
  // Keeps the row with a moving body from falling out of the zone.
  world().SetGravity({0, 0, 0});
  BoxCollider& zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
  zone.SetTrigger(true);
  auto* journal = zone.entity().AddComponent<TriggerJournal>();
  if (c.body_on_zone) zone.entity().AddComponent<RigidBody>()->SetKinematic(true);
  SphereCollider& player = Sphere("Player", {0, 0, 0}, 0.5f);
  if (c.body_on_player) player.entity().AddComponent<RigidBody>()->SetKinematic(c.kinematic);
  Frames(6);
  EXPECT_EQ(journal->enters, c.events ? 1 : 0);
  // Only whether stays came matters here; their number is checked elsewhere.
  EXPECT_EQ(journal->stays > 0, c.events);
}

INSTANTIATE_TEST_SUITE_P(Sides, TriggerBodyTest, ::testing::ValuesIn(kBodyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The collider counts as part of the body on its parent, which meets the rule that one side needs
// a body. The event still names the collider's own object, Hand, not Root.
TEST_F(PhysicsTest, AColliderOnAChildOfABodyCountsAsTheBodys) {
  BoxCollider& zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
  zone.SetTrigger(true);
  auto* journal = zone.entity().AddComponent<TriggerJournal>();
  Entity& root = Make("Root", {0, 0, 0});
  root.AddComponent<RigidBody>()->SetKinematic(true);
  Entity& hand = engine.CreateEntity("Hand", &root);
  auto* sphere = hand.AddComponent<SphereCollider>();
  EXPECT_EQ(sphere->attachedRigidBody(), root.GetComponent<RigidBody>());
  Frames(3);
  EXPECT_EQ(journal->enters, 1);
  EXPECT_EQ(journal->log[0], "Enter:Hand");
}

// Being triggers on both sides does not cancel the events: each side hears one enter and the same
// number of stays.
TEST_F(PhysicsTest, TwoTriggersMeetWhenOneHasABody) {
  BoxCollider& a = Box("A", {0, 0, 0}, {2, 2, 2});
  a.SetTrigger(true);
  auto* ja = a.entity().AddComponent<TriggerJournal>();
  SphereCollider& b = Sphere("B", {0.5f, 0, 0}, 1);
  b.SetTrigger(true);
  b.entity().AddComponent<RigidBody>()->SetKinematic(true);
  auto* jb = b.entity().AddComponent<TriggerJournal>();
  Frames(4);
  EXPECT_EQ(ja->enters, 1);
  EXPECT_EQ(jb->enters, 1);
  EXPECT_EQ(ja->stays, jb->stays);
  EXPECT_GT(ja->stays, 0);
}

}  // namespace
}  // namespace sl::physics_test

/*
 * Pins down when and in what order the engine calls behaviour hooks as objects are loaded, copied,
 * switched on and off, and destroyed. Most tests put Recorder components on entities, step whole
 * frames and compare the shared journal with an exact list, so an extra or missing hook fails as
 * surely as a misplaced one. The journal outlives each engine, so it is cleared before every test
 * and again wherever only a later phase matters. Small behaviours defined between the tests act
 * from inside a hook, where timing counts most.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recorder.h"
#include "support/frames.h"

namespace sl::test {
namespace {

using ::testing::ElementsAre;

// Copies `original` during its first per-frame hook and records frame phases.
class Spawner : public Behaviour {
  SL_COMPONENT(Spawner, Behaviour)
  Ref<Entity> original;
  bool spawned = false;
  void Update() override {
    Journal().push_back("spawner.Update");
    // Without the spawned flag each frame would add another copy. An empty reference leaves the
    // flag unset, so the copy can still be made on a later frame.
    if (spawned || !original) return;
    spawned = true;
    // The copy's Awake and OnEnable run inside this call, which is why they are expected between
    // "spawner.Update" and "spawner.copied".
    Engine::Get().Instantiate(*original);
    Journal().push_back("spawner.copied");
  }
  void LateUpdate() override { Journal().push_back("spawner.LateUpdate"); }
};
SL_DEFINE_COMPONENT(Spawner, Behaviour) {}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Engine engine;
};

// Builds an entity outside any engine, so no hook runs until it is adopted, added to a scene or
// copied. That leaves time to set the label before Awake writes it to the journal.
std::unique_ptr<Entity> Dormant(const std::string& label) {
  auto e = std::make_unique<Entity>(label);
  e->AddComponent<Recorder>()->label = label;
  return e;
}

TEST_F(LifecycleTest, LoadedObjectIsCreatedEnabledThenStartsBeforeItsFirstUpdate) {
  engine.RegisterScene("S", [](Scene& s) { s.AddRoot(Dormant("a")); });
  engine.LoadScene("S");
  StepFrames(engine, 2);
  // Seven entries over two frames: the first frame brings the copy of all five start-up and frame
  // hooks, the second only Update and LateUpdate.
  EXPECT_THAT(JournalOf("a."), ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                           "a.LateUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, CopyMadeDuringUpdateStartsBeforeLateHooksAndUpdatesNextFrame) {
  auto tmpl = Dormant("c");  // a template: never in play itself
  Entity& spawner = engine.CreateEntity("spawner");
  // The reference does not own the template, so tmpl has to stay alive until the copy is made. The
  // copy logs as "c" because label is a described field and is carried over.
  spawner.AddComponent<Spawner>()->original = Ref<Entity>(tmpl.get());
  StepFrames(engine, 1);
  // The copy gets its Start in the frame that made it, but neither Update nor LateUpdate; both
  // begin with the next frame.
  EXPECT_THAT(Journal(), ElementsAre("spawner.Update", "c.Awake", "c.OnEnable", "spawner.copied",
                                     "c.Start", "spawner.LateUpdate"));
  Journal().clear();
  StepFrames(engine, 1);
  EXPECT_THAT(JournalOf("c."), ElementsAre("c.Update", "c.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
  auto root = Dormant("p");
  root->SetActive(false);
  Entity& p = engine.Adopt(std::move(root));
  StepFrames(engine, 3);
  EXPECT_TRUE(JournalOf("p.").empty());

  p.SetActive(true);
  // SetActive itself runs Awake and OnEnable before it returns. Start waits for the next frame.
  EXPECT_THAT(JournalOf("p."), ElementsAre("p.Awake", "p.OnEnable"));
  StepFrames(engine, 1);
  EXPECT_THAT(JournalOf("p."),
              ElementsAre("p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"));
  p.SetActive(false);
  p.SetActive(true);
  // The five entries so far plus one OnDisable and one OnEnable make seven.
  EXPECT_EQ(JournalOf("p.").size(), 7u);  // Awake and Start never repeat
  EXPECT_EQ(Journal().back(), "p.OnEnable");
}

TEST_F(LifecycleTest, DisabledBehaviourIsCreatedButNotEnabledOrStarted) {
  auto root = std::make_unique<Entity>("d");
  auto* r = root->AddComponent<Recorder>();
  r->label = "d";
  r->SetEnabled(false);
  engine.Adopt(std::move(root));
  StepFrames(engine, 2);
  // Being disabled holds back OnEnable, Start and the frame hooks, but not Awake, which depends
  // only on the entity being active.
  EXPECT_THAT(JournalOf("d."), ElementsAre("d.Awake"));

  r->SetEnabled(true);
  StepFrames(engine, 1);
  EXPECT_THAT(JournalOf("d."),
              ElementsAre("d.Awake", "d.OnEnable", "d.Start", "d.Update", "d.LateUpdate"));
}

TEST_F(LifecycleTest, ChildOfInactiveParentWakesWithTheParent) {
  auto parent = Dormant("parent");
  parent->SetActive(false);
  parent->AddChild(Dormant("child"));
  Entity& p = engine.Adopt(std::move(parent));
  StepFrames(engine, 1);
  EXPECT_TRUE(Journal().empty());
  p.SetActive(true);
  // Each object finishes Awake and OnEnable before its child begins; the engine does not run every
  // Awake first. Switching off below also goes from parent to child.
  EXPECT_THAT(Journal(),
              ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"));
  Journal().clear();
  p.SetActive(false);
  EXPECT_THAT(Journal(), ElementsAre("parent.OnDisable", "child.OnDisable"));
  // activeSelf is the child's own switch, which nobody touched; activeInHierarchy also needs every
  // ancestor to be on.
  EXPECT_FALSE(p.child(0)->activeInHierarchy());
  EXPECT_TRUE(p.child(0)->activeSelf());
}

TEST_F(LifecycleTest, BehaviourEnabledDuringLateHooksStartsEarlyNextFrame) {
  Entity& e = engine.CreateEntity("x");
  auto* r = e.AddComponent<Recorder>();
  r->label = "x";
  // Disabled before any frame runs, so the first frame has no Start to give it.
  r->SetEnabled(false);
  StepFrames(engine, 1);

  // Enabling it from outside the frame is "after the late hooks" of the last frame.
  r->SetEnabled(true);
  // Drops the OnEnable that SetEnabled has just logged, leaving only what the frame itself calls.
  Journal().clear();
  StepFrames(engine, 1);
  EXPECT_THAT(JournalOf("x."), ElementsAre("x.Start", "x.Update", "x.LateUpdate"));
}

TEST_F(LifecycleTest, PerFrameListsHoldOnlyBehavioursWithThatHook) {
  Entity& e = engine.CreateEntity("q");
  auto* quiet = e.AddComponent<Quiet>();
  // The hooks mask has a bit for each per-frame hook a class overrides. Quiet overrides none, so
  // its mask is zero, yet it still counts as active and enabled after the frames below.
  EXPECT_EQ(Quiet::StaticClass().hooks, 0u);
  EXPECT_NE(Recorder::StaticClass().hooks & kHookUpdate, 0u);
  StepFrames(engine, 2);
  EXPECT_TRUE(quiet->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyRequestedDuringFrameIsRemovedAtThatFrameEnd) {
  Entity& e = engine.CreateEntity("k");
  auto* r = e.AddComponent<Recorder>();
  r->label = "k";
  Ref<Entity> ref(&e);
  StepFrames(engine, 1);
  Journal().clear();
  // Requested between hooks of a frame: gone before the next frame starts,
  // after that frame's late hooks.
  engine.Destroy(e);
  engine.Step(1.0 / 60);
  EXPECT_FALSE(ref);
  EXPECT_THAT(JournalOf("k."),
              ElementsAre("k.Update", "k.LateUpdate", "k.OnDisable", "k.OnDestroy"));
}

TEST_F(LifecycleTest, DelayedDestructionCountsGameTime) {
  Entity& e = engine.CreateEntity("late");
  Ref<Entity> ref(&e);
  engine.Destroy(e, 0.5);
  // The 30th running frame is the one that reaches 0.5 seconds, so after 29 the entity must still
  // be there.
  StepFrames(engine, 29);
  EXPECT_TRUE(ref);
  // With the time scale at zero, a hundred frames add nothing to the delay; the single frame after
  // it is restored completes it.
  engine.time().timeScale = 0;
  StepFrames(engine, 100);
  EXPECT_TRUE(ref);
  engine.time().timeScale = 1;
  StepFrames(engine, 1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndTheirReferencesReadNull) {
  Entity& parent = engine.CreateEntity("parent");
  Entity& child = engine.CreateEntity("child", &parent);
  auto* comp = child.AddComponent<Recorder>();
  // The entity is already in play, so Awake and OnEnable ran inside AddComponent under the default
  // label "r". That is why the "child." entries below hold only the two closing hooks.
  comp->label = "child";
  Ref<Recorder> comp_ref(comp);
  // Unlike Destroy, this takes effect before it returns, with no frame in between, and it reaches
  // the children too.
  engine.DestroyNow(parent);
  EXPECT_FALSE(comp_ref);
  EXPECT_EQ(engine.FindPath("parent"), nullptr);
  EXPECT_THAT(JournalOf("child."), ElementsAre("child.OnDisable", "child.OnDestroy"));
}

// Counts, in its Awake, what finds by type and by tag see of its scene.
class Census : public Behaviour {
  SL_COMPONENT(Census, Behaviour)
  std::size_t recorders_seen = 0;
  bool tagged_seen = false;
  bool child_active = false;
  // Results are stored here and checked after the load, because a search made later would find
  // everything awake and prove nothing about this moment.
  void Awake() override {
    recorders_seen = Engine::Get().FindObjectsOfType<Recorder>().size();
    tagged_seen = Engine::Get().FindWithTag("Late") != nullptr;
    if (Entity* c = entity().FindChild("own")) child_active = c->activeInHierarchy();
  }
};
SL_DEFINE_COMPONENT(Census, Behaviour) {}

// A class that asks for its first run before the others due with it.
class EarlyRecorder : public Recorder {
  SL_COMPONENT(EarlyRecorder, Recorder)
};
SL_DEFINE_COMPONENT(EarlyRecorder, Recorder) {
  // A lower order runs its first run earlier, so -1 goes ahead of classes that set none.
  b.FirstRunOrder(-1);
}
// Takes its base's order.
class EarlyRecorderChild : public EarlyRecorder {
  SL_COMPONENT(EarlyRecorderChild, EarlyRecorder)
};
SL_DEFINE_COMPONENT(EarlyRecorderChild, EarlyRecorder) {}

// Created as a, b, early, c, child and expected as early, child, a, b, c: the two classes with
// order -1 come first, and within each group the order of enabling stands.
TEST_F(LifecycleTest, FirstRunsDueTogetherFollowTheClassOrderThenTheEnableOrder) {
  for (const char* label : {"a", "b"})
    engine.CreateEntity(label).AddComponent<Recorder>()->label = label;
  engine.CreateEntity("early").AddComponent<EarlyRecorder>()->label = "early";
  engine.CreateEntity("c").AddComponent<Recorder>()->label = "c";
  engine.CreateEntity("child").AddComponent<EarlyRecorderChild>()->label = "child";
  Journal().clear();
  StepFrames(engine, 1);
  std::vector<std::string> starts;
  for (const auto& line : Journal())
    if (line.ends_with(".Start")) starts.push_back(line);
  EXPECT_THAT(starts, ElementsAre("early.Start", "child.Start", "a.Start", "b.Start", "c.Start"));
}

// A scene's finds see the whole scene from its first Awake on, whatever the
// order of its objects: the census's own children, objects listed after it and
// their children; never the inactive ones. The lifecycle order is unchanged.
TEST_F(LifecycleTest, FindsDuringALoadSeeTheWholeSceneBeforeItWakes) {
  for (bool census_first : {true, false}) {
    SCOPED_TRACE(census_first ? "census first" : "census last");
    Journal().clear();
    // Each pass uses its own engine, so objects from the first arrangement cannot be counted in
    // the second.
    Engine local;
    // Filled in by the scene builder and read after the load. The scene takes over the entity
    // without moving it, so the pointer stays good.
    Census* census = nullptr;
    local.RegisterScene("S", [&](Scene& s) {
      auto make_census = [&] {
        auto root = std::make_unique<Entity>("census");
        census = root->AddComponent<Census>();
        root->AddChild(Dormant("own"));
        return root;
      };
      if (census_first) s.AddRoot(make_census());
      auto later = Dormant("later");
      later->SetTag("Late");
      later->AddChild(Dormant("later-child"));
      auto hidden_child = Dormant("hidden-child");
      hidden_child->SetActive(false);
      later->AddChild(std::move(hidden_child));
      s.AddRoot(std::move(later));
      auto off = Dormant("off");
      off->SetActive(false);
      off->AddChild(Dormant("under-off"));
      s.AddRoot(std::move(off));
      if (!census_first) s.AddRoot(make_census());
    });
    local.LoadScene("S");
    StepFrames(local, 1);
    ASSERT_NE(census, nullptr);
    // Six recorders are in the scene. hidden-child is off itself, off is off, and under-off has an
    // inactive parent, which leaves three.
    EXPECT_EQ(census->recorders_seen, 3u);  // own, later, later-child
    EXPECT_TRUE(census->tagged_seen);
    EXPECT_TRUE(census->child_active);
    EXPECT_TRUE(JournalOf("hidden-child.").empty());
    EXPECT_TRUE(JournalOf("under-off.").empty());
    EXPECT_THAT(JournalOf("later."), ElementsAre("later.Awake", "later.OnEnable", "later.Start",
                                                 "later.Update", "later.LateUpdate"));
  }
}

// Switches its target off in its Awake, as a level set-up hides what it does
// not use.
class SwitchOff : public Behaviour {
  SL_COMPONENT(SwitchOff, Behaviour)
  Ref<Entity> target;
  void Awake() override {
    if (target) target->SetActive(false);
  }
};
SL_DEFINE_COMPONENT(SwitchOff, Behaviour) {}

// An object switched off by an earlier object's Awake during the load is
// neither woken nor found; switched on again, it wakes once.
TEST_F(LifecycleTest, ObjectSwitchedOffByAnEarlierAwakeDuringALoadStaysAsleep) {
  Entity* second = nullptr;
  engine.RegisterScene("S", [&](Scene& s) {
    auto first = std::make_unique<Entity>("first");
    auto* off = first->AddComponent<SwitchOff>();
    auto target = Dormant("second");
    target->AddChild(Dormant("second-child"));
    // The raw pointer stays valid after the move below, since only ownership passes to the scene.
    second = target.get();
    off->target = Ref<Entity>(second);
    // The switching object must be added before its target: were the target first, it would
    // already be awake when it is switched off.
    s.AddRoot(std::move(first));
    s.AddRoot(std::move(target));
  });
  engine.LoadScene("S");
  StepFrames(engine, 2);
  // The prefix has no dot on purpose, so it matches the entries of both "second" and
  // "second-child".
  EXPECT_TRUE(JournalOf("second").empty());
  EXPECT_FALSE(second->activeInHierarchy());
  EXPECT_FALSE(second->child(0)->activeInHierarchy());
  EXPECT_TRUE(engine.FindObjectsOfType<Recorder>().empty());

  second->SetActive(true);
  EXPECT_THAT(JournalOf("second"), ElementsAre("second.Awake", "second.OnEnable",
                                               "second-child.Awake", "second-child.OnEnable"));
}

}  // namespace
}  // namespace sl::test

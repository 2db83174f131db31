/*
 * Runs the small delayed-action components in a bare engine stepped at 60 frames per second and
 * checks what each has done just before and just after its time. A scene or entity is built in
 * code, time is stepped, and the result is read from active flags, the active scene's name, the
 * store or a weak reference. Each test gets a fresh fixture, so stored answers carry over between
 * scene loads within one test but not between tests.
 */
#include <gtest/gtest.h>

#include "mission/auto_disabler.h"
#include "mission/consent_script.h"
#include "mission/destroy.h"
#include "mission/object_disabler.h"
#include "mission/self_destruct.h"
#include "mission/start_next_scene.h"
#include "platform/core/engine.h"
#include "platform/fps/object_pool.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "support/frames.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60;

class TimedHelpersTest : public ::testing::Test {
 protected:
  void Seconds(double s) { sl::test::StepSeconds(engine, s, kDt); }
  // Members are destroyed in reverse order: the engine goes first, then the scope, and the store
  // they rely on goes last. Keep this order.
  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
};

void ConsentScene(sl::Scene& s) {
  sl::Entity& root = s.CreateRoot("Consent");
  auto dialog = std::make_unique<sl::Entity>("Dialog");
  // Built switched off, so finding it active later proves that the script opened it.
  dialog->SetActive(false);
  root.AddChild(std::move(dialog));
  root.AddComponent<ConsentScript>()->nextSceneIndex = 1;
}

TEST_F(TimedHelpersTest, ConsentDialogShowsUntilAcceptedOnce) {
  engine.RegisterScene("Consent", ConsentScene);
  engine.RegisterScene("Splash", [](sl::Scene& s) { s.CreateRoot("Splash"); });
  engine.SetBuildList({"Consent", "Splash"});

  engine.LoadScene(0);
  engine.Step(kDt);
  auto* consent = engine.FindPath("Consent")->GetComponent<ConsentScript>();
  EXPECT_TRUE(engine.FindPath("Consent/Dialog")->activeSelf());
  consent->No();  // declined: next scene, nothing stored
  engine.Step(kDt);
  EXPECT_EQ(engine.activeScene().name(), "Splash");
  EXPECT_EQ(store.ReadInt("IsFirstTime"), 0);

  engine.LoadScene(0);
  engine.Step(kDt);
  EXPECT_TRUE(engine.FindPath("Consent/Dialog")->activeSelf());  // shown again
  // Loading the scene built a new root, so the script is looked up again instead of using the
  // earlier pointer.
  engine.FindPath("Consent")->GetComponent<ConsentScript>()->Yes();
  // Read before the next step: the answer is stored by the call itself, not by the scene change.
  EXPECT_EQ(store.ReadInt("IsFirstTime"), 1);
  engine.Step(kDt);
  EXPECT_EQ(engine.activeScene().name(), "Splash");

  engine.LoadScene(0);
  engine.Step(kDt);  // consent scene opens and goes on at once
  // The path still resolves because the scene changes only in the following step.
  EXPECT_FALSE(engine.FindPath("Consent/Dialog")->activeSelf());
  engine.Step(kDt);
  EXPECT_EQ(engine.activeScene().name(), "Splash");
}

TEST_F(TimedHelpersTest, SplashLoadsTheMainMenuAfterSixSeconds) {
  engine.RegisterScene("Splash",
                       [](sl::Scene& s) { s.CreateRoot("Splash").AddComponent<StartNextScene>(); });
  engine.RegisterScene("MainMenu", [](sl::Scene& s) { s.CreateRoot("Menu"); });
  engine.LoadScene("Splash");
  // The two waits bracket the 6 s delay: about 5.95 s, then about 6.05 s.
  Seconds(5.95);
  EXPECT_EQ(engine.activeScene().name(), "Splash");
  Seconds(0.1);
  EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

TEST_F(TimedHelpersTest, AutoDisablerRearmsOnEveryEnabling) {
  sl::Entity& fx = engine.CreateEntity("fx");
  fx.AddComponent<AutoDisabler>();
  Seconds(1.5);
  fx.SetActive(false);  // by something else, before its time
  Seconds(3);
  fx.SetActive(true);
  // A countdown resumed from the first 1.5 s would have 0.5 s left and end long before this check.
  // Still active at 1.9 s and off at 2.05 s means a full new 2 s.
  Seconds(1.9);
  EXPECT_TRUE(fx.activeSelf());
  Seconds(0.15);
  EXPECT_FALSE(fx.activeSelf());
}

TEST_F(TimedHelpersTest, SelfDestructWithNoLifeEndsInItsFirstFrame) {
  sl::Entity& hidden = engine.CreateEntity("hidden");
  sl::Entity& e = engine.CreateEntity("e");
  auto* sd = e.AddComponent<SelfDestruct>();
  sd->obj = &hidden;
  // The step destroys the entity, so only this reference may be asked about it afterwards.
  sl::Ref<sl::Entity> ref(&e);
  engine.Step(kDt);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(hidden.activeSelf());
}

TEST_F(TimedHelpersTest, DestroyRemovesItsObjectTenSecondsAfterStart) {
  sl::Entity& e = engine.CreateEntity("e");
  e.AddComponent<destroy>();
  sl::Ref<sl::Entity> ref(&e);
  Seconds(9.9);
  EXPECT_TRUE(ref);
  Seconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(TimedHelpersTest, ObjectDisablerHidesOrRemovesAndReturnsPooledObjectsToThePool) {
  engine.CreateEntity("Pool").AddComponent<sl::ObjectPool>();
  auto tmpl = std::make_unique<sl::Entity>("Spark");
  tmpl->AddComponent<ObjectDisabler>();  // isDiable false: remove
  sl::Entity& pooled = sl::FrameworkUtility::Instantiate(*tmpl, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  sl::Ref<sl::Entity> pooled_ref(&pooled);
  Seconds(2.05);
  ASSERT_TRUE(pooled_ref);  // back in the pool, not destroyed
  EXPECT_FALSE(pooled.activeSelf());
  EXPECT_EQ(sl::ObjectPool::Active()->freeCount(*tmpl), 1u);
  // Taken again, it re-arms.
  sl::Entity& again = sl::FrameworkUtility::Instantiate(*tmpl, {1, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(&again, &pooled);
  EXPECT_TRUE(again.activeSelf());

  sl::Entity& plain = engine.CreateEntity("plain");
  auto* hide = plain.AddComponent<ObjectDisabler>();
  hide->isDiable = true;
  // Adding the component to an active entity armed a call while isDiable was still false. Dropping
  // it leaves the one armed by switching off and on as the only call.
  hide->CancelAllCalls();
  plain.SetActive(false);
  plain.SetActive(true);  // armed with isDiable already set
  Seconds(2.05);
  EXPECT_FALSE(plain.activeSelf());
}

}  // namespace
}  // namespace game

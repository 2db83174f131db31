// Tracers and blood effects remove themselves on time; ShootScript fires one
// tracer per press of the primary pointer, along its own right axis.

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "combat/cfx_blood_particle_destroyer.h"
#include "combat/shoot_script.h"
#include "combat/tracer_script.h"
#include "platform/core/engine.h"
#include "platform/core/template_asset.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigid_body.h"
#include "support/frames.h"

namespace game {
namespace {

// Counts frames to check when objects remove themselves, then fires tracers through simulated
// pointer input. The removal tests hold a weak reference and step the engine until it empties, so
// their numbers depend on the fixed frame of 1/60 s and on the wait starting in the object's first
// frame. The shooting tests share a gun with a spawn point as its child, and find the fired
// tracers by their rigid bodies. The aim cases extend that fixture with rotations for the parent,
// the gun and the spawn point.
constexpr double kDt = 1.0 / 60;

::testing::AssertionResult Near(glm::vec3 got, glm::vec3 want, float eps = 1e-4f) {
  // Compares component by component, so `eps` bounds the error on each axis and not the distance.
  // A failure carries both vectors for the test's output.
  if (glm::all(glm::epsilonEqual(got, want, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", "
         << want.y << ", " << want.z << ")";
}

// Frames run until the object is gone (the frame it was removed in), or -1
// when it outlives `limit` frames.
int FramesUntilGone(sl::Engine& engine, sl::Entity& e, int limit) {
  // The reference turns false once the entity is removed, so it can be tested after that, when `e`
  // itself must no longer be used.
  sl::Ref<sl::Entity> ref(&e);
  for (int i = 1; i <= limit; ++i) {
    engine.Step(kDt);
    if (!ref) return i;
  }
  return -1;
}

// The parameter is the despawn time in seconds.
class TracerDespawnTest : public ::testing::TestWithParam<double> {};

TEST_P(TracerDespawnTest, TracerIsRemovedOnceItsTimeIsOver) {
  sl::Engine engine;
  const double despawn = GetParam();
  sl::Entity& tracer = engine.CreateEntity("Tracer");
  tracer.AddComponent<TracerScript>()->despawnTime = static_cast<float>(despawn);
  // Times a float holds exactly. It first runs in frame 1; a wait resumes in the first later frame
  // at or past its end, and the removal takes effect at that frame's end.
  const int waitFrames = std::max(1, static_cast<int>(std::ceil(despawn * 60 - 1e-6)));
  // The added 1 is the frame the tracer first runs in. 0.25 s gives 15 frames of waiting and
  // removal in frame 16; 0 s still waits one frame and goes in frame 2. The small amount taken off
  // before rounding up keeps a tiny excess in the product from adding a frame.
  EXPECT_EQ(FramesUntilGone(engine, tracer, 200), 1 + waitFrames);
}

// All four are sums of powers of two, so the cast to float loses nothing. The longest, 1.25 s,
// ends in frame 76, well inside the limit of 200.
INSTANTIATE_TEST_SUITE_P(Times, TracerDespawnTest, ::testing::Values(0.0, 0.25, 0.5, 1.25));

TEST(TracerScriptTest, ZeroDespawnTimeRemovesTheTracerOnTheNextFrame) {
  sl::Engine engine;
  sl::Entity& tracer = engine.CreateEntity("Tracer");
  tracer.AddComponent<TracerScript>()->despawnTime = 0;
  sl::Ref<sl::Entity> ref(&tracer);
  engine.Step(kDt);
  EXPECT_TRUE(ref) << "not in the frame it first runs";
  engine.Step(kDt);
  EXPECT_FALSE(ref);
}

TEST(TracerScriptTest, TimeStandsStillAtTimeScaleZero) {
  sl::Engine engine;
  sl::Entity& tracer = engine.CreateEntity("Tracer");
  tracer.AddComponent<TracerScript>()->despawnTime = 0.1f;
  sl::Ref<sl::Entity> ref(&tracer);
  // The wait starts in this frame, while time still runs.
  engine.Step(kDt);
  engine.time().timeScale = 0;
  // Sixty frames would be a second at normal speed, ten times the wait, but add no game time at
  // scale 0.
  sl::test::StepFrames(engine, 60, kDt);
  EXPECT_TRUE(ref);
  engine.time().timeScale = 1;
  // 0.1 s is six frames; the seventh allows for rounding, as 0.1f lies slightly above 0.1.
  sl::test::StepFrames(engine, 7, kDt);
  EXPECT_FALSE(ref);
}

TEST(BloodDestroyerTest, BloodEffectIsRemovedHalfASecondAfterItFirstRuns) {
  sl::Engine engine;
  // Puts the engine past its first frame, so the effect is created while the game is already
  // running.
  engine.Step(kDt);
  sl::Entity& blood = engine.CreateEntity("Blood");
  blood.AddComponent<cfxBloodParticleDestroyer>();
  // Created between frames, it first runs in the next one; 0.5 s is 30 frames.
  EXPECT_EQ(FramesUntilGone(engine, blood, 100), 31);
}

TEST(BloodDestroyerTest, RemovalWaitsForGameTime) {
  sl::Engine engine;
  sl::Entity& blood = engine.CreateEntity("Blood");
  blood.AddComponent<cfxBloodParticleDestroyer>();
  sl::Ref<sl::Entity> ref(&blood);
  engine.Step(kDt);
  engine.time().timeScale = 0.5;  // 0.5 s of game time takes 60 frames
  // 55 frames at half speed are about 0.46 s, still short of the wait. The ten that follow bring
  // it to about 0.54 s, so the exact frame isn't pinned down here.
  sl::test::StepFrames(engine, 55, kDt);
  EXPECT_TRUE(ref);
  sl::test::StepFrames(engine, 10, kDt);
  EXPECT_FALSE(ref);
}

class ShootScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto root = std::make_unique<sl::Entity>("Tracer");
    // A tracer flies straight: no gravity.
    root->AddComponent<sl::RigidBody>()->SetUseGravity(false);
    // The template owns the tracer entity and must outlive the shots, so the fixture keeps it
    // while the shooter gets a plain pointer.
    tracer = std::make_unique<sl::Template>("Tracer", std::move(root));
    sl::Entity& gun = engine.CreateEntity("Gun");
    shooter = gun.AddComponent<ShootScript>();
    // As a child of the gun the spawn point moves and turns with it.
    sl::Entity& tip = gun.AddChild(std::make_unique<sl::Entity>("Tip"));
    tip.transform().SetLocalPosition({0, 0.1f, 0.8f});
    shooter->tracer = tracer.get();
    shooter->tracerSpawnPoint = &tip;
    shooter->tracerSpeed = 40;
    // Gives the shooter its first frame before a pointer event arrives.
    engine.Step(kDt);
  }
  // Counts every rigid body in the engine as a tracer, which holds because the gun has none and
  // the template's own body isn't found. Adding a body to the scene would upset the counts.
  std::vector<sl::RigidBody*> Tracers() const { return engine.FindObjectsOfType<sl::RigidBody>(); }
  sl::InputSystem& input() { return sl::InputSystem::Of(engine); }

  sl::Engine engine;
  std::unique_ptr<sl::Template> tracer;
  ShootScript* shooter = nullptr;
};

TEST_F(ShootScriptTest, EachPressFiresOneTracerAtTheSpawnPoint) {
  shooter->entity().transform().SetPosition({2, 1, 3});
  // A turned gun makes the rotation checks mean something, since an unturned tracer would face
  // along world z.
  shooter->entity().transform().SetEulerAngles({0, 30, 0});
  const sl::Transform& tip = shooter->tracerSpawnPoint->transform();
  engine.Step(kDt);
  EXPECT_TRUE(Tracers().empty()) << "nothing without a press";

  input().PointerDown({300, 400});
  engine.Step(kDt);
  ASSERT_EQ(Tracers().size(), 1u);
  sl::Transform& fired = Tracers()[0]->transform();
  EXPECT_TRUE(Near(fired.position(), tip.position()));
  EXPECT_TRUE(Near(fired.forward(), tip.forward()));
  EXPECT_TRUE(Near(tracer->root().transform().forward(), tip.forward()))
      << "the template takes the spawn point's rotation too";
  // The exact comparison holds because the position is never written, while the rotation is.
  EXPECT_EQ(tracer->root().transform().position(), glm::vec3(0)) << "but keeps its place";

  sl::test::StepFrames(engine, 5, kDt);
  EXPECT_EQ(Tracers().size(), 1u) << "holding fires no more";
  input().PointerUp({300, 400});
  // A frame with the pointer up separates the two presses; the second then counts as new and
  // brings the total to two.
  engine.Step(kDt);
  input().PointerDown({310, 400});
  engine.Step(kDt);
  EXPECT_EQ(Tracers().size(), 2u);
}

TEST_F(ShootScriptTest, TracerFliesAtTracerSpeedAlongItsRightAxis) {
  // Pointing the gun's right axis along world z.
  shooter->entity().transform().SetEulerAngles({0, -90, 0});
  input().PointerDown({0, 0});
  engine.Step(kDt);
  ASSERT_EQ(Tracers().size(), 1u);
  sl::RigidBody* body = Tracers()[0];
  // A yaw of -90 degrees turns the right axis from +x to +z, so the speed of 40 lies wholly on z.
  EXPECT_TRUE(Near(body->velocity(), {0, 0, 40}));
  // Measured from after the firing frame, so the distance covers just the 60 frames that follow.
  const glm::vec3 start = body->transform().position();
  // One second is 50 physics steps of 0.02 s.
  sl::test::StepFrames(engine, 60, kDt);
  // 40 units a second for one second makes 40. The wider tolerance takes up the rounding of the
  // many small steps.
  EXPECT_TRUE(Near(body->transform().position() - start, {0, 0, 40}, 1e-2f));
}

struct Aim {
  glm::vec3 parentEuler;  // the gun's parent
  glm::vec3 gunEuler;     // local to the parent
  glm::vec3 tipEuler;     // local to the gun
  glm::vec3 velocity;     // world, at speed 40
};

void PrintTo(const Aim& a, std::ostream* os) {
  *os << "gun yaw " << a.gunEuler.y << " roll " << a.gunEuler.z << " under yaw " << a.parentEuler.y;
}

// ShootScriptTest isn't parameterized, so the parameter comes in through GoogleTest's separate
// interface.
class ShootAimTest : public ShootScriptTest, public ::testing::WithParamInterface<Aim> {};

TEST_P(ShootAimTest, VelocityFollowsTheGunNotTheSpawnPoint) {
  const Aim& aim = GetParam();
  sl::Entity& rig = engine.CreateEntity("Rig");
  rig.transform().SetEulerAngles(aim.parentEuler);
  // With false the gun keeps its local placement and takes on the rig's rotation. Keeping the
  // world placement would cancel the parent's yaw.
  shooter->entity().SetParent(&rig, false);
  shooter->entity().transform().SetLocalEulerAngles(aim.gunEuler);
  // Turns the spawn point alone, which must leave the velocity as it is.
  shooter->tracerSpawnPoint->transform().SetLocalEulerAngles(aim.tipEuler);
  input().PointerDown({0, 0});
  engine.Step(kDt);
  ASSERT_EQ(Tracers().size(), 1u);
  EXPECT_TRUE(Near(Tracers()[0]->velocity(), aim.velocity));
}

// The second and third cases differ just in the spawn point's rotation and expect the same
// velocity. The fourth turns the parent in place of the gun. A roll of 90 degrees lifts the right
// axis to +y, and the last case adds a parent yaw, which leaves +y alone because it turns about
// that axis.
INSTANTIATE_TEST_SUITE_P(Aims, ShootAimTest,
                         ::testing::Values(Aim{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {40, 0, 0}},
                                           Aim{{0, 0, 0}, {0, -90, 0}, {0, 0, 0}, {0, 0, 40}},
                                           Aim{{0, 0, 0}, {0, -90, 0}, {35, 70, 10}, {0, 0, 40}},
                                           Aim{{0, -90, 0}, {0, 0, 0}, {0, 180, 0}, {0, 0, 40}},
                                           Aim{{0, 0, 0}, {0, 0, 90}, {0, 0, 0}, {0, 40, 0}},
                                           Aim{{0, 90, 0}, {0, 0, 90}, {0, 45, 0}, {0, 40, 0}}));

}  // namespace
}  // namespace game

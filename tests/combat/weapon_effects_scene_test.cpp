// The weapon effects as a scene file wires them: every field set by its name,
// the machine gun's reload animation raising its relay's events, a tracer
// fired from the scene's template and removed on time, the billboard on the
// main camera and the blood effect gone after half a second.

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "combat/face_camera_late.h"
#include "combat/machine_gun_reloading_effect.h"
#include "combat/shoot_script.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "support/frames.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

constexpr double kDt = 1.0 / 60;
const fs::path kContent = fs::path(STRIKELINE_TEST_DIR) / "fixtures" / "content";

class WeaponEffectsSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sl::Content::Load(engine, kContent);
    engine.LoadScene("WeaponEffects");
    engine.Step(kDt);
  }
  sl::Entity& Find(const char* path) {
    sl::Entity* e = engine.FindPath(path);
    EXPECT_NE(e, nullptr) << path;
    return *e;
  }
  void Frames(int n) { sl::test::StepFrames(engine, n, kDt); }

  sl::Engine engine;
};

TEST_F(WeaponEffectsSceneTest, ReloadAnimationPlaysTheMachineGunClipsOnTheWeaponSource) {
  sl::Entity& gun = Find("Player/MachineGun");
  auto* relay = gun.GetComponent<MachineGunReloadingEffect>();
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(relay->source.get(), Find("Player/WeaponSound").GetComponent<sl::AudioSource>());
  gun.GetComponent<sl::Animator>()->SetTrigger("Reload");
  Frames(100);
  std::vector<std::string> heard;
  for (const auto& e : sl::AudioSystem::Of(engine).recording()->Calls(sl::AudioCall::kOneShot))
    heard.push_back(e.sourcePath + " " + e.clipName);
  EXPECT_THAT(heard, ElementsAre("Player/WeaponSound mg_up", "Player/WeaponSound mg_out",
                                 "Player/WeaponSound mg_in", "Player/WeaponSound mg_down",
                                 "Player/WeaponSound mg_ready"));
}

TEST_F(WeaponEffectsSceneTest, PressFiresATracerThatFliesAndIsRemovedAfterItsTime) {
  sl::InputSystem::Of(engine).PointerDown({200, 200});
  Frames(1);
  auto tracers = engine.FindObjectsOfType<sl::RigidBody>();
  ASSERT_EQ(tracers.size(), 1u);
  sl::Ref<sl::Entity> tracer(&tracers[0]->entity());
  // The gun yawed -90 degrees: its right axis is world z.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(tracers[0]->velocity(), glm::vec3(0, 0, 60), 1e-4f)));
  EXPECT_TRUE(
      glm::all(glm::epsilonEqual(tracer->transform().position(), glm::vec3(-1, 0, 0), 1e-4f)))
      << "at the muzzle";
  Frames(29);
  EXPECT_TRUE(tracer);
  EXPECT_GT(tracer->transform().position().z, 25.0f);
  Frames(2);
  EXPECT_FALSE(tracer);
}

TEST_F(WeaponEffectsSceneTest, BillboardTakesTheMainCameraAndBloodGoesAfterHalfASecond) {
  auto* billboard = Find("MuzzleFlash").GetComponent<FaceCamera_Late>();
  ASSERT_NE(billboard, nullptr);
  EXPECT_EQ(billboard->referenceCamera.get(), sl::Camera::Main());
  EXPECT_EQ(billboard->axis, FaceCamera_Late::down);
  // Facing away from a camera that looks along +x, upside down.
  const sl::Transform& t = billboard->transform();
  EXPECT_TRUE(glm::all(glm::epsilonEqual(t.forward(), glm::vec3(1, 0, 0), 1e-4f)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(t.up(), glm::vec3(0, -1, 0), 1e-4f)));

  sl::Ref<sl::Entity> blood(engine.FindPath("BloodSplat"));
  Frames(29);
  EXPECT_TRUE(blood);
  Frames(1);
  EXPECT_FALSE(blood);
}

}  // namespace
}  // namespace game

/*
 * Checks two level scripts by wiring them to small hand-made scenes, stepping the engine so they
 * start, and then calling their public hooks directly. The intro script hides its objects at the
 * start, and its hooks set an animator trigger, switch on a path object and play one-shot sounds
 * that the recording audio backend captures. The episode script is reached through its static
 * instance, which has to be registered before the crosshair calls can be made.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "mission/episode_one_manager_script.h"
#include "mission/level_one_manager.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60;

TEST(LevelScriptsTest, IntroHidesItsObjectsAndItsHooksDriveAnimationSoundAndCamera) {
  sl::Engine engine;
  // Talk loops and leaves for Idle only on the Idle1 trigger, so reaching Idle proves that the
  // trigger was set.
  auto controller = sl::AnimatorController::FromJson("Jack", nlohmann::json::parse(R"({
    "parameters": [{"name": "Idle1", "type": "trigger"}],
    "states": [
      {"name": "Talk", "clip": "jack_talk", "length": 3, "loop": true,
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "Idle1"}]}]},
      {"name": "Idle", "clip": "jack_idle", "length": 2, "loop": true}
    ]})"));
  sl::Entity& jack = engine.CreateEntity("Jack");
  jack.AddComponent<sl::Animator>()->controller = controller.get();
  sl::Entity& path = engine.CreateEntity("PathAnimator");
  // Starts off so that SwitchToFirstPerson has a visible effect, the reverse of the objects the
  // intro hides.
  path.SetActive(false);
  sl::Entity& ui = engine.CreateEntity("UI");
  sl::Entity& player = engine.CreateEntity("Player");
  sl::Entity& targets = engine.CreateEntity("Targets");
  sl::Entity& grenade = engine.CreateEntity("Grenade");
  auto* source = engine.CreateEntity("Voice").AddComponent<sl::AudioSource>();
  sl::AudioClip breath("breathing", 2), jump("jump", 0.5);

  auto* intro = engine.CreateEntity("Intro").AddComponent<LevelOneManager>();
  intro->jack = &jack;
  intro->PathAnimator = &path;
  intro->UI = &ui;
  intro->player = &player;
  intro->targets = &targets;
  intro->grenade = &grenade;
  intro->source = source;
  intro->breathigSound = &breath;
  intro->jumpSoundEffect = &jump;
  engine.Step(kDt);
  for (sl::Entity* hidden : {&ui, &player, &targets, &grenade}) EXPECT_FALSE(hidden->activeSelf());

  intro->TriggerIdleAnimation();
  // The hook only sets the trigger; the animator needs a step to take the transition.
  engine.Step(kDt);
  EXPECT_EQ(jack.GetComponent<sl::Animator>()->currentStateName(), "Idle");
  intro->SwitchToFirstPerson();
  EXPECT_TRUE(path.activeSelf());
  intro->PlayBreathingSoundEffect();
  intro->JumpOnFloorSoundEffect();
  auto& recorded = *sl::AudioSystem::Of(engine).recording();
  auto breaths = recorded.Calls(sl::AudioCall::kOneShot, "breathing");
  ASSERT_EQ(breaths.size(), 1u);
  EXPECT_DOUBLE_EQ(breaths[0].volume, 1.0);
  EXPECT_EQ(recorded.Count(sl::AudioCall::kOneShot, "jump"), 1u);
}

TEST(LevelScriptsTest, CrosshairSwitchTurnsTheRendererOnlyAndRegistersTheInstance) {
  sl::Engine engine;
  sl::Entity& cross = engine.CreateEntity("CrossHair");
  auto* renderer = cross.AddComponent<sl::Renderer>();
  auto* e1 = engine.CreateEntity("Episode").AddComponent<EpisodeOneManagerScript>();
  e1->crossHair = &cross;
  engine.Step(kDt);
  // An assertion that stops the test, since the calls below go through this pointer.
  ASSERT_EQ(EpisodeOneManagerScript::instance.get(), e1);
  EpisodeOneManagerScript::instance->DisbleCrossHair();
  EXPECT_FALSE(renderer->enabled());
  // The entity itself must stay active: only its renderer is switched off.
  EXPECT_TRUE(cross.activeSelf());
  // The crosshair has no animator here, and the call must neither fail nor bring the renderer
  // back.
  EpisodeOneManagerScript::instance->CrossHairAnimController(2);
  EXPECT_FALSE(renderer->enabled());
  EpisodeOneManagerScript::instance->EnableCrossHair();
  EXPECT_TRUE(renderer->enabled());
}

}  // namespace
}  // namespace game

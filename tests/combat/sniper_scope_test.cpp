// The sniper scope's field of view under zoom, and the per-weapon idle
// picture of the mesh crosshair.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/cross_hair_handler.h"
#include "combat/sniper_script.h"
#include "platform/core/engine.h"
#include "platform/fps/weapon_set.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

// Follows one field of view from the slider through the scope to the camera. Build() activates the
// player before the overlay, because the scope looks up player and camera when it is created and
// takes the camera's view as its widest. A slider move is stored by the scope at once, but reaches
// the view in a frame that runs under zoom, which is why Zoom() and Slide() both end with a step.
// The crosshair test stands apart, with its own engine.
constexpr double kDt = 1.0 / 60;

class SniperScopeTest : public ::testing::Test {
 protected:
  // The player (a zoomable weapon in hand), its camera at `cameraFov`, and the
  // scope overlay's slider over 0 to 100, bound to the scope.
  void Build(float cameraFov = 60) {
    sl::Entity& player = engine.CreateEntity("Player");
    player.SetActive(false);
    events = player.AddComponent<sl::PlayerEvents>();
    engine.CreateEntity("8AssaultSniper", &player).AddComponent<sl::Weapon>();
    player.AddComponent<sl::WeaponSet>()->startIndex = 1;
    sl::Entity& view = engine.CreateEntity("View", &player);
    lens = view.AddComponent<sl::Camera>();
    camera = view.AddComponent<sl::FirstPersonCamera>();
    player.SetActive(true);
    // Set before the overlay comes to life, since the scope reads this view as its upper limit.
    camera->SetFieldOfView(cameraFov);

    sl::Entity& overlay = engine.CreateEntity("Scope");
    overlay.SetActive(false);
    slider = overlay.AddComponent<sl::Slider>();
    // The range is wider than the scope's own 9 to 60, so the limits seen in the tests come from
    // the scope and not from the slider.
    slider->SetMaxValue(100);
    scope = overlay.AddComponent<SniperScript>();
    scope->zoomAdjuster = slider;
    // Bound by operation name through the class info, so the test also covers the registered name.
    slider->onValueChanged.Add(overlay, SniperScript::StaticClass(), "ScopeZoomAdjuster");
    // Any value but 1 would do: it lets the creation test see that the scope puts the time scale
    // back to 1.
    engine.time().timeScale = 0.5;
    overlay.SetActive(true);
    engine.Step(kDt);
  }
  void Zoom(bool on) {
    if (on)
      ASSERT_TRUE(events->zoom.TryStart());
    else
      ASSERT_TRUE(events->zoom.TryStop());
    engine.Step(kDt);
  }
  void Slide(float value) {
    slider->SetValue(value);
    engine.Step(kDt);
  }
  // The view, the engine camera and the slider all show `fov`.
  void ExpectView(float fov) {
    EXPECT_FLOAT_EQ(camera->fieldOfView(), fov);
    EXPECT_FLOAT_EQ(lens->fieldOfView, fov);
    // The slider is compared too, because a value outside the limits has to be written back to it.
    EXPECT_FLOAT_EQ(slider->value(), fov);
  }

  sl::Engine engine;
  sl::PlayerEvents* events = nullptr;
  sl::Camera* lens = nullptr;
  sl::FirstPersonCamera* camera = nullptr;
  sl::Slider* slider = nullptr;
  SniperScript* scope = nullptr;
};

TEST_F(SniperScopeTest, CreationFindsThePlayerAndCameraAndTakesTheCamerasView) {
  // 55 differs from the default of 60, so the match with maxFOV shows that the value was read from
  // the camera.
  Build(55);
  EXPECT_EQ(scope->m_Player.get(), events);
  EXPECT_EQ(scope->m_camera.get(), camera);
  EXPECT_EQ(scope->myCamera.get(), lens);
  EXPECT_FLOAT_EQ(scope->maxFOV, 55);
  EXPECT_FLOAT_EQ(scope->tempFOV, 15);
  EXPECT_DOUBLE_EQ(engine.time().timeScale, 1);
}

TEST_F(SniperScopeTest, TheFirstZoomNarrowsTheViewTo15) {
  Build();
  Zoom(true);
  ExpectView(15);
}

TEST_F(SniperScopeTest, TheSliderIsHeldBetweenTheNarrowestAndTheWidestView) {
  Build();
  Zoom(true);
  // 5 is raised to the lower limit of 9, 70 is cut to the camera's own 60, and 33 lies between
  // them and passes unchanged.
  Slide(5);
  ExpectView(9);
  Slide(70);
  ExpectView(60);
  Slide(33);
  ExpectView(33);
}

TEST_F(SniperScopeTest, TheNextZoomReturnsToTheLastChoice) {
  Build();
  Zoom(true);
  // The choice has to outlive the end of the zoom: 30 is kept while the camera goes back to 60,
  // and is used again on the next zoom.
  Slide(30);
  Zoom(false);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60) << "the camera widens back";
  for (int i = 0; i < 10; ++i) engine.Step(kDt);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60) << "outside zoom the scope writes nothing";
  Zoom(true);
  ExpectView(30);
}

TEST_F(SniperScopeTest, ASliderMovedOutsideZoomIsTakenOnTheNextZoom) {
  Build();
  Slide(80);
  // The raw 80 is stored outside zoom. The limit is applied when the next zoom uses it, which
  // gives 60.
  EXPECT_FLOAT_EQ(scope->tempFOV, 80);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60);
  Zoom(true);
  ExpectView(60);
}

TEST(CrossHairHandlerTest, ShowsWeaponZerosPictureWhenCreatedAndAnyWeaponsOnRequest) {
  sl::Engine engine;
  std::vector<std::unique_ptr<sl::Texture>> pictures;
  for (const char* name : {"Pistol", "Rifle", "Shotgun"})
    pictures.push_back(std::make_unique<sl::Texture>(name, glm::ivec2(16)));
  sl::Material shared("Cross");
  sl::Entity& mesh = engine.CreateEntity("CrossHair");
  auto* renderer = mesh.AddComponent<sl::Renderer>();
  // The renderer starts from a shared material, so a change that leaked into it would show on
  // `shared`.
  renderer->SetSharedMaterial(&shared);
  sl::Entity& hud = engine.CreateEntity("Hud");
  hud.SetActive(false);
  auto* handler = hud.AddComponent<CrossHairHandler>();
  handler->crossHair = &mesh;
  for (auto& p : pictures) handler->idleCrossHair.push_back(p.get());
  // Activated after mesh and pictures are set, because the handler shows picture 0 at this point.
  hud.SetActive(true);
  EXPECT_EQ(renderer->material()->mainTexture(), pictures[0].get());
  handler->SetWeaponOffCrossHair(2);
  EXPECT_EQ(renderer->material()->mainTexture(), pictures[2].get());
  EXPECT_EQ(shared.mainTexture(), nullptr) << "the renderer's own copy changes";
  // With three pictures, 3 is the first index past the end. The call is ignored and picture 2
  // stays.
  handler->SetWeaponOffCrossHair(3);
  EXPECT_EQ(renderer->material()->mainTexture(), pictures[2].get()) << "outside the list";
}

}  // namespace
}  // namespace game

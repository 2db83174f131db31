// Spinning and drag-turned models: SpinLogic turns about its own downward axis
// each frame and about the world's vertical axis while dragged (only when
// enabled); rotateWithTouch only follows drags, enabled or not.

#include <vector>

#include <gtest/gtest.h>

#include "frontend/rotate_with_touch.h"
#include "frontend/rotation_checks.h"
#include "frontend/spin_logic.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"

namespace game::frontend_test {
namespace {

constexpr double kDt = 1.0 / 60;
const glm::vec3 kUp(0, 1, 0);

class SpinTest : public ::testing::Test {
 protected:
  void Frame() { engine.Step(kDt); }
  // A model under a tilted, moved parent, itself tilted, so local, parent
  // and world axes all differ.
  sl::Entity& Model() {
    sl::Entity& stand = engine.CreateEntity("Stand");
    stand.transform().SetPosition({3, 0, 0});
    stand.transform().SetLocalRotation(Euler(0, 0, 40));
    sl::Entity& model = engine.CreateEntity("Model", &stand);
    model.transform().SetLocalPosition({1, 2, 0});
    model.transform().SetLocalRotation(Euler(30, 10, 90));
    return model;
  }
  // Presses on the model (a frame, whose drag has no movement), then drags it
  // `pixels` to the right (a frame).
  void Drag(sl::Entity& model, float pixels) {
    input.PointerDown({100, 100}, &model);
    Frame();
    input.PointerMove({100 + pixels, 100});
    Frame();
  }

  sl::Engine engine;
  sl::InputSystem& input = sl::InputSystem::Of(engine);
};

TEST_F(SpinTest, DefaultsAreTheGivenOnes) {
  SpinLogic spin;
  EXPECT_FLOAT_EQ(spin.f_difX, 0.5f);
  EXPECT_EQ(spin.i_direction, 1);
  EXPECT_FLOAT_EQ(spin.rotSpeed, 30);
  EXPECT_FLOAT_EQ(rotateWithTouch().rotSpeed, 60);
}

class SpinDirectionTest : public SpinTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpinDirectionTest, TurnsAboutItsOwnDownwardAxisEachFrame) {
  sl::Entity& model = Model();
  auto* spin = model.AddComponent<SpinLogic>();
  spin->i_direction = GetParam();
  const glm::quat start = model.transform().localRotation();
  const glm::vec3 at = model.transform().position();
  Frame();
  // 0.5 × 1.1 degrees, about local -y.
  const glm::quat one = start * Turn(0.55f * GetParam(), -kUp);
  EXPECT_TRUE(SameRotation(model.transform().localRotation(), one, 1e-3f));
  for (int i = 0; i < 9; ++i) Frame();
  EXPECT_TRUE(SameRotation(model.transform().localRotation(), start * Turn(5.5f * GetParam(), -kUp),
                           1e-2f));
  EXPECT_FLOAT_EQ(spin->f_difX, 0.5f);
  EXPECT_NEAR(glm::distance(model.transform().position(), at), 0, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Directions, SpinDirectionTest, ::testing::Values(1, -1));

struct RelaxCase {
  float start;
  std::vector<float> after;  // f_difX after each frame
};

class SpinRelaxTest : public SpinTest, public ::testing::WithParamInterface<RelaxCase> {};

TEST_P(SpinRelaxTest, RateFactorStepsTowardsOneHalfAndSetsThatFramesSpin) {
  const RelaxCase& c = GetParam();
  sl::Entity& model = engine.CreateEntity("Model");
  auto* spin = model.AddComponent<SpinLogic>();
  spin->f_difX = c.start;
  float turned = 0;
  for (float want : c.after) {
    const glm::quat before = model.transform().localRotation();
    Frame();
    EXPECT_NEAR(spin->f_difX, want, 1e-5f);
    turned += want * 1.1f;
    EXPECT_TRUE(
        SameRotation(model.transform().localRotation(), before * Turn(want * 1.1f, -kUp), 1e-3f));
  }
  EXPECT_TRUE(SameRotation(model.transform().localRotation(), Turn(turned, -kUp), 1e-2f));
}

INSTANTIATE_TEST_SUITE_P(Factors, SpinRelaxTest,
                         ::testing::Values(RelaxCase{0.6f, {0.55f, 0.5f, 0.5f}},
                                           RelaxCase{0.4f, {0.45f, 0.5f, 0.5f}},
                                           // Both steps in one frame: down to 0.47, then back up.
                                           RelaxCase{0.52f, {0.52f, 0.52f}},
                                           RelaxCase{0.3f, {0.35f, 0.4f, 0.45f, 0.5f}},
                                           RelaxCase{0.5f, {0.5f, 0.5f}}));

TEST_F(SpinTest, ADragTurnsAboutTheWorldsVerticalAxisWhileTheSpinGoesOn) {
  sl::Entity& model = Model();
  model.AddComponent<SpinLogic>();
  const glm::vec3 at = model.transform().position();
  input.PointerDown({100, 100}, &model);
  Frame();
  const glm::quat pressed = model.transform().rotation();
  // 20 pixels are 2 units of "Mouse X" at the default axis scale: -60 degrees.
  input.PointerMove({120, 100});
  Frame();
  // The drag is taken in before the frame's spin: first -60 degrees about the
  // world's up, then the spin about the model's own down.
  const glm::quat dragged = Turn(-60, kUp) * pressed;
  EXPECT_TRUE(SameRotation(model.transform().rotation(), dragged * Turn(0.55f, -kUp), 1e-2f));
  EXPECT_NEAR(glm::distance(model.transform().position(), at), 0, 1e-4)
      << "it turns through its own position";
}

TEST_F(SpinTest, ADisabledSpinNeitherSpinsNorFollowsDrags) {
  sl::Entity& model = Model();
  auto* spin = model.AddComponent<SpinLogic>();
  spin->f_difX = 0.7f;
  spin->SetEnabled(false);
  const glm::quat start = model.transform().rotation();
  Drag(model, 20);
  Frame();
  EXPECT_TRUE(SameRotation(model.transform().rotation(), start, 1e-4f));
  EXPECT_FLOAT_EQ(spin->f_difX, 0.7f);
  spin->SetEnabled(true);
  input.PointerMove({130, 100});
  Frame();
  EXPECT_FALSE(SameRotation(model.transform().rotation(), start, 1.0f))
      << "enabled again, it follows the drag";
}

class TouchTurnTest : public SpinTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TouchTurnTest, ADragOfTwoUnitsTurnsMinus120DegreesAboutTheVerticalEnabledOrNot) {
  sl::Entity& model = Model();
  model.AddComponent<rotateWithTouch>()->SetEnabled(GetParam());
  const glm::quat start = model.transform().rotation();
  const glm::vec3 at = model.transform().position();
  input.PointerDown({100, 100}, &model);
  Frame();
  EXPECT_TRUE(SameRotation(model.transform().rotation(), start, 1e-4f))
      << "the press alone does not turn it";
  input.PointerMove({120, 100});
  Frame();
  EXPECT_TRUE(SameRotation(model.transform().rotation(), Turn(-120, kUp) * start, 1e-2f));
  EXPECT_NEAR(glm::distance(model.transform().position(), at), 0, 1e-4);
  // A drag back the other way, then a release: it stops following.
  input.PointerMove({110, 100});
  Frame();
  EXPECT_TRUE(SameRotation(model.transform().rotation(), Turn(-60, kUp) * start, 1e-2f));
  input.PointerUp({110, 100});
  Frame();
  input.PointerMove({200, 100});
  Frame();
  EXPECT_TRUE(SameRotation(model.transform().rotation(), Turn(-60, kUp) * start, 1e-2f));
}

INSTANTIATE_TEST_SUITE_P(Enabled, TouchTurnTest, ::testing::Bool());

TEST_F(SpinTest, TheDragTurnScalesWithRotSpeed) {
  sl::Entity& model = engine.CreateEntity("Model");
  model.AddComponent<rotateWithTouch>()->rotSpeed = 15;
  Drag(model, -20);  // "Mouse X" -2
  EXPECT_TRUE(SameRotation(model.transform().rotation(), Turn(30, kUp), 1e-2f));
}

}  // namespace
}  // namespace game::frontend_test

/*
 * Hands drag events straight to a TouchLook, without stepping a frame, and checks the camera's
 * angles, which carry over from one drag to the next.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/fps/touch_look.h"
#include "platform/input/pointer_event.h"

namespace sl {
namespace {

TEST(TouchLookTest, DragTurnsTheCameraBySensitivityAndHoldsThePitch) {
  Engine engine;
  auto* camera = engine.CreateEntity("Camera").AddComponent<FirstPersonCamera>();
  auto* look = engine.CreateEntity("LookArea").AddComponent<TouchLook>();
  look->camera = camera;
  look->rotationSensitivity = {0.4f, 0.3f};
  PointerEvent drag;
  drag.delta = {10, 20};  // right and up
  look->OnDrag(drag);
  EXPECT_FLOAT_EQ(camera->eulerAngles().y, 4.0f);
  EXPECT_FLOAT_EQ(camera->eulerAngles().x, -6.0f);
  // From -6, another 1000 * 0.3 = 300 degrees up would give -306, so the pitch is held at -80.
  drag.delta = {0, 1000};
  look->OnDrag(drag);
  EXPECT_FLOAT_EQ(camera->eulerAngles().x, -80.0f);
  drag.delta = {0, -2000};
  look->OnDrag(drag);
  EXPECT_FLOAT_EQ(camera->eulerAngles().x, 80.0f);
  look->SetEnabled(false);
  drag.delta = {50, 0};
  look->OnDrag(drag);
  EXPECT_FLOAT_EQ(camera->eulerAngles().y, 4.0f);
}

}  // namespace
}  // namespace sl

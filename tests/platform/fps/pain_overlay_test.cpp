/*
 * Checks that a drop in health flashes a picture at full strength, which then fades linearly and
 * is disabled once it reaches zero. The fixture binds health to a field, so a test lowers the
 * field and steps frames.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/fps/pain_overlay.h"
#include "support/frames.h"

namespace sl {
namespace {

constexpr double kDt = 1.0 / 60;

class PainOverlayTest : public ::testing::Test {
 protected:
  // The overlay is configured while inactive. The closing step runs one frame at health 100 before
  // a test changes it.
  PainOverlayTest() {
    Entity& player = engine.CreateEntity("Player");
    events = player.AddComponent<PlayerEvents>();
    events->health.Bind([this] { return health; });
    Entity& hud = engine.CreateEntity("Pain", &player);
    hud.SetActive(false);
    picture = hud.AddComponent<Image>();
    overlay = hud.AddComponent<PainOverlay>();
    overlay->image = picture;
    overlay->maxOpacity = 0.6f;
    overlay->fadeTime = 0.5f;
    hud.SetActive(true);
    engine.Step(kDt);
  }
  void Frames(int n) { sl::test::StepFrames(engine, n, kDt); }
  Engine engine;
  float health = 100;
  PlayerEvents* events = nullptr;
  Image* picture = nullptr;
  PainOverlay* overlay = nullptr;
};

TEST_F(PainOverlayTest, AHealthDropFlashesThePictureWhichFadesOverTheFadeTime) {
  EXPECT_FALSE(picture->enabled());
  health = 90;
  Frames(1);
  EXPECT_FLOAT_EQ(picture->color.a, 0.6f);
  EXPECT_TRUE(picture->enabled());
  // The 0.5 s fade lasts 30 frames, so 15 leave 0.6 * (1 - 15/30) = 0.3.
  Frames(15);  // half the fade
  EXPECT_NEAR(picture->color.a, 0.3f, 1e-4);
  Frames(16);
  EXPECT_FLOAT_EQ(overlay->opacity(), 0);
  EXPECT_FALSE(picture->enabled());
  health = 120;  // healing does not flash
  Frames(1);
  EXPECT_FALSE(picture->enabled());
}

TEST_F(PainOverlayTest, TheDrawingSwitchHidesThePictureButKeepsTheFade) {
  health = 50;
  Frames(1);
  overlay->SetDrawing(false);
  EXPECT_FALSE(picture->enabled());
  // The fade goes on while hidden: five of 30 frames take 0.1 off 0.6, leaving 0.5.
  Frames(5);
  EXPECT_FALSE(picture->enabled());
  overlay->SetDrawing(true);
  EXPECT_TRUE(picture->enabled());
  EXPECT_NEAR(overlay->opacity(), 0.6f - 0.6f * 5 / 30, 1e-4);
}

}  // namespace
}  // namespace sl

// The campaign button's two pictures flip between their own two frames.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/btn_campaign_animation_controller.h"
#include "platform/core/engine.h"

namespace game {
namespace {

// Calls the controller's two flip methods directly, without stepping the engine, and checks which
// sprite each picture shows afterwards. The fixture wires one controller to an upper image, which
// sits on the same entity as the button it is given, and to a separate lower image. Sprites 0 and
// 1 are the upper frames, 2 and 3 the lower ones, and 4 belongs to neither. The parameterised
// suites follow successive calls from a given start, and the last test reaches the same methods by
// name.
class CampaignButtonTest : public ::testing::Test {
 protected:
  CampaignButtonTest() {
    for (const char* name : {"up0", "up1", "low0", "low1", "other"})
      sprites.push_back(std::make_unique<sl::Sprite>(name, glm::ivec2(4, 4)));
    sl::Entity& upper = engine.CreateEntity("Upper");
    button = upper.AddComponent<sl::Button>();
    upper_image = upper.AddComponent<sl::Image>();
    lower_image = engine.CreateEntity("Lower").AddComponent<sl::Image>();
    controller = engine.CreateEntity("Campaign").AddComponent<BtnCampaignAnimationController>();
    controller->images = {S(0), S(1), S(2), S(3)};
    controller->uppperButtonImage = button;
    controller->lowerImage = lower_image;
  }
  sl::Sprite* S(int i) { return sprites[i].get(); }

  sl::Engine engine;
  std::vector<std::unique_ptr<sl::Sprite>> sprites;
  sl::Button* button = nullptr;
  sl::Image* upper_image = nullptr;
  sl::Image* lower_image = nullptr;
  BtnCampaignAnimationController* controller = nullptr;
};

struct FlipCase {
  int shown;               // sprite index the picture shows first; -1 for none
  // The picture is not reset between calls, so each entry starts from the one before it.
  std::vector<int> after;  // what it shows after each call
};

class UpperFlipTest : public CampaignButtonTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(UpperFlipTest, FlipsTheImageOnTheButtonsObjectAndLeavesTheLowerOne) {
  const FlipCase& c = GetParam();
  upper_image->sprite = c.shown < 0 ? nullptr : S(c.shown);
  // A valid lower frame, so a call that wrongly flipped this picture too would turn it to sprite 2
  // and fail the last check.
  lower_image->sprite = S(3);
  for (int want : c.after) {
    controller->UpperImages();
    EXPECT_EQ(upper_image->sprite, S(want));
  }
  EXPECT_EQ(lower_image->sprite, S(3));
}

// Only sprite 0 leads to 1; any other start goes to 0 first, so a stranger shows 0, then 1.
INSTANTIATE_TEST_SUITE_P(Frames, UpperFlipTest,
                         ::testing::Values(FlipCase{0, {1, 0}}, FlipCase{1, {0, 1}},
                                           // neither frame (a lower frame, a stranger, none)
                                           FlipCase{2, {0, 1}}, FlipCase{4, {0, 1}},
                                           FlipCase{-1, {0, 1}}));

class LowerFlipTest : public CampaignButtonTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(LowerFlipTest, FlipsTheLowerImageAndLeavesTheUpperOne) {
  const FlipCase& c = GetParam();
  lower_image->sprite = c.shown < 0 ? nullptr : S(c.shown);
  upper_image->sprite = S(1);
  for (int want : c.after) {
    controller->LowerImages();
    EXPECT_EQ(lower_image->sprite, S(want));
  }
  EXPECT_EQ(upper_image->sprite, S(1));
}

// The same rule one pair up: 2 leads to 3, and everything else, an upper frame included, falls
// back to 2.
INSTANTIATE_TEST_SUITE_P(Frames, LowerFlipTest,
                         ::testing::Values(FlipCase{2, {3, 2}}, FlipCase{3, {2, 3}},
                                           FlipCase{0, {2, 3}}, FlipCase{4, {2, 3}},
                                           FlipCase{-1, {2, 3}}));

TEST_F(CampaignButtonTest, TheSceneReachesBothFlipsByName) {
  upper_image->sprite = S(0);
  lower_image->sprite = S(2);
  const sl::ClassInfo& info = controller->GetClass();
  for (const char* op : {"UpperImages", "LowerImages"}) {
    const sl::OperationInfo* found = info.FindOperation(op);
    // Must stop here on a missing name, since the next line dereferences the result.
    ASSERT_NE(found, nullptr) << op;
    found->invoke(*controller, {});
  }
  EXPECT_EQ(upper_image->sprite, S(1));
  EXPECT_EQ(lower_image->sprite, S(3));
  // Lookup is by exact string, so the triple p has to match the registered field name.
  for (const char* field : {"images", "uppperButtonImage", "lowerImage"})
    EXPECT_NE(info.FindField(field), nullptr) << field;
}

}  // namespace
}  // namespace game

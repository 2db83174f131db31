#pragma once
// Flips the two pictures of the two-part campaign button, each between its own
// two frames. Called by the button's animation or controls in the scene.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {

class BtnCampaignAnimationController : public sl::Behaviour {
  SL_COMPONENT(BtnCampaignAnimationController, sl::Behaviour)
  // 0 and 1: the upper picture's frames; 2 and 3: the lower picture's.
  std::vector<sl::Sprite*> images;
  // The upper part; the picture flipped is the image on the button's object.
  sl::Ref<sl::Button> uppperButtonImage;
  sl::Ref<sl::Image> lowerImage;

  // Entry 0 becomes 1; entry 1 or any other picture becomes 0.
  void UpperImages();
  // Entry 2 becomes 3; entry 3 or any other picture becomes 2.
  void LowerImages();
};

}  // namespace game

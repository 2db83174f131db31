/*
 * Flips a picture by comparing the sprite it shows now with the frame list, so no flag is kept
 * beside the picture itself and a sprite set elsewhere is taken into account at the next call.
 */
#include "frontend/btn_campaign_animation_controller.h"

#include "platform/core/entity.h"

namespace game {

SL_DEFINE_COMPONENT(BtnCampaignAnimationController, sl::Behaviour) {
  b.Field("images", &BtnCampaignAnimationController::images);
  b.Field("uppperButtonImage", &BtnCampaignAnimationController::uppperButtonImage);
  b.Field("lowerImage", &BtnCampaignAnimationController::lowerImage);
  b.Operation("UpperImages", &BtnCampaignAnimationController::UpperImages);
  b.Operation("LowerImages", &BtnCampaignAnimationController::LowerImages);
}

void BtnCampaignAnimationController::UpperImages() {
  if (!uppperButtonImage || images.size() < 2) return;
  auto* image = uppperButtonImage->entity().GetComponent<sl::Image>();
  if (!image) return;
  image->sprite = image->sprite == images[0] ? images[1] : images[0];
}

void BtnCampaignAnimationController::LowerImages() {
  // With only two or three entries the upper picture still flips, while this one stays as it is.
  if (!lowerImage || images.size() < 4) return;
  lowerImage->sprite = lowerImage->sprite == images[2] ? images[3] : images[2];
}

}  // namespace game

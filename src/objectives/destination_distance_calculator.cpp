/*
 * Rewrites the distance label every frame from the current positions of the two points, and offers
 * four operations that each play one clip through the shared source. Start publishes the component
 * through the static instance; if several exist, the last one started holds it.
 */
#include "objectives/destination_distance_calculator.h"

#include <glm/geometric.hpp>

#include "objectives/distance_text.h"
#include "platform/core/entity.h"

namespace game {

SL_DEFINE_COMPONENT(DestinationDistanceCalculator, sl::Behaviour) {
  b.Field("startPoint", &DestinationDistanceCalculator::startPoint);
  b.Field("endPoint", &DestinationDistanceCalculator::endPoint);
  b.Field("dis", &DestinationDistanceCalculator::dis);
  b.Field("source", &DestinationDistanceCalculator::source);
  b.Field("enterSoundEffect", &DestinationDistanceCalculator::enterSoundEffect);
  b.Field("doorOpenSound", &DestinationDistanceCalculator::doorOpenSound);
  b.Field("doorClip", &DestinationDistanceCalculator::doorClip);
  b.Field("doorOpenBG", &DestinationDistanceCalculator::doorOpenBG);
  b.Operation("PlayenterSoundEffect", &DestinationDistanceCalculator::PlayenterSoundEffect);
  b.Operation("DoorOpenSound", &DestinationDistanceCalculator::DoorOpenSound);
  b.Operation("doorOpenClip", &DestinationDistanceCalculator::doorOpenClip);
  b.Operation("doorBG", &DestinationDistanceCalculator::doorBG);
}

void DestinationDistanceCalculator::Start() {
  instance = sl::Ref<DestinationDistanceCalculator>(this);
}

void DestinationDistanceCalculator::Update() {
  // Straight-line distance, height included: points 3 apart on one axis and 4 on another give 5.
  // Both points and the label must be assigned before the first frame.
  dis->text = MetresText(
      glm::distance(startPoint->transform().position(), endPoint->transform().position()));
}

void DestinationDistanceCalculator::PlayenterSoundEffect() {
  source->PlayOneShot(enterSoundEffect, 1);
}
void DestinationDistanceCalculator::DoorOpenSound() {
  source->PlayOneShot(doorOpenSound, 1);
}
void DestinationDistanceCalculator::doorOpenClip() {
  source->PlayOneShot(doorClip, 1);
}
void DestinationDistanceCalculator::doorBG() {
  source->PlayOneShot(doorOpenBG, 1);
}

}  // namespace game

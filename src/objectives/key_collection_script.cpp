/*
 * Answers the player's touch by swapping the HUD icon, switching the key object off and writing
 * the counter's text.
 */
#include "objectives/key_collection_script.h"

#include "platform/core/entity.h"
#include "platform/physics/collider.h"

namespace game {

SL_DEFINE_COMPONENT(KeyCollectionScript, sl::Behaviour) {
  b.Field("keysCounterTag", &KeyCollectionScript::keysCounterTag);
  b.Field("keyImage", &KeyCollectionScript::keyImage);
  b.Field("pickKeySprite", &KeyCollectionScript::pickKeySprite);
}

void KeyCollectionScript::OnTriggerEnter(sl::Collider& other) {
  if (!other.entity().CompareTag("Player")) return;
  if (keyImage) keyImage->sprite = pickKeySprite;
  // Switched off, the key cannot be picked up twice.
  entity().SetActive(false);
  // The text is fixed, not counted up, so a second key would write 1/1 again.
  if (keysCounterTag) keysCounterTag->text = kPickedText;
}

}  // namespace game

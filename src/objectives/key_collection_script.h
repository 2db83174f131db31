#pragma once
// A key lying in the level: walking into it marks the HUD's key objective done.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"

namespace game {

class KeyCollectionScript : public sl::Behaviour {
  SL_COMPONENT(KeyCollectionScript, sl::Behaviour)
  static constexpr const char* kPickedText = "1/1";

  sl::Ref<sl::RichText> keysCounterTag;  // the HUD key counter
  sl::Ref<sl::Image> keyImage;           // the HUD key icon
  sl::Sprite* pickKeySprite = nullptr;   // the icon once the key is picked up

  void OnTriggerEnter(sl::Collider& other) override;
};

}  // namespace game

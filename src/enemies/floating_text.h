#pragma once
// One damage popup: it lives for the length of the clip its animator plays
// when it is enabled, then it is destroyed; its label is the rich text on the
// animator's object.

#include <string>

#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/ui/rich_text.h"

namespace game {

class FloatingText : public sl::Behaviour {
  SL_COMPONENT(FloatingText, sl::Behaviour)
  sl::Ref<sl::Animator> animator;
  sl::Ref<sl::RichText> damageText;  // bound when enabled

  void OnEnable() override;
  void SetText(std::string text);
};

}  // namespace game

/*
 * Binds its label and schedules its own removal when enabled. SetText relies on that binding:
 * while damageText is unset, the text is dropped.
 */
#include "enemies/floating_text.h"

#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(FloatingText, sl::Behaviour) {
  b.Field("animator", &FloatingText::animator);
  b.Field("damageText", &FloatingText::damageText);
  b.Operation("SetText", &FloatingText::SetText);
}

void FloatingText::OnEnable() {
  if (!animator) return;  // scene wiring is assumed
  // The clip length is read once, here; a later change of clip does not move the removal.
  sl::Engine::Get().Destroy(entity(), animator->currentClipLength());
  damageText = animator->entity().GetComponent<sl::RichText>();
}

void FloatingText::SetText(std::string text) {
  if (damageText) damageText->text = std::move(text);
}

}  // namespace game

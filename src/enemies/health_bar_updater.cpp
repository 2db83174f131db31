/*
 * Parses the label's text every frame and fills the image on the same object to match.
 */
#include "enemies/health_bar_updater.h"

#include <charconv>

#include "platform/core/entity.h"
#include "platform/ui/image.h"

namespace game {

SL_DEFINE_COMPONENT(HealthBarUpdater, sl::Behaviour) {
  b.Field("HeathBarText", &HealthBarUpdater::HeathBarText);
}

void HealthBarUpdater::Update() {
  if (!HeathBarText) return;
  auto* bar = entity().GetComponent<sl::Image>();
  if (!bar) return;
  const std::string& text = HeathBarText->text;
  float value = 0;
  // Text that does not start with a number leaves value at 0 and empties the bar; 75 gives a fill
  // of 0.75.
  std::from_chars(text.data(), text.data() + text.size(), value);
  bar->SetFillAmount(value / 100);  // the image keeps it within 0..1
}

}  // namespace game

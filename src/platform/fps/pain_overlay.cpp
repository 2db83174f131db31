/*
 * Watches the player's health and drives the alpha of a full-screen image from it. A drop sets
 * full opacity, every other frame lowers it, and Show writes the result to the image.
 */
#include "platform/fps/pain_overlay.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace sl {

SL_DEFINE_COMPONENT(PainOverlay, Behaviour) {
  b.Field("image", &PainOverlay::image);
  b.Field("player", &PainOverlay::player);
  b.Field("maxOpacity", &PainOverlay::maxOpacity).Within(0, 1);
  b.Field("fadeTime", &PainOverlay::fadeTime).Above(0);
  b.Property("drawing", &PainOverlay::drawing, &PainOverlay::SetDrawing);
}

void PainOverlay::Awake() {
  for (Entity* e = &entity(); e && !player; e = e->parent())
    player = e->GetComponent<PlayerEvents>();
  Show();
}

void PainOverlay::Update() {
  if (!player) return;
  const float health = player->health.Get();
  // The first reading has nothing to compare with, so it never flashes. A new drop during a fade
  // restarts it from full.
  if (has_last_health_ && health < last_health_)
    opacity_ = maxOpacity;
  else if (fadeTime > 0)
    opacity_ =
        std::max(0.0f, opacity_ - maxOpacity * static_cast<float>(Engine::Get().time().deltaTime) /
                                      fadeTime);
  else
    opacity_ = 0;
  last_health_ = health;
  has_last_health_ = true;
  Show();
}

void PainOverlay::SetDrawing(bool on) {
  // Only visibility changes; Update keeps fading while drawing is off.
  drawing_ = on;
  Show();
}

void PainOverlay::Show() {
  if (!image) return;
  image->color.a = opacity_;
  image->SetEnabled(drawing_ && opacity_ > 0);
}

}  // namespace sl

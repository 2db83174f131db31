#pragma once
// A picture on the user interface: a sprite, an override sprite shown instead
// of it while set, a colour (tint and alpha) and a fill amount (the share of
// the picture drawn, for bars and cooldown icons). The enabled flag shows or
// hides it.

#include <glm/vec4.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/render/sprite.h"

namespace sl {

class Image : public Behaviour {
  SL_COMPONENT(Image, Behaviour)
  Sprite* sprite = nullptr;
  Sprite* overrideSprite = nullptr;
  // Red, green, blue, alpha, each 0..1.
  glm::vec4 color{1, 1, 1, 1};

  // The sprite drawn: the override when set, else the sprite.
  Sprite* activeSprite() const { return overrideSprite ? overrideSprite : sprite; }

  float fillAmount() const { return fill_amount_; }
  // Clamped to 0..1 (NaN reads 0).
  void SetFillAmount(float amount);

 private:
  float fill_amount_ = 1;
};

}  // namespace sl

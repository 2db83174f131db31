/*
 * Describes the picture's data by name; the fill amount goes through its setter, so values written
 * that way are clamped too.
 */
#include "platform/ui/image.h"

namespace sl {

SL_DEFINE_COMPONENT(Image, Behaviour) {
  b.Field("sprite", &Image::sprite);
  b.Field("overrideSprite", &Image::overrideSprite);
  b.Field("color", &Image::color);
  b.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
  b.Operation("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) {
  // Comparisons with NaN are false, so the negated test sends it to 0 along with negative amounts.
  if (!(amount >= 0))
    fill_amount_ = 0;
  else
    fill_amount_ = amount > 1 ? 1 : amount;
}

}  // namespace sl

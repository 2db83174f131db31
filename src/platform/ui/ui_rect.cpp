/*
 * Registers the four placement values by name; the arithmetic on them is in ScreenLayout::Place.
 */
#include "platform/ui/ui_rect.h"

namespace sl {

SL_DEFINE_COMPONENT(UiRect, Component) {
  b.Field("anchorMin", &UiRect::anchorMin);
  b.Field("anchorMax", &UiRect::anchorMax);
  b.Field("offsetMin", &UiRect::offsetMin);
  b.Field("offsetMax", &UiRect::offsetMax);
}

}  // namespace sl

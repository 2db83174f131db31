/*
 * Copies a boolean, looked up by class name and field name on another object, onto the active flag
 * of this object's direct children once each LateUpdate.
 */
#include "platform/ui/flag_visibility.h"

namespace sl {

SL_DEFINE_COMPONENT(FlagVisibility, Behaviour) {
  b.Field("source", &FlagVisibility::source);
  b.Field("component", &FlagVisibility::component);
  b.Field("field", &FlagVisibility::field);
  b.Field("shownWhile", &FlagVisibility::shownWhile);
}

bool FlagVisibility::Shown() const {
  const ClassInfo* type = ClassRegistry::Get().Find(component);
  const Component* holder = source && type ? source->GetComponent(*type) : nullptr;
  const FieldInfo* flag = holder ? type->FindField(field) : nullptr;
  // Returns before shownWhile is consulted, so a missing flag hides the children even when
  // shownWhile is false.
  if (!flag) return false;
  const Value value = flag->get(*holder);
  return value.Is<bool>() && value.As<bool>() == shownWhile;
}

void FlagVisibility::LateUpdate() {
  const bool shown = Shown();
  for (std::size_t i = 0; i < entity().childCount(); ++i)
    if (Entity* child = entity().child(i); child->activeSelf() != shown) child->SetActive(shown);
}

}  // namespace sl

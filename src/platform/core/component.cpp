/*
 * Supplies the root of the component class chain: its description has no base, so walks up from
 * derived components end there.
 */
#include "platform/core/component.h"

#include "platform/core/class_builder.h"
#include "platform/core/entity.h"

namespace sl {

// Needs an owning entity; entity_ starts out null.
Transform& Component::transform() const {
  return entity_->transform();
}

const ClassInfo& Component::GetClass() const {
  return StaticClass();
}

const ClassInfo& Component::StaticClass() {
  static const ClassInfo& info = DefineClass<Component>("Component", nullptr, nullptr);
  return info;
}

}  // namespace sl

/*
 * Throws the shared error that names the wanted type and the kind received.
 */
#include "platform/core/field_traits.h"

namespace sl::detail {

void ThrowWrongKind(const FieldType& want, const Value& got) {
  throw ValueError("expected " + want.Describe() + ", got " + got.KindName());
}

}  // namespace sl::detail

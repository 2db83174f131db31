/*
 * Formats a call for reports; an empty argument still prints its quotes, unlike an absent one.
 */
#include "platform/android/platform_call.h"

namespace sl {

std::string PlatformCall::Describe() const {
  if (!argument) return method;
  return method + "(\"" + *argument + "\")";
}

}  // namespace sl

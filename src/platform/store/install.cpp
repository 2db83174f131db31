/*
 * Passes the installer on to core, unless Begin returns false.
 */
#include "platform/store/install.h"

#include "platform/core/install.h"

namespace sl::store {

void Install(Installer& in) {
  if (!in.Begin("sl_store")) return;
  core::Install(in);
}

}  // namespace sl::store

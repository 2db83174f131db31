/*
 * Chooses the profile's location from two environment values: the overload without parameters only
 * fetches them, null when unset, and the other applies the rule, so the rule can run on given
 * values.
 */
#include "platform/store/profile_path.h"

#include <cstdlib>

#include "platform/store/store_error.h"

namespace sl {
namespace {

bool IsAbsoluteDir(const char* value) {
  // An empty string fails as well, its first character being the terminating zero.
  return value && value[0] == '/';
}

}  // namespace

std::filesystem::path DefaultProfilePath() {
  return DefaultProfilePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path DefaultProfilePath(const char* xdg_data_home, const char* home) {
  std::filesystem::path base;
  if (IsAbsoluteDir(xdg_data_home))
    base = xdg_data_home;
  else if (IsAbsoluteDir(home))
    base = std::filesystem::path(home) / ".local" / "share";
  else
    throw StoreError("strikeline/profile.db",
                     "no place for the profile: neither XDG_DATA_HOME nor HOME is an absolute "
                     "directory (give one with --profile PATH)");
  return base / "strikeline" / "profile.db";
}

}  // namespace sl

/*
 * Keeps one process-wide record of installed libraries and asset kinds, shared by all Installer
 * objects, which hold no state themselves. Begin adds a library's name on its first call and
 * refuses it afterwards. AssetKind checks its own map before it hands a new kind on to AssetKinds,
 * so a repeat never reaches that registry.
 */
#include "platform/core/installer.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace sl {

namespace {

struct InstallState {
  std::vector<std::string> libraries;
  std::map<std::string, AssetDeclaration, std::less<>> asset_kinds;
};

InstallState& State() {
  static InstallState state;
  return state;
}

}  // namespace

bool Installer::Begin(std::string_view library) {
  if (Installed(library)) return false;
  State().libraries.emplace_back(library);
  return true;
}

bool Installer::Installed(std::string_view library) {
  const auto& libraries = State().libraries;
  return std::find(libraries.begin(), libraries.end(), library) != libraries.end();
}

std::vector<std::string> Installer::Libraries() {
  return State().libraries;
}

Installer& Installer::AssetKind(std::string_view kind, AssetDeclaration declare) {
  auto& kinds = State().asset_kinds;
  auto it = kinds.find(kind);
  if (it != kinds.end()) {
    // The same function again is a harmless repeat; a different one is a conflict.
    if (it->second != declare)
      throw std::logic_error("two libraries declare the asset kind " + std::string(kind));
    return *this;
  }
  kinds.emplace(std::string(kind), declare);
  AssetKinds::Get().Register(std::string(kind), declare);
  return *this;
}

}  // namespace sl

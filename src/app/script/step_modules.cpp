/*
 * Collects step installers while static initialisers run, and later applies them to a step table
 * sorted by name.
 */
#include "app/script/step_modules.h"

#include <algorithm>

namespace sl::app {

std::vector<StepModules::Entry>& StepModules::Entries() {
  // Built on first use, because initialisers in other source files may register before this file's
  // own statics would exist.
  static std::vector<Entry> entries;
  return entries;
}

bool StepModules::Add(const char* name, Installer installer) {
  Entries().push_back({name, installer});
  return true;
}

void StepModules::InstallAll(StepTable& steps) {
  auto entries = Entries();
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  for (const auto& e : entries) e.installer(steps);
}

std::vector<std::string> StepModules::Names() {
  std::vector<std::string> out;
  for (const auto& e : Entries()) out.push_back(e.name);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace sl::app

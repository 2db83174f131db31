/*
 * Keeps the process-wide table from a module's C++ type to its stage, rank and name. Add checks
 * the stage before it stores an entry, Find looks one up, and Require turns a missing entry into a
 * fault that names the type. Entries are not removed or changed once stored.
 */
#include "platform/core/engine_module.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace sl {

std::string ReadableTypeName(std::type_index type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the holder must release it with free, not
  // delete.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

ModuleTypes& ModuleTypes::Get() {
  static ModuleTypes types;
  return types;
}

void ModuleTypes::Add(std::type_index type, std::string name, FrameStage stage) {
  if (!InfoOf(stage).takesModules)
    throw std::logic_error("engine module " + name + " cannot run in the stage \"" +
                           std::string(InfoOf(stage).name) + "\", which is the engine's own");
  auto it = types_.find(type);
  if (it != types_.end()) {
    if (it->second.stage != stage)
      throw std::logic_error("engine module " + name + " is installed in the stages \"" +
                             std::string(InfoOf(it->second.stage).name) + "\" and \"" +
                             std::string(InfoOf(stage).name) + "\"");
    return;
  }
  // The size before the insertion is the next rank: 0 for the first type, 1 for the second. A
  // repeated Add returns earlier, so it uses up no rank.
  const int rank = static_cast<int>(types_.size());
  types_.emplace(type, ModuleType{stage, rank, std::move(name)});
}

// The pointer leads into a map node, so later Adds leave it valid.
const ModuleType* ModuleTypes::Find(std::type_index type) const {
  auto it = types_.find(type);
  return it == types_.end() ? nullptr : &it->second;
}

const ModuleType& ModuleTypes::Require(std::type_index type) const {
  if (const ModuleType* found = Find(type)) return *found;
  throw std::logic_error("engine module " + ReadableTypeName(type) +
                         " was not installed: the program must install its library");
}

}  // namespace sl

#include "platform/store/store_registry.h"

#include <stdexcept>

namespace sl {
namespace {

// Main thread only, like every other engine global.
KeyValueStore* g_current = nullptr;

}  // namespace

KeyValueStore& StoreRegistry::Current() {
  if (!g_current) throw std::logic_error("no key-value store is installed");
  return *g_current;
}

bool StoreRegistry::HasCurrent() {
  return g_current != nullptr;
}

KeyValueStore* StoreRegistry::Install(KeyValueStore* store) {
  KeyValueStore* previous = g_current;
  g_current = store;
  return previous;
}

}  // namespace sl

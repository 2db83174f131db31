#include "app/profile_opener.h"

#include "platform/store/memory_store.h"
#include "platform/store/profile_path.h"
#include "platform/store/sqlite_store.h"

namespace sl::app {

std::unique_ptr<KeyValueStore> ProfileOpener::Open(const Options& options) {
  // --durable-writes has nothing to flush for a profile in memory.
  // So does an autoplay run's, which must not play on the player's progress.
  if ((options.script || options.autoplay()) && options.profile.empty())
    return std::make_unique<MemoryStore>();
  SqliteStore::Options store;
  store.durable_writes = options.durable_writes;
  return std::make_unique<SqliteStore>(
      options.profile.empty() ? DefaultProfilePath() : std::filesystem::path(options.profile),
      store);
}

}  // namespace sl::app

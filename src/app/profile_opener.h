#pragma once
// Which store holds the player's profile for a run of the program.

#include <memory>

#include "app/options.h"
#include "platform/store/key_value_store.h"

namespace sl::app {

class ProfileOpener {
 public:
  // Under a script or an autoplay run without --profile: a fresh store in memory, so that a test
  // run never reads or changes the player's profile. Otherwise the SQLite
  // profile at --profile, or else at DefaultProfilePath(), created when
  // missing. Throws StoreError (one line naming the path and the reason) when
  // the file cannot be used; the file is then left as it was.
  static std::unique_ptr<KeyValueStore> Open(const Options& options);
};

}  // namespace sl::app

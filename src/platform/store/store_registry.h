#pragma once
// How game code reaches "the current store": the app (or a test) installs one,
// components call StoreRegistry::Current() at the moment they read or write.
// The registry does not own the store; whoever installs it keeps it alive while
// it is current.

#include "platform/store/key_value_store.h"

namespace sl {

class StoreRegistry {
 public:
  // Throws std::logic_error when no store is installed: a run that forgot to
  // install its profile must not quietly lose what the player does.
  static KeyValueStore& Current();
  static bool HasCurrent();
  // Installs `store` (null uninstalls); returns the store it replaces.
  static KeyValueStore* Install(KeyValueStore* store);

  // Installs a store for the lifetime of the scope, then puts back the one it
  // replaced (tests nest these).
  class Scope {
   public:
    explicit Scope(KeyValueStore& store) : previous_(Install(&store)) {}
    ~Scope() { Install(previous_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    KeyValueStore* previous_;
  };
};

}  // namespace sl

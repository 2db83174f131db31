#include "platform/store/key_value_store.h"

#include <exception>

namespace sl {

// Out of line so the vtable lives in one object file.
KeyValueStore::~KeyValueStore() = default;

StoreTransaction::StoreTransaction(KeyValueStore& store)
    : store_(store), outer_(store.open_scopes_), exceptions_(std::uncaught_exceptions()) {
  store_.BeginScope(outer_);
  ++store_.open_scopes_;
}

StoreTransaction::~StoreTransaction() noexcept(false) {
  --store_.open_scopes_;
  // More exceptions in flight than when the scope began: it is being left by
  // one, and what it wrote must not outlive it.
  if (std::uncaught_exceptions() > exceptions_)
    store_.UndoScope(outer_);
  else
    store_.EndScope(outer_);
}

}  // namespace sl

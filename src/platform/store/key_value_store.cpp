#include "platform/store/key_value_store.h"

namespace sl {

// Out of line so the vtable lives in one object file.
KeyValueStore::~KeyValueStore() = default;

}  // namespace sl

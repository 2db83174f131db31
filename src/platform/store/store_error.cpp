#include "platform/store/store_error.h"

#include "platform/core/one_line.h"

namespace sl {

// The message stays one line even when a path, a key or an SQLite message
// holds a line break.
StoreError::StoreError(const std::filesystem::path& path, std::string_view reason)
    : std::runtime_error(OneLine(path.string() + ": " + std::string(reason))), path_(path) {}

}  // namespace sl

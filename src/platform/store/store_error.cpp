#include "platform/store/store_error.h"

namespace sl {
namespace {

// The message must stay one line even when a path, a key or an SQLite message
// holds a line break.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

}  // namespace

StoreError::StoreError(const std::filesystem::path& path, std::string_view reason)
    : std::runtime_error(OneLine(path.string() + ": " + std::string(reason))), path_(path) {}

}  // namespace sl

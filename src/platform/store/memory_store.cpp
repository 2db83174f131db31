/*
 * Keeps integers and texts in separate containers, so one key can hold both. Reads use find, so
 * asking for an absent key adds no entry; writes build a key string only when the entry is new.
 */
#include "platform/store/memory_store.h"

namespace sl {

std::int32_t MemoryStore::ReadInt(std::string_view key) {
  auto it = ints_.find(key);
  return it == ints_.end() ? 0 : it->second;
}

void MemoryStore::WriteInt(std::string_view key, std::int32_t value) {
  auto it = ints_.find(key);
  if (it == ints_.end())
    ints_.emplace(std::string(key), value);
  else
    it->second = value;
}

std::string MemoryStore::ReadText(std::string_view key) {
  auto it = texts_.find(key);
  return it == texts_.end() ? std::string() : it->second;
}

void MemoryStore::WriteText(std::string_view key, std::string_view value) {
  auto it = texts_.find(key);
  if (it == texts_.end())
    texts_.emplace(std::string(key), std::string(value));
  else
    it->second.assign(value);
}

}  // namespace sl

/*
 * Keeps integers and texts in two maps and makes transactions undoable through one log they share.
 * Inside a transaction a write first appends what it replaces to undo_, and BeginScope marks where
 * its scope's part of the log starts. UndoScope plays the log back to that mark, while EndScope
 * drops the mark and clears the log only for the outermost scope.
 */
#include "platform/store/memory_store.h"

namespace sl {

std::int32_t MemoryStore::ReadInt(std::string_view key) {
  auto it = ints_.find(key);
  return it == ints_.end() ? 0 : it->second;
}

void MemoryStore::WriteInt(std::string_view key, std::int32_t value) {
  auto it = ints_.find(key);
  if (InTransaction()) {
    // int_value stays empty for an absent key, so an undo erases the key instead of storing a 0.
    Replaced& replaced = undo_.emplace_back(Replaced{false, std::string(key), {}, {}});
    if (it != ints_.end()) replaced.int_value = it->second;
  }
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
  if (InTransaction()) {
    Replaced& replaced = undo_.emplace_back(Replaced{true, std::string(key), {}, {}});
    if (it != texts_.end()) replaced.text_value = it->second;
  }
  if (it == texts_.end())
    texts_.emplace(std::string(key), std::string(value));
  else
    it->second.assign(value);
}

void MemoryStore::BeginScope(int /*outer*/) {
  // If the outer scope wrote twice before an inner one begins, the marks are 0 and 2, and undoing
  // the inner one stops at two records.
  marks_.push_back(undo_.size());
}

void MemoryStore::EndScope(int outer) {
  marks_.pop_back();
  // An inner scope's writes stay undoable by the scope around it.
  if (outer == 0) undo_.clear();
}

void MemoryStore::UndoScope(int /*outer*/) noexcept {
  const std::size_t mark = marks_.back();
  marks_.pop_back();
  // Newest first, so a key written twice ends at what it held before both.
  for (; undo_.size() > mark; undo_.pop_back()) {
    Replaced& replaced = undo_.back();
    if (replaced.text) {
      if (replaced.text_value)
        texts_.insert_or_assign(std::move(replaced.key), std::move(*replaced.text_value));
      else
        texts_.erase(replaced.key);
    } else {
      if (replaced.int_value)
        ints_.insert_or_assign(std::move(replaced.key), *replaced.int_value);
      else
        ints_.erase(replaced.key);
    }
  }
}

}  // namespace sl

#pragma once
// A store that lives in memory only: for tests and for headless runs without a
// profile file. It never fails; a transaction left by an exception puts back
// what its writes replaced.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"

namespace sl {

class MemoryStore : public KeyValueStore {
 public:
  std::int32_t ReadInt(std::string_view key) override;
  void WriteInt(std::string_view key, std::int32_t value) override;
  std::string ReadText(std::string_view key) override;
  void WriteText(std::string_view key, std::string_view value) override;

 protected:
  void BeginScope(int outer) override;
  void EndScope(int outer) override;
  void UndoScope(int outer) noexcept override;

 private:
  // What one write inside a transaction replaced (none: the key was absent).
  struct Replaced {
    bool text = false;
    std::string key;
    std::optional<std::int32_t> int_value;
    std::optional<std::string> text_value;
  };

  std::map<std::string, std::int32_t, std::less<>> ints_;
  std::map<std::string, std::string, std::less<>> texts_;
  // Oldest first; each open scope's writes start at its mark.
  std::vector<Replaced> undo_;
  std::vector<std::size_t> marks_;
};

}  // namespace sl

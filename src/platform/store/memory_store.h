#pragma once
// A store that lives in memory only: for tests and for headless runs without a
// profile file. It never fails.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/store/key_value_store.h"

namespace sl {

class MemoryStore : public KeyValueStore {
 public:
  std::int32_t ReadInt(std::string_view key) override;
  void WriteInt(std::string_view key, std::int32_t value) override;
  std::string ReadText(std::string_view key) override;
  void WriteText(std::string_view key, std::string_view value) override;

 private:
  std::map<std::string, std::int32_t, std::less<>> ints_;
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace sl

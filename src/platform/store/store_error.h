#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sl {

// A profile file that cannot be opened, read or written. what() is one line:
// "PATH: reason". Raised before anything is written to a file that is refused.
class StoreError : public std::runtime_error {
 public:
  StoreError(const std::filesystem::path& path, std::string_view reason);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace sl

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

// The engine's debug log: one free-text line per event; it carries no levels
// and can be switched off.
class Log {
 public:
  void Write(std::string_view line);
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Where lines go (standard error unless set).
  void SetSink(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }
  // Every line written while enabled, for tests and the automation script.
  const std::vector<std::string>& lines() const { return lines_; }
  void ClearLines() { lines_.clear(); }

 private:
  bool enabled_ = true;
  std::function<void(std::string_view)> sink_;
  std::vector<std::string> lines_;
};

}  // namespace sl

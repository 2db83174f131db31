#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

// The engine's debug log: one free-text line per event; it carries no levels
// and can be switched off.
//
// The switch silences the output and lines(), not the record: every line
// written, shown or not, is numbered in writing order and kept (the latest
// kRecordKept), so that the automation script sees what the game wrote even
// after something switched the log off.
class Log {
 public:
  static constexpr std::size_t kRecordKept = 10000;

  void Write(std::string_view line);
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Where lines go (standard error unless set).
  void SetSink(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }
  // Every line written while enabled, for tests and the automation script.
  const std::vector<std::string>& lines() const { return lines_; }
  void ClearLines() { lines_.clear(); }

  // Lines written so far, shown or not.
  std::uint64_t written() const { return written_; }
  // The lines written after the first `count`, shown or not, oldest first;
  // lines that fell out of the record are missing.
  std::vector<std::string> WrittenSince(std::uint64_t count) const;

 private:
  bool enabled_ = true;
  std::function<void(std::string_view)> sink_;
  std::vector<std::string> lines_;
  // The record as a ring: line n (from 0) in slot n % kRecordKept. Its slots
  // are written over in place, keeping their storage, so a steady stream of
  // lines allocates nothing once the ring has come round.
  std::vector<std::string> record_;
  std::uint64_t written_ = 0;
};

}  // namespace sl

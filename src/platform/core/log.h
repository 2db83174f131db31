#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

// The engine's debug log: one free-text line per event; it carries no levels
// and can be switched off. Shown lines go to the sink, and nowhere without
// one: the program points it at a file beside the profile (LogFile), and at
// standard error when asked to; the program's errors never go through here.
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
  // Where shown lines go (nowhere unless set).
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

// A file the debug log's lines are appended to, one a line, each flushed as it
// is written (a crash loses none). It is kept within `cap` bytes: a line that
// would take it past is written to a new file, the full one kept as PATH.1 (in
// place of an older one), so the two hold the latest lines in at most twice
// the cap. A file already past the cap when opened is moved aside so too.
class LogFile {
 public:
  static constexpr std::uintmax_t kCap = std::uintmax_t{1} << 20;  // 1 MiB
  // The name of the log in the profile's folder.
  static constexpr const char* kName = "strikeline.log";

  // Opens the file, creating it (not its folder), and appends a line that a
  // run begins. Throws std::runtime_error "PATH: reason" when it cannot.
  explicit LogFile(std::filesystem::path path, std::uintmax_t cap = kCap);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Appends the line; false, writing nothing more ever, once a write failed
  // (the disk is full, the file went away), with the reason in failure().
  bool Write(std::string_view line);
  const std::filesystem::path& path() const { return path_; }
  const std::string& failure() const { return failure_; }

  // Where the log of a profile file goes: kName in its folder; empty when
  // the profile itself has that name.
  static std::filesystem::path Beside(const std::filesystem::path& profile);

 private:
  void Open();       // throws as the constructor
  bool MoveAside();  // PATH to PATH.1, and a new PATH

  std::filesystem::path path_;
  std::uintmax_t cap_;
  std::FILE* file_ = nullptr;
  std::uintmax_t size_ = 0;
  std::string failure_;
};

}  // namespace sl

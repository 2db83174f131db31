/*
 * Keeps the engine's log lines in memory and appends lines to a file limited in size. Log puts
 * each line into a ring by its number, then hands it to lines_ and the sink only while enabled.
 * LogFile shares no state with Log and tracks its own size_ to decide when to start a new file. A
 * null file_ marks it as failed, and Write then returns false.
 */
#include "platform/core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <system_error>

namespace sl {

void Log::Write(std::string_view line) {
  if (record_.size() < kRecordKept) {
    // Its whole size at once: growing step by step would allocate now and then.
    if (record_.empty()) record_.reserve(kRecordKept);
    record_.emplace_back(line);
  } else {
    record_[written_ % kRecordKept].assign(line);
  }
  ++written_;
  if (!enabled_) return;
  lines_.emplace_back(line);
  // A long headless run must not grow without bound; tests read recent lines.
  if (lines_.size() > 10000) lines_.erase(lines_.begin(), lines_.begin() + 5000);
  if (sink_) sink_(line);
}

std::vector<std::string> Log::WrittenSince(std::uint64_t count) const {
  // With 10050 lines written and a count of 10, 10040 are wanted but 10000 kept: n runs from 50 to
  // 10049, slots 50 to 9999, then 0 to 49.
  if (count >= written_) return {};
  // The record holds the last record_.size() lines of written_.
  const std::uint64_t wanted = written_ - count;
  const std::size_t take =
      wanted < record_.size() ? static_cast<std::size_t>(wanted) : record_.size();
  std::vector<std::string> out;
  out.reserve(take);
  for (std::uint64_t n = written_ - take; n < written_; ++n)
    out.push_back(record_[n % kRecordKept]);
  return out;
}

// ---------------------------------------------------------------- LogFile

namespace {

std::string Reason(int error) {
  return std::strerror(error);
}

}  // namespace

LogFile::LogFile(std::filesystem::path path, std::uintmax_t cap)
    : path_(std::move(path)), cap_(cap) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path_, ec);
  // A missing file sets ec, so a first run skips the move.
  if (!ec && size >= cap_) {
    std::filesystem::rename(path_, path_.string() + ".1", ec);
    if (ec) throw std::runtime_error(path_.string() + ": " + ec.message());
  }
  Open();
  const std::time_t now = std::time(nullptr);
  char stamp[32] = "";
  if (const std::tm* utc = std::gmtime(&now))
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S UTC", utc);
  // A failed Write has already closed the file, which matters because the destructor does not run
  // when a constructor throws.
  if (!Write(std::string("-- strikeline started ") + stamp))
    throw std::runtime_error(path_.string() + ": " + failure_);
}

LogFile::~LogFile() {
  if (file_) std::fclose(file_);
}

void LogFile::Open() {
  file_ = std::fopen(path_.c_str(), "ab");
  if (!file_) throw std::runtime_error(path_.string() + ": " + Reason(errno));
  std::error_code ec;
  size_ = std::filesystem::file_size(path_, ec);
  if (ec) size_ = 0;
}

bool LogFile::MoveAside() {
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::rename(path_, path_.string() + ".1", ec);
  if (ec) {
    failure_ = ec.message();
    return false;
  }
  file_ = std::fopen(path_.c_str(), "ab");
  if (!file_) {
    failure_ = Reason(errno);
    return false;
  }
  size_ = 0;
  return true;
}

bool LogFile::Write(std::string_view line) {
  if (!file_) return false;
  const std::uintmax_t bytes = line.size() + 1;
  // With a cap of 100 and 90 bytes held, a 9-character line still fits with its newline and a
  // 10-character one moves the file. An empty file is not moved, whatever the line's length.
  if (size_ > 0 && size_ + bytes > cap_ && !MoveAside()) return false;
  // Cleared so that a failure that sets no errno is not reported with an older error.
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) {
    failure_ = errno != 0 ? Reason(errno) : "the write failed";
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  size_ += bytes;
  return true;
}

std::filesystem::path LogFile::Beside(const std::filesystem::path& profile) {
  if (profile.filename() == kName) return {};
  return profile.parent_path() / kName;
}

}  // namespace sl

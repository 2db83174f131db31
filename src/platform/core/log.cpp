#include "platform/core/log.h"

#include <cstdio>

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
  if (sink_)
    sink_(line);
  else
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

std::vector<std::string> Log::WrittenSince(std::uint64_t count) const {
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

}  // namespace sl

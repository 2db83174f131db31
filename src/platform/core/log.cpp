#include "platform/core/log.h"

#include <cstdio>

namespace sl {

void Log::Write(std::string_view line) {
  ++written_;
  record_.emplace_back(line);
  if (record_.size() > kRecordKept) record_.pop_front();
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
  return std::vector<std::string>(record_.end() - static_cast<std::ptrdiff_t>(take), record_.end());
}

}  // namespace sl

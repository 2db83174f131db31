#include "platform/core/log.h"

#include <cstdio>

namespace sl {

void Log::Write(std::string_view line) {
  if (!enabled_) return;
  lines_.emplace_back(line);
  // A long headless run must not grow without bound; tests read recent lines.
  if (lines_.size() > 10000) lines_.erase(lines_.begin(), lines_.begin() + 5000);
  if (sink_)
    sink_(line);
  else
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace sl

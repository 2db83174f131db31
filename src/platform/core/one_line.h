#pragma once
// Error lines are one line each: scripts, CI and the player read them that
// way. Text echoed into one (a name from a JSON string, a path, a word of a
// script) may hold a line break or another control character; it is written
// as an escape instead, as JSON would write it, so the line shows what the
// text held.

#include <string>
#include <string_view>

namespace sl {

// `text` with every control character (and DEL) written as an escape: "\n",
// "\r", "\t", or "\x1b". Anything else, backslashes and UTF-8 included, stays
// as it is, so the escaping of text escaped already changes nothing.
std::string OneLine(std::string_view text);

}  // namespace sl

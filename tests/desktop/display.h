#pragma once
// A display for the desktop tests: the one in DISPLAY, else an Xvfb this
// program starts (and stops at exit), with Mesa's software renderer. The
// tests skip, saying why, only when there is neither.

#include <optional>
#include <string>

namespace sl::desktop_test {

// Nothing when a display is ready; else why there is none.
std::optional<std::string> EnsureDisplay();

}  // namespace sl::desktop_test

#pragma once
// What the desktop backends throw when the machine cannot give them what
// they need (no display, no OpenGL 3.3, no font, no audio device): one line
// naming what failed and why.

#include <stdexcept>

namespace sl {

class DesktopError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sl

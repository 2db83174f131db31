#pragma once
// The main of every test program: gtest's flags, then the install of what the
// program's tests use (the libraries they test, in one function the program's
// main.cpp passes), then every test. Each program's main.cpp is its one list
// of what it installs.

#include "platform/core/installer.h"

namespace sl::test {

int RunTests(int argc, char** argv, void (*install)(Installer& in));

}  // namespace sl::test

// The input tests install what they test.

#include "platform/input/install.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) { sl::input::Install(in); });
}

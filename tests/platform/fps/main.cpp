// The first-person framework tests install what they test.

#include "platform/fps/install.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) { sl::fps::Install(in); });
}

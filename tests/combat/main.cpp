// The combat tests install what they test.

#include "combat/install.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) { game::combat::Install(in); });
}

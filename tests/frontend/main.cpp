// The frontend tests install what they test.

#include "frontend/install.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) { game::frontend::Install(in); });
}

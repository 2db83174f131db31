// The art test runs the generator of tools/art and reads what it writes; it
// installs nothing of the engine.

#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer&) {});
}

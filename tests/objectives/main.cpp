// The objectives tests install what they test.

#include "objectives/install.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) { game::objectives::Install(in); });
}

// The profile tests install what they test.

#include "profile/install.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) { game::profile::Install(in); });
}

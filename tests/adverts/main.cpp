// The adverts tests install what they test.

#include "adverts/install.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) { game::adverts::Install(in); });
}

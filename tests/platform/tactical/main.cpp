// The tactical package's tests install the package and their own test classes.

#include "platform/tactical/install.h"
#include "support/test_main.h"
#include "tactical_test_agents.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) {
    sl::tactical::Install(in);
    sl::tactical_test::InstallHealthTestClasses(in);
    sl::tactical_test::InstallGunTestClasses(in);
  });
}

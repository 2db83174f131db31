// The core tests install the engine core and the scene file tests' own
// classes; other test classes are installed by the tests that name them.

#include "platform/core/install.h"
#include "scene_test_classes.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) {
    sl::core::Install(in);
    sl::scene_test::InstallSceneTestClasses(in);
    sl::scene_test::InstallFieldLimitTestClasses(in);
    sl::scene_test::InstallRequiredWiringTestClasses(in);
  });
}

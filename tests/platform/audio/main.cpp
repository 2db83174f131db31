// The audio tests install what they test.

#include "platform/audio/install.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) { sl::audio::Install(in); });
}

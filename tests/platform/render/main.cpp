// The render tests install what they test.

#include "platform/render/install.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) { sl::render::Install(in); });
}

// The animation tests install the animation kind and the event listener their
// scene files name.

#include "animation_test_util.h"
#include "platform/animation/install.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) {
    sl::animation::Install(in);
    in.Class<sl::anim_test::EventListener>();
  });
}

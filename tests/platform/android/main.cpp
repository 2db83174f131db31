// The Android tests install the activity's kind and the probes their scripts
// name.

#include "number_probe.h"
#include "platform/android/install.h"
#include "reply_probe.h"
#include "support/test_main.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) {
    sl::android::Install(in);
    in.Class<sl::android_test::ReplyProbe>();
    in.Class<sl::android_test::NumberProbe>();
  });
}

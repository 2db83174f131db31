// The UI tests install the UI kind and the probe their scene files and
// scripts name (the script steps install what they drive themselves).

#include "platform/ui/install.h"
#include "support/test_main.h"
#include "ui_probe.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) {
    sl::ui::Install(in);
    in.Class<sl::ui_test::UiProbe>();
  });
}

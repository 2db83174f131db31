// The UI tests install the UI kind, the script steps they drive and their
// probe, which their scene files and scripts name.

#include "platform/ui/install.h"
#include "support/test_main.h"
#include "ui_probe.h"

int main(int argc, char** argv) {
  return sl::test::RunTests(argc, argv, [](sl::Installer& in) {
    sl::ui::Install(in);
    in.Class<sl::ui_test::UiProbe>();
  });
}

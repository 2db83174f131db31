#include "app/script/install.h"

#include "platform/android/install.h"
#include "platform/core/install.h"
#include "platform/input/install.h"
#include "platform/store/install.h"
#include "platform/ui/install.h"

namespace sl::app {

void InstallSteps(Installer& in, StepTable& steps) {
  core::Install(in);
  store::Install(in);
  input::Install(in);
  ui::Install(in);
  android::Install(in);
  InstallCoreSteps(steps);
  InstallUiSteps(steps);
  InstallStoreSteps(steps);
  InstallAdvertSteps(steps);
}

}  // namespace sl::app

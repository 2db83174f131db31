/*
 * Fills the installer with the engine kinds first and the step table with the handlers second, so
 * every kind is in place before the first handler is registered.
 */
#include "app/script/install.h"

#include "platform/android/install.h"
#include "platform/animation/install.h"
#include "platform/audio/install.h"
#include "platform/core/install.h"
#include "platform/fps/install.h"
#include "platform/input/install.h"
#include "platform/navigation/install.h"
#include "platform/render/install.h"
#include "platform/store/install.h"
#include "platform/ui/install.h"

namespace sl::app {

void InstallSteps(Installer& in, StepTable& steps) {
  core::Install(in);
  store::Install(in);
  input::Install(in);
  ui::Install(in);
  android::Install(in);
  animation::Install(in);
  audio::Install(in);
  render::Install(in);
  navigation::Install(in);
  fps::Install(in);
  // From here on each function gets only the table, not the installer: a step file can add steps,
  // but an engine kind it relies on has to be installed above.
  InstallCoreSteps(steps);
  InstallUiSteps(steps);
  InstallStoreSteps(steps);
  InstallAdvertSteps(steps);
  InstallObjectSteps(steps);
  InstallStateSteps(steps);
  InstallAnimatorSteps(steps);
  InstallSoundSteps(steps);
  InstallPlayerSteps(steps);
  InstallPointerSteps(steps);
  InstallScreenSteps(steps);
  InstallAutoplaySteps(steps);
  InstallLayoutSteps(steps);
  InstallRenderSteps(steps);
  InstallNavigationSteps(steps);
  InstallMemorySteps(steps);
}

}  // namespace sl::app

/*
 * Registers the pointer input module to run at the input stage, after the core library.
 */
#include "platform/input/install.h"

#include "platform/core/install.h"
#include "platform/input/input_system.h"

namespace sl::input {

void Install(Installer& in) {
  if (!in.Begin("sl_input")) return;
  core::Install(in);
  in.Module<InputSystem>(FrameStage::kInput);
}

}  // namespace sl::input

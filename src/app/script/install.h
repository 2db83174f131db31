#pragma once
// The automation script's step handlers. Each step file hands its handlers to
// the table in one function declared here; InstallSteps lists them all, so a
// new step file adds its function here and one line there. The steps' syntax
// is all in ScriptGrammar already; a file may also Define a step of its own
// before handling it.

#include "app/script/step_table.h"
#include "platform/core/installer.h"

namespace sl::app {

// load, frames, seconds, wait, call, set, move, message, expect active /
// field / scene / timescale: the engine core alone runs them.
void InstallCoreSteps(StepTable& steps);
// click, down, up, toggle, slide, expect text / fill.
void InstallUiSteps(StepTable& steps);
// pref, expect pref.
void InstallStoreSteps(StepTable& steps);
// reply, expect platform-call.
void InstallAdvertSteps(StepTable& steps);

// The program's script steps: installs the engine kinds they drive (core,
// store, input, ui, android), then every step file's handlers, in the order
// listed in install.cpp.
void InstallSteps(Installer& in, StepTable& steps);

}  // namespace sl::app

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
// click, down, up, toggle, slide, expect text / fill / number.
void InstallUiSteps(StepTable& steps);
// pref, expect pref.
void InstallStoreSteps(StepTable& steps);
// reply, expect platform-call / platform-calls.
void InstallAdvertSteps(StepTable& steps);
// expect position / rotation / distance / enabled / absent / layer / component /
// count, enable, show, hide.
void InstallObjectSteps(StepTable& steps);
// timescale, expect log / no-log / hash.
void InstallStateSteps(StepTable& steps);
// expect animator / animator-state.
void InstallAnimatorSteps(StepTable& steps);
// expect sound / no-sound.
void InstallSoundSteps(StepTable& steps);
// expect activity / item: the first-person framework's player.
void InstallPlayerSteps(StepTable& steps);
// press, release, drag at screen coordinates.
void InstallPointerSteps(StepTable& steps);
// screenshot: the frame a run with a window draws.
void InstallScreenSteps(StepTable& steps);
// autoplay, expect autoplay: the autoplay bot on the open level.
void InstallAutoplaySteps(StepTable& steps);
// expect layout: every text of the open screen readable at a screen size.
void InstallLayoutSteps(StepTable& steps);
// expect material / texture: what a renderer draws with.
void InstallRenderSteps(StepTable& steps);
// expect destination: where a navigation agent is bound for.
void InstallNavigationSteps(StepTable& steps);
// remember, expect same / changed: values kept to compare with later.
void InstallMemorySteps(StepTable& steps);

// The program's script steps: installs the engine kinds they drive (core,
// store, input, ui, android, animation, audio, render, navigation, fps), then every step file's
// handlers, in the order listed in install.cpp.
void InstallSteps(Installer& in, StepTable& steps);

}  // namespace sl::app

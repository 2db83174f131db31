#pragma once
// The engine parts linked into the program hand their script step handlers to
// the step table here, so the runner knows no part by name. A part registers
// once, from its own .cpp:
//
//   SL_SCRIPT_STEPS(UiSteps) {
//     steps.SetHandler("click", [](StepContext& context, const ScriptStep& step) { ... });
//   }
//
// The steps themselves (their syntax) are all in ScriptGrammar already; a part
// may also Define a step of its own before handling it.

#include <string>
#include <vector>

#include "app/script/step_table.h"

namespace sl::app {

class StepModules {
 public:
  using Installer = void (*)(StepTable& steps);
  // Returns true, so that a static initialiser can call it.
  static bool Add(const char* name, Installer installer);
  // Runs every registered installer on `steps`, in name order, so that the
  // outcome does not depend on the link order.
  static void InstallAll(StepTable& steps);
  static std::vector<std::string> Names();

 private:
  struct Entry {
    std::string name;
    Installer installer;
  };
  static std::vector<Entry>& Entries();
};

}  // namespace sl::app

#define SL_SCRIPT_STEPS(Name)                                     \
  static void SlInstallSteps_##Name(::sl::app::StepTable& steps); \
  [[maybe_unused]] static const bool kSlStepsRegistered_##Name =  \
      ::sl::app::StepModules::Add(#Name, &SlInstallSteps_##Name); \
  static void SlInstallSteps_##Name([[maybe_unused]] ::sl::app::StepTable& steps)

#pragma once
// How a fault thrown while frames run becomes the run's one error line and
// exit status, the same for a script's boot, its steps and the headless run:
// a scene file or the profile speaks for itself (its line names the file and
// the reason; exit 2), anything else fails the run (exit 1) with the line
// `describe` makes for it.

#include <exception>
#include <ostream>
#include <string>

#include "app/exit_code.h"
#include "platform/core/engine.h"
#include "platform/core/one_line.h"
#include "platform/store/store_error.h"

namespace sl::app {

template <class Body, class Describe>
int RunReportingFaults(std::ostream& err, Body&& body, Describe&& describe) {
  try {
    body();
    return kExitPassed;
  } catch (const SceneError& e) {
    err << e.what() << "\n";
    return kExitMalformed;
  } catch (const StoreError& e) {
    err << e.what() << "\n";
    return kExitProfileFailed;
  } catch (const std::exception& e) {
    // Whatever threw it, the line stays one line.
    err << sl::OneLine(describe(e)) << "\n";
    return kExitFailed;
  }
}

}  // namespace sl::app

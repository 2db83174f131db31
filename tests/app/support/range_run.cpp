/*
 * Parses a script and runs it on an engine holding the Range scene, keeping the printed text for
 * comparison with a table of expected results.
 */
#include "app/support/range_run.h"

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/exit_code.h"
#include "app/script/script_error.h"
#include "app/script/script_parser.h"
#include "app/script/script_runner.h"
#include "app/support/range_scene.h"

namespace sl::app::test {

RangeRun::RangeRun() : steps(Application::AllSteps()) {
  RegisterRange(engine);
  // Drops log lines handed to the sink.
  engine.log().SetSink([](std::string_view) {});
}

int RangeRun::Run(std::string_view text) {
  out.str("");
  err.str("");
  Script script;
  try {
    // A parse error returns here, before any step has run.
    script = ScriptParser(steps).Parse("t.script", text);
  } catch (const ScriptError& e) {
    err << e.what() << "\n";
    return kExitMalformed;
  }
  return ScriptRunner(engine, steps, 1.0 / 60).Run(script, out, err);
}

void RunCases(std::initializer_list<StepCase> cases) {
  for (const StepCase& c : cases) {
    RangeRun run;
    EXPECT_EQ(run.Run(c.script), c.exit) << c.script << "\n" << run.err.str();
    // Table rows leave out the newline: "x" expects "x\n", and an empty row expects no error
    // output at all.
    EXPECT_EQ(run.err.str(), *c.err ? std::string(c.err) + "\n" : "") << c.script;
  }
}

}  // namespace sl::app::test

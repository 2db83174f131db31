/*
 * Sets up the engine, scenes and core steps for a test, then parses and runs script text against
 * them.
 */
#include "app/support/script_fixture.h"

#include "app/exit_code.h"
#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/script_grammar.h"
#include "app/script/script_parser.h"
#include "app/script/script_runner.h"

namespace sl::app::test {

ScriptFixture::ScriptFixture() : steps_(ScriptGrammar::Standard()) {
  InstallCoreSteps(steps_);
  RegisterTestScenes(engine_, &builds_);
}

int ScriptFixture::Run(std::string_view text) {
  // Only the output streams are cleared; the engine is a member and carries over between calls
  // within one test.
  out_.str("");
  err_.str("");
  Script script;
  try {
    script = ScriptParser(steps_).Parse("t.script", text);
  } catch (const ScriptError& e) {
    err_ << e.what() << "\n";
    return kExitMalformed;
  }
  return ScriptRunner(engine_, steps_, 1.0 / 60).Run(script, out_, err_);
}

Entity& ScriptFixture::Find(std::string_view path) {
  Entity* e = engine_.FindPath(path);
  // A wrong path throws with its name in the message, sparing tests a null check.
  if (!e) throw std::runtime_error("test scene has no " + std::string(path));
  return *e;
}

}  // namespace sl::app::test

#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/script/step_table.h"
#include "app/support/test_scenes.h"
#include "platform/core/engine.h"

namespace sl::app::test {

// An engine with the test scenes and the core steps; runs scripts given as
// text, the way the program does (the whole script parsed first).
class ScriptFixture : public ::testing::Test {
 protected:
  ScriptFixture();

  // Returns the exit status; `out` and `err` hold what the run printed.
  int Run(std::string_view text);
  std::string Err() const { return err_.str(); }
  std::string Out() const { return out_.str(); }
  Entity& Find(std::string_view path);

  Engine engine_;
  SceneBuilds builds_;
  StepTable steps_;
  std::ostringstream out_;
  std::ostringstream err_;
};

}  // namespace sl::app::test

// docs/automation.md stays true to the language: every step the program
// knows is in its table of steps, with the engine part it needs.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/application.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

using sl::test::ProgramRun;
using sl::test::RunFixtures;
using sl::test::RunProgram;

TEST(AutomationDoc, ListsEveryStepWithThePartItNeeds) {
  const std::string doc = sl::test::ReadBytes(
      std::filesystem::path(STRIKELINE_CONTENT_DIR).parent_path() / "docs/automation.md");
  ASSERT_FALSE(doc.empty());
  const StepTable steps = Application::AllSteps();
  for (const std::string& name : steps.Names()) {
    const StepKind* kind = steps.Find(name);
    // A table row starts "| `NAME ..." or names the step second ("`down PATH` / `up PATH`").
    std::size_t row = doc.find("| `" + name + " ");
    if (row == std::string::npos) row = doc.find("| `" + name + "` ");
    if (row == std::string::npos) row = doc.find(" / `" + name + " ");
    ASSERT_NE(row, std::string::npos) << name << " is not in the table of steps";
    const std::size_t row_end = doc.find('\n', row);
    const std::size_t line_start = doc.rfind('\n', row) + 1;
    const std::string line = doc.substr(line_start, row_end - line_start);
    const std::string needs = kind->syntax.needs.empty() ? "core" : kind->syntax.needs;
    EXPECT_NE(line.find("| " + needs + " |"), std::string::npos)
        << name << " needs " << needs << ", the table says: " << line;
  }
}

}  // namespace
}  // namespace sl::app::test

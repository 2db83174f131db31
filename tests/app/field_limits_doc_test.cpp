// The table of field limits in docs/scene-format.md lists exactly the limits
// the program's classes declare.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/class_info.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

using sl::test::ProgramRun;
using sl::test::RunFixtures;
using sl::test::RunProgram;

const std::string kRepository = std::filesystem::path(STRIKELINE_CONTENT_DIR).parent_path();

// The "| `Class` | `field` | limit |" rows of the table of the section "### Field limits".
std::set<std::string> DocumentedRows() {
  std::istringstream in(sl::test::ReadBytes(kRepository + "/docs/scene-format.md"));
  std::set<std::string> rows;
  std::string line;
  bool in_section = false, in_table = false;
  while (std::getline(in, line)) {
    if (line.starts_with("#")) in_section = line == "### Field limits";
    in_table =
        in_section && (line == "| class | field | limit |" || (in_table && line.starts_with("|")));
    if (in_table && line.starts_with("| `")) rows.insert(line);
  }
  return rows;
}

TEST(FieldLimitsDoc, ListsEveryDeclaredLimitAndNoOther) {
  std::set<std::string> declared;
  for (const ClassInfo* c : ClassRegistry::Get().All()) {
    if (c->name == "ScriptProbe") continue;  // these tests' own
    for (const FieldInfo& f : c->fields)
      if (!f.limits.empty())
        declared.insert("| `" + c->name + "` | `" + f.name + "` | " + f.limits.Describe() + " |");
  }
  ASSERT_FALSE(declared.empty());
  const std::set<std::string> documented = DocumentedRows();
  for (const std::string& row : declared)
    EXPECT_TRUE(documented.count(row)) << "not in docs/scene-format.md: " << row;
  for (const std::string& row : documented)
    EXPECT_TRUE(declared.count(row)) << "no class declares: " << row;
}

}  // namespace
}  // namespace sl::app::test

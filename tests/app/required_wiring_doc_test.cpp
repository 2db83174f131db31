// The table of required wiring in docs/scene-format.md lists exactly what the
// program's classes declare: each class's required references and the
// components it needs beside it, by name, and whether it has scene rules of
// its own (which the table says in words).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/class_info.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

const std::string kRepository = std::filesystem::path(STRIKELINE_CONTENT_DIR).parent_path();

struct Row {
  std::string references;  // "`Player`, `head`"
  std::string beside;      // "`Animator`, `NavigationAgent`"
  bool rules = false;
  bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << "[" << r.references << "] [" << r.beside << "] " << (r.rules ? "rules" : "");
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream in(line.substr(1));
  std::string cell;
  while (std::getline(in, cell, '|')) {
    const auto first = cell.find_first_not_of(' ');
    const auto last = cell.find_last_not_of(' ');
    cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  return cells;
}

// Class name (without its backticks) -> its row of the section "### Required wiring".
std::map<std::string, Row> DocumentedRows() {
  std::istringstream in(sl::test::ReadBytes(kRepository + "/docs/scene-format.md"));
  std::map<std::string, Row> rows;
  std::string line;
  bool in_section = false, in_table = false;
  while (std::getline(in, line)) {
    if (line.starts_with("#")) in_section = line == "### Required wiring";
    in_table =
        in_section && (line == "| class | required references | beside it | rule of its scene |" ||
                       (in_table && line.starts_with("|")));
    if (!in_table || !line.starts_with("| `")) continue;
    const std::vector<std::string> cells = Cells(line);
    EXPECT_EQ(cells.size(), 4u) << line;
    if (cells.size() != 4) continue;
    rows[cells[0].substr(1, cells[0].size() - 2)] = Row{cells[1], cells[2], !cells[3].empty()};
  }
  return rows;
}

std::string Names(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "`" : ", `") + name + "`";
  return out;
}

TEST(RequiredWiringDoc, ListsWhatEachClassDeclaresAndNoOther) {
  std::map<std::string, Row> declared;
  for (const ClassInfo* c : ClassRegistry::Get().All()) {
    std::vector<std::string> references, beside;
    for (const FieldInfo& f : c->fields)
      if (f.required) references.push_back(f.name);
    for (const auto needed : c->required_components) beside.push_back(needed()->name);
    if (references.empty() && beside.empty() && c->scene_rules.empty()) continue;
    declared[c->name] = Row{Names(references), Names(beside), !c->scene_rules.empty()};
  }
  ASSERT_FALSE(declared.empty());
  EXPECT_EQ(DocumentedRows(), declared);
}

}  // namespace
}  // namespace sl::app::test

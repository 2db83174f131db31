/*
 * Keeps step kinds in a map sorted by name, which gives the name lists their order. A kind must be
 * defined before a handler can be attached to it.
 */
#include "app/script/step_table.h"

#include <stdexcept>

namespace sl::app {

void StepTable::Define(StepSyntax syntax) {
  // Copied first, because the syntax is moved from on the next line.
  std::string name = syntax.name;
  kinds_[name] = StepKind{std::move(syntax), {}};
}

void StepTable::SetHandler(std::string_view name, StepHandler handler) {
  auto it = kinds_.find(name);
  if (it == kinds_.end())
    throw std::logic_error("no script step \"" + std::string(name) + "\" to handle");
  it->second.handler = std::move(handler);
}

const StepKind* StepTable::Find(std::string_view name) const {
  auto it = kinds_.find(name);
  return it == kinds_.end() ? nullptr : &it->second;
}

std::vector<std::string> StepTable::Expectations() const {
  // The trailing space keeps out names that merely begin with "expect".
  constexpr std::string_view kPrefix = "expect ";
  std::vector<std::string> out;
  for (const auto& [name, kind] : kinds_)
    if (name.starts_with(kPrefix)) out.push_back(name.substr(kPrefix.size()));
  return out;
}

std::vector<std::string> StepTable::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, kind] : kinds_) out.push_back(name);
  return out;
}

}  // namespace sl::app

#include "app/script/script_path.h"

#include "app/script/script_error.h"
#include "platform/core/engine.h"

namespace sl::app {
namespace {

std::string Quoted(const std::string& word) {
  return "\"" + word + "\"";
}

// A name that ends in ']' is always an indexed name: a name, then a whole
// number in brackets. Brackets elsewhere belong to the name.
PathName ReadName(const std::string& path, const std::string& part) {
  PathName out;
  if (part.empty() || part.back() != ']') {
    out.name = part;
    return out;
  }
  const auto open = part.rfind('[');
  const std::string digits =
      open == std::string::npos ? "" : part.substr(open + 1, part.size() - open - 2);
  bool whole = !digits.empty() && digits.size() <= 9;
  for (char c : digits) whole = whole && c >= '0' && c <= '9';
  if (open == std::string::npos || open == 0 || !whole)
    throw ScriptError("object path " + Quoted(path) + ": " + Quoted(part) +
                      " is no name with an index, which is a whole number from 0 to " +
                      std::to_string(ScriptPath::kMaxIndex) + " in brackets after it (Trooper[1])");
  out.name = part.substr(0, open);
  out.index = std::stoul(digits);
  return out;
}

using Siblings = std::vector<Entity*>;

Siblings ChildrenOf(const Entity& e) {
  Siblings out;
  for (std::size_t i = 0; i < e.childCount(); ++i) out.push_back(e.child(i));
  return out;
}

Siblings Roots(Engine& engine) {
  Siblings out;
  for (const auto& root : engine.activeScene().roots()) out.push_back(root.get());
  for (const auto& root : engine.keptObjects().roots()) out.push_back(root.get());
  return out;
}

// The siblings a name may stand for. An indexed name counts those not being
// destroyed; a plain one takes them as the engine's paths do: every root of
// the name (the first under which the rest exists wins), the first child.
Siblings Matches(const Siblings& siblings, const PathName& part, bool roots) {
  Siblings out;
  std::size_t seen = 0;
  for (Entity* e : siblings) {
    if (e->name() != part.name) continue;
    if (part.index) {
      if (e->destroyRequested()) continue;
      if (seen++ == *part.index) return {e};
      continue;
    }
    out.push_back(e);
    if (!roots) break;
  }
  return out;
}

Entity* FindIn(const Siblings& siblings, const std::vector<PathName>& parts, std::size_t at) {
  for (Entity* e : Matches(siblings, parts[at], at == 0)) {
    if (at + 1 == parts.size()) return e;
    if (Entity* found = FindIn(ChildrenOf(*e), parts, at + 1)) return found;
  }
  return nullptr;
}

std::size_t CountIn(const Siblings& siblings, const std::vector<PathName>& parts, std::size_t at) {
  std::size_t count = 0;
  std::size_t seen = 0;
  for (Entity* e : siblings) {
    if (e->name() != parts[at].name || e->destroyRequested()) continue;
    if (parts[at].index && seen++ != *parts[at].index) continue;
    count += at + 1 == parts.size() ? 1 : CountIn(ChildrenOf(*e), parts, at + 1);
  }
  return count;
}

}  // namespace

std::vector<PathName> ScriptPath::Split(const std::string& path) {
  if (path.empty()) throw ScriptError("an object path cannot be empty");
  if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)
    throw ScriptError("object path " + Quoted(path) + " has an empty name in it");
  std::vector<PathName> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    parts.push_back(ReadName(path, path.substr(start, slash - start)));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

Entity* ScriptPath::Find(Engine& engine, const std::string& path) {
  std::vector<PathName> parts;
  try {
    parts = Split(path);
  } catch (const ScriptError&) {
    return nullptr;  // a path the script's check would refuse names nothing
  }
  bool indexed = false;
  for (const PathName& p : parts) indexed = indexed || p.index.has_value();
  if (!indexed) return engine.FindPath(path);
  return FindIn(Roots(engine), parts, 0);
}

std::size_t ScriptPath::Count(Engine& engine, const std::string& path) {
  std::vector<PathName> parts;
  try {
    parts = Split(path);
  } catch (const ScriptError&) {
    return 0;
  }
  return CountIn(Roots(engine), parts, 0);
}

}  // namespace sl::app

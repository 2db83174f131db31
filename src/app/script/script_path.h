#pragma once
// A script's object paths (docs/automation.md, "Lines and words"): names from
// a root down joined by '/', each of which may pick one of the siblings that
// share it by its index, `Trooper[1]` the second object named "Trooper"
// there, counting from 0. Without an index a name takes the first such
// sibling, as the engine's own paths do (among roots, the first under which
// the rest of the path exists).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sl {
class Engine;
class Entity;
}  // namespace sl

namespace sl::app {

struct PathName {
  std::string name;
  std::optional<std::size_t> index;  // none: the first sibling of the name
};

class ScriptPath {
 public:
  // The largest index a path may give (a scene builds far fewer objects).
  static constexpr std::size_t kMaxIndex = 999999999;

  // Splits and checks a path as written; throws ScriptError for an empty
  // path, an empty name or a malformed index ("Trooper[x]").
  static std::vector<PathName> Split(const std::string& path);

  // The object the path names; null when there is none. An object destroyed
  // between frames (gone at the end of the next frame) takes no index.
  static Entity* Find(Engine& engine, const std::string& path);
  // How many objects the path names: every sibling of each name (and, for an
  // indexed name, its one), among the open scene's roots and then the kept
  // objects'. Objects destroyed between frames are not counted.
  static std::size_t Count(Engine& engine, const std::string& path);
};

}  // namespace sl::app

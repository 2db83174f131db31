#pragma once
// The limits on what content may build. A template may hold copies of other
// templates, so a few lines of JSON can ask for millions of objects (ten
// templates, each ten copies of the one before) or for a tree deep enough to
// overflow the stack of every walk over it. Each build counts what it makes
// as it goes, and refuses before it makes too much (docs/scene-format.md).

#include <cstddef>
#include <string>
#include <utility>

namespace sl {

class Entity;
class JsonPlace;

// Objects one build of a scene makes, template copies included; also the
// objects the templates of one scope (a scene's own, or the content
// folder's) hold together.
inline constexpr std::size_t kMaxBuiltObjects = 100'000;
// How deep objects nest in a built tree (a root is level 1), template copies
// included.
inline constexpr std::size_t kMaxObjectDepth = 256;

// The objects of a tree, and its depth (1 for a lone object).
struct TreeSize {
  std::size_t objects = 0;
  std::size_t depth = 0;
};
TreeSize MeasureTree(const Entity& root);

// What one scope may still build.
class ObjectBudget {
 public:
  // `rule` is the reason of the error line, the limit in words.
  ObjectBudget(std::size_t limit, std::string rule) : left_(limit), rule_(std::move(rule)) {}

  // Takes `count` objects; fails at `place` (SceneError) when that is more
  // than is left.
  void Take(std::size_t count, const JsonPlace& place);

 private:
  std::size_t left_;
  std::string rule_;
};

}  // namespace sl

#pragma once
// Checks that each level's tables agree with what its object set can bring
// about: the enemies to kill with the agents that can die in it, the bombs to
// set off and the HUD's bomb icons with its bomb places, a door zone with its
// door, waypoints with a destination. The content folder's scene files are
// read as written (ContentOutline), not built.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "objectives/scene_outline.h"

namespace game {

// A class whose components each stand for `agents` deaths that lower the
// level's enemy count.
struct EnemyKind {
  std::string_view type;
  int agents;
};

// What lowers the enemy count: a generator counts its one agent (its chance
// second agent raises the count itself when it comes), and an agent of the
// tactical AI package placed in a level counts one under the class of the
// component whose kill step lowers the count, the game's AI base. A `Soldier`
// lowers nothing when it dies, so soldiers do not count.
inline constexpr EnemyKind kEnemyKinds[] = {{"EnemyGenerator", 1}, {"EnemyAI", 1}};

// Level numbers 1 to this in every scene that holds a level placement.
inline constexpr int kLevelsPerScene = 10;

struct LevelMismatch {
  std::string scene;
  int level = 0;
  std::string what;  // names both numbers
  // "SCENE: level N: WHAT"
  std::string Line() const;
};

struct LevelDataReport {
  std::vector<std::string> scenes;  // the build's scenes that hold a level placement
  std::vector<LevelMismatch> mismatches;
};

// The levels of every LevelPlacementManager among a scene's `roots`; none
// when the scene holds no placement.
std::vector<LevelMismatch> CheckSceneLevels(const std::string& scene,
                                            const std::vector<OutlineObject>& roots,
                                            const std::vector<EnemyKind>& kinds);
bool HoldsLevelPlacement(const std::vector<OutlineObject>& roots);

// Every scene of the build under `content_dir` that holds a LevelPlacementManager,
// levels 1 to kLevelsPerScene. Throws sl::SceneError when a file cannot be read
// as a content file.
LevelDataReport CheckLevelData(const std::filesystem::path& content_dir,
                               std::vector<EnemyKind> kinds = {std::begin(kEnemyKinds),
                                                               std::end(kEnemyKinds)});
// The same for folders played as one build, in build order: each folder's
// scenes are read with the templates of the folders before it too.
LevelDataReport CheckLevelData(const std::vector<std::filesystem::path>& content_dirs,
                               std::vector<EnemyKind> kinds = {std::begin(kEnemyKinds),
                                                               std::end(kEnemyKinds)});

// The command line's check: a mismatch a line on `err` and exit status 1, or
// one summary line on `out` and 0; a file that cannot be read is its one line
// on `err` and 2. The program runs it on content it has loaded and checked
// as at start (src/app/application.cpp), so what it reads is sound.
int RunLevelDataCheck(const std::filesystem::path& content_dir, std::ostream& out,
                      std::ostream& err);
int RunLevelDataCheck(const std::vector<std::filesystem::path>& content_dirs, std::ostream& out,
                      std::ostream& err);

}  // namespace game

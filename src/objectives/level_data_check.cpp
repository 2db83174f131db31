/*
 * Compares the per-level tables stored in scenes with the objects each level's set holds, and
 * reports every disagreement found as a line of text. RunLevelDataCheck turns the result into
 * output and an exit code; CheckLevelData goes through the folders and their scenes;
 * CheckSceneLevels runs one SceneCheck over each level placement of a scene. SceneCheck and Level
 * append to one shared vector, so a scene's lines come out by placement and then by level number.
 */
#include "objectives/level_data_check.h"

#include <functional>
#include <ostream>

#include "mission/mission_complete_handler.h"
#include "objectives/scene_outline.h"
#include "platform/core/engine.h"

namespace game {

using nlohmann::json;

std::string LevelMismatch::Line() const {
  return scene + ": level " + std::to_string(level) + ": " + what;
}

namespace {

// The noun follows the number: 1 gives "1 child", while 0 and 2 give "0 children" and "2
// children".
std::string Count(std::size_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Fields as the file gives them. A value of the wrong kind is the loader's to
// refuse; here it reads as absent.
bool Bool(const OutlineComponent& c, const char* name) {
  auto it = c.fields.find(name);
  return it != c.fields.end() && it->is_boolean() && it->get<bool>();
}

// A number written as 2.0 is no integer to the JSON library, so it too yields the fallback.
int Int(const OutlineComponent& c, const char* name, int fallback) {
  auto it = c.fields.find(name);
  return it != c.fields.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

std::vector<int> Ints(const OutlineComponent* c, const char* name) {
  std::vector<int> out;
  if (!c) return out;
  auto it = c->fields.find(name);
  if (it == c->fields.end() || !it->is_array()) return out;
  // An entry of the wrong kind becomes 0 instead of being dropped, so the entries after it keep
  // their index and with it their level.
  for (const json& v : *it) out.push_back(v.is_number_integer() ? v.get<int>() : 0);
  return out;
}

// A reference written {"object": PATH} (or {"component": ...}); null names nothing.
bool Names(const json& reference) {
  // Only the shape is looked at: an empty object names nothing, and whether the path leads to an
  // object is not tested here.
  return reference.is_object() && !reference.empty();
}

// One level: its number, and the lines it gets.
class Level {
 public:
  // Keeps references to the scene name and the output vector, so a Level must not outlive either;
  // Placement makes a new one for each number.
  Level(const std::string& scene, int number, std::vector<LevelMismatch>& out)
      : scene_(scene), number_(number), out_(out) {}

  // Levels count from 1 and tables from 0. Placement starts at 1, so the subtraction does not go
  // below zero.
  std::size_t index() const { return static_cast<std::size_t>(number_ - 1); }
  void Say(std::string what) { out_.push_back(LevelMismatch{scene_, number_, std::move(what)}); }

  // The level's entry of `table` against `can`, what the level's objects
  // bring (`brings`, in words). The entry counts `one` or `many` ("bomb to
  // plant", "bombs to plant").
  void Entry(const std::vector<int>& table, const std::string& table_name, const std::string& one,
             const std::string& many, int can, const std::string& brings) {
    // A table that is too short is reported even when the level's objects bring nothing: with two
    // entries, level 3 has index 2 and gets "has no entry for it (2 entries)".
    if (index() >= table.size()) {
      Say(table_name + " has no entry for it (" + Count(table.size(), "entry", "entries") +
          "); the level's objects " + brings);
    } else if (const int says = table[index()]; says != can) {
      // If EnemiesInlevel holds 4 and the set can bring 3 deaths, the line reads "EnemiesInlevel
      // says 4 enemies to kill; the level's objects can bring 3 enemy deaths".
      Say(table_name + " says " + std::to_string(says) + " " + (says == 1 ? one : many) +
          "; the level's objects " + brings);
    }
  }

 private:
  const std::string& scene_;
  int number_;
  std::vector<LevelMismatch>& out_;
};

// Checks one scene. It keeps references to the caller's scene name, roots, kinds and output, and
// pointers to components found in the roots, so all of these must stay in place while it is used.
class SceneCheck {
 public:
  SceneCheck(const std::string& scene, const std::vector<OutlineObject>& roots,
             const std::vector<EnemyKind>& kinds, std::vector<LevelMismatch>& out)
      : scene_(scene), roots_(roots), kinds_(kinds), out_(out) {
    // The search ends at the first root that yields an icon holder; one under a later root is not
    // compared. The same goes for the complete handler below.
    for (const OutlineObject& root : roots_)
      if (const OutlineObject* o = root.FindWith("BombIconHolderScript")) {
        icons_ = o->Component("BombIconHolderScript");
        break;
      }
    for (const OutlineObject& root : roots_)
      if (const OutlineObject* o = root.FindWith("MissionCompleteHandler")) {
        complete_ = o->Component("MissionCompleteHandler");
        break;
      }
  }

  // The placement on `holder`, whose children are the levels' object sets.
  void Placement(const OutlineObject& holder) {
    // Tables are read once per placement. A scene without an icon holder or complete handler
    // leaves its pointer null, which Ints turns into an empty table.
    const OutlineComponent* placement = holder.Component("LevelPlacementManager");
    const std::vector<int> enemies = Ints(placement, "EnemiesInlevel");
    const std::vector<int> bombs = Ints(placement, "bombInLevel");
    const std::vector<int> icons = Ints(icons_, "bombPlantationInLevel");
    const std::vector<int> rewards = Ints(complete_, "RewardedAmount");
    for (int number = 1; number <= kLevelsPerScene; ++number) {
      Level level(scene_, number, out_);
      // A set belongs to a level by its position alone: child 0 is level 1. Without a set there is
      // nothing to compare, so the other checks are skipped for that number.
      if (level.index() >= holder.children.size()) {
        level.Say("the LevelPlacementManager has no object set for it (" +
                  Count(holder.children.size(), "child", "children") + ")");
        continue;
      }
      const OutlineObject& set = holder.children[level.index()];
      const int deaths = Deaths(set);
      level.Entry(
          enemies, "EnemiesInlevel", "enemy to kill", "enemies to kill", deaths,
          "can bring " + Count(static_cast<std::size_t>(deaths), "enemy death", "enemy deaths"));
      Bombs(level, set, bombs, icons);
      Doors(level, set);
      Destination(level, set, holder);
      Reward(level, rewards);
    }
  }

 private:
  // Each component found adds its kind's number of agents: three components of a kind with 2
  // agents make 6 deaths. A type listed twice in the kinds would be counted twice.
  int Deaths(const OutlineObject& set) const {
    int deaths = 0;
    for (const EnemyKind& kind : kinds_)
      deaths += kind.agents * static_cast<int>(set.FindAll(kind.type).size());
    return deaths;
  }

  void Bombs(Level& level, const OutlineObject& set, const std::vector<int>& bombs,
             const std::vector<int>& icons) const {
    const auto places = set.FindAll("BombAdjuster");
    const std::size_t n = places.size();
    const std::string have = "have " + Count(n, "bomb place", "bomb places") + " (BombAdjuster)";
    level.Entry(bombs, "bombInLevel", "bomb to set off", "bombs to set off", static_cast<int>(n),
                have);
    // The rules below know only none, one or two places, as BombAdjuster does: it waits for a
    // count of 2 and hides icon 0 or 1. Going on would only add misleading lines.
    if (n > 2) {
      level.Say("the level's objects " + have + "; a level has one or two");
      return;
    }

    // Any value but 1 or 2 shows no icon, which is right for a level without bombs.
    const bool shows_icons =
        level.index() < icons.size() && (icons[level.index()] == 1 || icons[level.index()] == 2);
    // With no bomb places, an icon entry of 0 or 5 passes, but a 1 or 2 is compared and reported.
    // A missing icon holder matters only if there are places, since its empty table shows no
    // icons.
    if (n > 0 || shows_icons) {
      if (!icons_)
        level.Say("the scene has no BombIconHolderScript; the level's objects " + have);
      else
        level.Entry(icons, "bombPlantationInLevel", "bomb to plant", "bombs to plant",
                    static_cast<int>(n), have);
    }

    std::size_t marked = 0;
    for (const OutlineComponent* place : places) marked += Bool(*place, "isMultiBomb") ? 1 : 0;
    // Both places of a pair need the mark. An unmarked one would reveal the detonation place on
    // its own plant, without waiting for the other bomb; a lone marked one adds just one to a
    // count that must reach 2.
    const std::size_t want_marked = n == 2 ? 2 : 0;
    if (marked != want_marked)
      level.Say("isMultiBomb is set on " + std::to_string(marked) + " of the level's " +
                Count(n, "bomb place", "bomb places") + "; expected " +
                std::to_string(want_marked));

    const std::size_t detonations = set.FindAll("BombTriggerScript").size();
    // One detonation place serves the whole level, whether it has one bomb or two.
    const std::size_t want_detonations = n > 0 ? 1 : 0;
    if (detonations != want_detonations)
      level.Say("the level's objects have " +
                Count(detonations, "detonation place", "detonation places") +
                " (BombTriggerScript) for " + Count(n, "bomb place", "bomb places") +
                "; expected " + std::to_string(want_detonations));
  }

  // The complete screen counts the reward up in whole steps, so a reward
  // between two steps would show more than is paid.
  static void Reward(Level& level, const std::vector<int>& rewards) {
    constexpr int step = MissionCompleteHandler::kCountUpStep;
    // A level without a reward entry, or a scene without a complete handler, gets no line from
    // this check.
    if (level.index() >= rewards.size()) return;
    const int says = rewards[level.index()];
    if (says % step != 0)
      level.Say("RewardedAmount says " + std::to_string(says) + "; a level's reward is a whole " +
                "multiple of " + std::to_string(step) +
                " (the complete screen counts it up in steps of " + std::to_string(step) + ")");
  }

  // DoorOpeningScript skips a door it was not given and still brings up the complete screen, so a
  // zone without one would not stop the level. Two zones with one door between them are reported;
  // a level without zones passes.
  static void Doors(Level& level, const OutlineObject& set) {
    const auto zones = set.FindAll("DoorOpeningScript");
    std::size_t with_door = 0;
    for (const OutlineComponent* zone : zones) {
      auto it = zone->fields.find("door");
      with_door += it != zone->fields.end() && Names(*it) ? 1 : 0;
    }
    if (with_door != zones.size())
      level.Say(Count(zones.size(), "door zone", "door zones") + " (DoorOpeningScript), " +
                std::to_string(with_door) + " of them naming the door it opens");
  }

  // A level with waypoints, or with a navigation manager of its own, needs the
  // destination its distance label measures to.
  void Destination(Level& level, const OutlineObject& set, const OutlineObject& holder) const {
    const std::size_t waypoints = set.FindAll("TargetPassDetector").size();
    const OutlineObject* holder_of_nav = set.FindWith("NavigationManager");
    if (!holder_of_nav && waypoints == 0) return;
    // A manager inside the level's own set comes first, then one outside all the sets of this
    // placement. One in another level's set is not accepted.
    if (!holder_of_nav) holder_of_nav = OutsideLevels(holder, "NavigationManager");
    if (!holder_of_nav) {
      level.Say(Count(waypoints, "waypoint", "waypoints") +
                " (TargetPassDetector) and no NavigationManager");
      return;
    }
    const OutlineComponent& nav = *holder_of_nav->Component("NavigationManager");
    // An absent distPoint reads as 0, the first destination.
    const int index = Int(nav, "distPoint", 0);
    std::size_t destinations = 0;
    bool named = false;
    if (auto it = nav.fields.find("destinationPoint"); it != nav.fields.end() && it->is_array()) {
      destinations = it->size();
      // An index in range still fails when its entry is null. With two destinations, distPoint 2
      // is out of range and is reported as naming none of 2.
      named = index >= 0 && static_cast<std::size_t>(index) < destinations &&
              Names((*it)[static_cast<std::size_t>(index)]);
    }
    if (!named)
      level.Say("destination index " + std::to_string(index) + " (distPoint) names none of " +
                Count(destinations, "destination", "destinations") + " (destinationPoint)");
  }

  // The first object with a `type` component in the scene, not counting the
  // level sets under `holder`.
  const OutlineObject* OutsideLevels(const OutlineObject& holder, std::string_view type) const {
    // A std::function, because the lambda has to call itself by name; it captures locals by
    // reference and is used only within this call.
    std::function<const OutlineObject*(const OutlineObject&)> walk =
        [&](const OutlineObject& o) -> const OutlineObject* {
      if (o.Component(type)) return &o;
      // Tested after the component, so a manager on the holder itself still counts while the level
      // sets below it are left out. The comparison is by address: the holder must be the very
      // object in the roots, not a copy.
      if (&o == &holder) return nullptr;
      for (const OutlineObject& child : o.children)
        if (const OutlineObject* found = walk(child)) return found;
      return nullptr;
    };
    for (const OutlineObject& root : roots_)
      if (const OutlineObject* found = walk(root)) return found;
    return nullptr;
  }

  const std::string& scene_;
  const std::vector<OutlineObject>& roots_;
  const std::vector<EnemyKind>& kinds_;
  std::vector<LevelMismatch>& out_;
  const OutlineComponent* icons_ = nullptr;
  const OutlineComponent* complete_ = nullptr;
};

// Collects depth first, parents before children, and goes on below a match, so a placement nested
// under another is found too. The pointers lead into the caller's objects.
void Placements(const OutlineObject& o, std::vector<const OutlineObject*>& out) {
  if (o.Component("LevelPlacementManager")) out.push_back(&o);
  for (const OutlineObject& child : o.children) Placements(child, out);
}

}  // namespace

std::vector<LevelMismatch> CheckSceneLevels(const std::string& scene,
                                            const std::vector<OutlineObject>& roots,
                                            const std::vector<EnemyKind>& kinds) {
  std::vector<const OutlineObject*> placements;
  for (const OutlineObject& root : roots) Placements(root, placements);
  std::vector<LevelMismatch> mismatches;
  SceneCheck check(scene, roots, kinds, mismatches);
  for (const OutlineObject* holder : placements) check.Placement(*holder);
  return mismatches;
}

bool HoldsLevelPlacement(const std::vector<OutlineObject>& roots) {
  for (const OutlineObject& root : roots)
    if (root.FindWith("LevelPlacementManager")) return true;
  return false;
}

LevelDataReport CheckLevelData(const std::filesystem::path& content_dir,
                               std::vector<EnemyKind> kinds) {
  return CheckLevelData(std::vector<std::filesystem::path>{content_dir}, std::move(kinds));
}

LevelDataReport CheckLevelData(const std::vector<std::filesystem::path>& content_dirs,
                               std::vector<EnemyKind> kinds) {
  LevelDataReport report;
  ContentOutline content;
  for (const std::filesystem::path& dir : content_dirs) {
    // Each folder is read with the outline of the folders before it at hand, so the order of the
    // folders matters.
    content = ContentOutline::Read(dir, content);
    for (const std::string& scene : content.buildList()) {
      const std::vector<OutlineObject> roots = content.Scene(scene);
      // Scenes without a placement are left out of the report, so the scene count printed at the
      // end covers only those really checked.
      if (!HoldsLevelPlacement(roots)) continue;
      report.scenes.push_back(scene);
      for (LevelMismatch& m : CheckSceneLevels(scene, roots, kinds))
        report.mismatches.push_back(std::move(m));
    }
  }
  return report;
}

int RunLevelDataCheck(const std::filesystem::path& content_dir, std::ostream& out,
                      std::ostream& err) {
  return RunLevelDataCheck(std::vector<std::filesystem::path>{content_dir}, out, err);
}

// Returns 0 when everything agrees, 1 when there are mismatches and 2 on a SceneError. Mismatches
// and errors go to `err`, the success line to `out`; other exceptions pass through to the caller.
int RunLevelDataCheck(const std::vector<std::filesystem::path>& content_dirs, std::ostream& out,
                      std::ostream& err) {
  LevelDataReport report;
  try {
    // A SceneError part way leaves the report unassigned, so mismatches found before it are not
    // printed, only the error.
    report = CheckLevelData(content_dirs);
  } catch (const sl::SceneError& e) {
    err << e.what() << "\n";
    return 2;
  }
  for (const LevelMismatch& m : report.mismatches) err << m.Line() << "\n";
  if (!report.mismatches.empty()) return 1;
  std::string folders;
  for (const std::filesystem::path& dir : content_dirs)
    folders += (folders.empty() ? "" : " and ") + dir.string();
  // Folders "base" and "extra" are written as "base and extra". Content with no level placement
  // also ends here, with "0 scenes" and exit code 0.
  out << folders << ": the level data of " << Count(report.scenes.size(), "scene", "scenes")
      << " agrees with its levels' objects\n";
  return 0;
}

}  // namespace game

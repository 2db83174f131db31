// The level data check on small content folders of its own: one whose tables
// all agree, one with mistakes sown in, and single changes to the first, each
// of which must come out as its line.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "objectives/level_data_check.h"
#include "platform/core/engine.h"
#include "platform/core/json_place.h"

namespace game {
namespace {

using nlohmann::json;

// Folder paths are joined as plain strings because the messages under test repeat the path just as
// it was passed in, and several expectations below are built from these constants.
const std::string kFixtures = std::string(STRIKELINE_TEST_DIR) + "/fixtures";
const std::string kClean = kFixtures + "/clean";

// Copies the shared table into a vector, so that a test can append a kind of its own without
// touching what other tests see.
std::vector<EnemyKind> DefaultKinds() {
  return {std::begin(kEnemyKinds), std::end(kEnemyKinds)};
}

// Keeps the order of the mismatches, so a comparison with the result checks order as well as
// wording. An empty result means full agreement.
std::vector<std::string> Lines(const std::vector<LevelMismatch>& mismatches) {
  std::vector<std::string> out;
  for (const LevelMismatch& m : mismatches) out.push_back(m.Line());
  return out;
}

// The clean folder's Yard scene with a change made to its JSON, checked.
std::vector<std::string> CheckEdited(const std::function<void(json&)>& edit,
                                     const std::vector<EnemyKind>& kinds = DefaultKinds()) {
  // Each call reads the folder and the scene afresh and edits only the JSON in memory, so edits
  // never add up between calls or reach the fixture on disk.
  const ContentOutline content = ContentOutline::Read(kClean);
  json scene = sl::ReadJsonFile(kClean + "/scenes/Yard.json");
  edit(scene);
  // The edited JSON goes back through the parser as text under the bare name "Yard.json". Parse
  // errors from here therefore start with that name and not with a folder path, while mismatch
  // lines start with the scene name "Yard".
  return Lines(CheckSceneLevels("Yard", content.ParseScene("Yard.json", scene.dump()), kinds));
}

TEST(LevelDataCheck, TheCleanFolderAgreesEverywhere) {
  const LevelDataReport report = CheckLevelData(kClean);
  // Without this, a check that found no scene at all would pass as well, since it too would have
  // no mismatches.
  EXPECT_EQ(report.scenes, std::vector<std::string>{"Yard"}) << "the menu holds no placement";
  EXPECT_EQ(Lines(report.mismatches), std::vector<std::string>{});
}

TEST(LevelDataCheck, TheSownMistakesComeOutOneLineEach) {
  // The whole list is compared, so an extra line fails as much as a lost one. Level 2 gives two
  // lines for one pair of bomb places because bombInLevel and bombPlantationInLevel are separate
  // tables, each held against the objects. Level n is child n - 1, so 9 children leave level 10
  // without a set.
  EXPECT_EQ(Lines(CheckLevelData(kFixtures + "/seeded").mismatches),
            (std::vector<std::string>{
                "Yard: level 1: EnemiesInlevel says 3 enemies to kill; the level's objects can "
                "bring 2 enemy deaths",
                "Yard: level 2: bombInLevel says 1 bomb to set off; the level's objects have 2 "
                "bomb places (BombAdjuster)",
                "Yard: level 2: bombPlantationInLevel says 1 bomb to plant; the level's objects "
                "have 2 bomb places (BombAdjuster)",
                "Yard: level 10: the LevelPlacementManager has no object set for it (9 children)",
            }));
}

// Folders played as one build: the later folder's scene is read with the
// clean folder's templates, and its lines come after the clean folder's (none).
TEST(LevelDataCheck, ALaterFolderIsReadWithTheEarlierFoldersTemplates) {
  const std::string later = kFixtures + "/later";
  const LevelDataReport report = CheckLevelData(std::vector<std::filesystem::path>{kClean, later});
  EXPECT_EQ(report.scenes, (std::vector<std::string>{"Yard", "Annex"}));
  // One line in all: the clean folder adds none even when it is read together with another.
  EXPECT_EQ(Lines(report.mismatches),
            std::vector<std::string>{"Annex: level 2: EnemiesInlevel says 1 enemy to kill; the "
                                     "level's objects can bring 0 enemy deaths"});
  // Alone, the later folder names a template it does not have.
  try {
    CheckLevelData(later);
    // FAIL records the failure and returns from the test; it throws nothing, so the handler below
    // sees only what the check throws.
    FAIL() << "the later folder was read without the clean folder's templates";
  } catch (const sl::SceneError& e) {
    // Read from a folder, the file is named by its full path, and the place inside it by
    // zero-based indexes.
    EXPECT_EQ(std::string(e.what()), later +
                                         "/scenes/Annex.json: objects[0].children[0].children[0]."
                                         "template: unknown template \"Squad\"");
  }
}

// One change to the clean scene, a JSON pointer set to a value (or removed),
// and the lines it must give.
struct Edit {
  // Becomes part of the test's name through the generator at the end of the table, so it must be
  // unique and made of letters and digits.
  const char* name;
  // Not owned. It points into a string literal or one of the namespace-scope strings below, which
  // live as long as the program; the c_str() of a temporary would dangle by the time the test
  // runs.
  const char* pointer;
  // A nullptr here is not the same as nullopt: it sets the place to a JSON null and keeps the key,
  // as the door case does, while nullopt takes the key or list element away.
  std::optional<json> value;  // none: removed
  // The full result in order; a line that is not listed fails the case.
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const Edit& e, std::ostream* os) {
  *os << e.name;
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this function: the
// test is marked failed, but the caller goes on to check the unedited scene.
void Apply(const Edit& e, json& scene) {
  const json::json_pointer at(e.pointer);
  // A value may go one past the end of a list; anything else changes what is there.
  ASSERT_TRUE(scene.contains(e.value ? at.parent_pointer() : at)) << e.pointer;
  if (e.value) {
    // Indexing by pointer creates a missing key, or appends when the index equals the list's
    // length. An index further out would fill the gap with nulls, so a new list element must go
    // directly at the end.
    scene[at] = *e.value;
    return;
  }
  // Removal goes through the parent, by index for a list and by key for an object. Taking out a
  // list element moves the later ones down by one, which would shift level numbers if a set in the
  // middle were removed.
  json& parent = scene[at.parent_pointer()];
  if (parent.is_array())
    parent.erase(std::stoul(at.back()));
  else
    parent.erase(at.back());
}

class LevelDataEdits : public ::testing::TestWithParam<Edit> {};

// One test body for the whole table; a new rule of the check needs only a new row.
TEST_P(LevelDataEdits, GiveTheirLines) {
  EXPECT_EQ(CheckEdited([&](json& scene) { Apply(GetParam(), scene); }), GetParam().lines);
}

constexpr const char* kLevels = "/objects/1/children";
// Turns a level number, counted from 1, into its place in the list, counted from 0: Level(4,
// "/children/2") gives "/objects/1/children/3/children/2".
std::string Level(int n, const std::string& rest = "") {
  return std::string(kLevels) + "/" + std::to_string(n - 1) + rest;
}
// The tables sit on the same object that holds the level sets. Their entries count from 0 too, so
// level 7's enemy count is entry 6.
const std::string kTables = "/objects/1/components/0/fields";

// Pointers are kept as strings for the table below.
const std::string kEnemies1 = kTables + "/EnemiesInlevel/0";
const std::string kEnemies7 = kTables + "/EnemiesInlevel/6";
// The second of two generators in level 1, each good for one death: without it the level's 2 drops
// to 1.
const std::string kSpawnerB = Level(1, "/children/1");
const std::string kSquad = Level(4, "/children/2");
const std::string kSquadOverrides = kSquad + "/overrides";
const std::string kBombs2 = kTables + "/bombInLevel/1";
const std::string kBombTable = kTables + "/bombInLevel";
// This table belongs to the icon holder on another object, the one kIconHolder removes, and so is
// not under kTables. Entry 2 is level 3.
const std::string kIcons3 = "/objects/0/children/0/components/0/fields/bombPlantationInLevel/2";
// One of level 3's two bomb places gets its isMultiBomb mark from these overrides; without them
// one mark of two is left.
const std::string kOverride3 = Level(3, "/children/0/overrides");
const std::string kMulti2 = Level(2, "/children/0/components/0/fields/isMultiBomb");
const std::string kDetonate2 = Level(2, "/children/1");
const std::string kDoor4 = Level(4, "/children/0/components/1/fields/door");
const std::string kDist8 = Level(8, "/children/0/components/0/fields/distPoint");
const std::string kHudNav = "/objects/0/children/1";
const std::string kIconHolder = "/objects/0/children/0";
// The last set in the list, so removing it leaves the numbers of levels 1 to 9 as they were.
const std::string kLevel10 = Level(10);
// Used to add a place, not to change one: level 3 goes from 2 bomb places to 3.
const std::string kThirdBomb = Level(3, "/children/4");

// Each row makes a single change, so its lines can be traced to it. The Squad rows show how copies
// count: level 4 needs 3 deaths, removing the copy leaves 1, so the copy brings 2, and a generator
// added inside it makes 4. One change may break several rules: a third bomb place disagrees with
// bombInLevel and also exceeds the limit of two. In the reward row 0 and -500 pass as multiples of
// 500, while 1200 and 750 do not.
INSTANTIATE_TEST_SUITE_P(
    Changes, LevelDataEdits,
    ::testing::Values(
        Edit{"OneKillTooMany",
             kEnemies1.c_str(),
             3,
             {"Yard: level 1: EnemiesInlevel says 3 enemies to kill; the level's objects can bring "
              "2 enemy deaths"}},
        Edit{"AGeneratorFewer",
             kSpawnerB.c_str(),
             std::nullopt,
             {"Yard: level 1: EnemiesInlevel says 2 enemies to kill; the level's objects can bring "
              "1 enemy death"}},
        Edit{"ASquadTemplateFewer",
             kSquad.c_str(),
             std::nullopt,
             {"Yard: level 4: EnemiesInlevel says 3 enemies to kill; the level's objects can bring "
              "1 enemy death"}},
        Edit{"AGeneratorAddedInsideASquadCopy",
             kSquadOverrides.c_str(),
             json::parse(
                 R"([{"path": "Left", "children": [{"template": "Spawner", "name": "Extra"}]}])"),
             {"Yard: level 4: EnemiesInlevel says 3 enemies to kill; the level's objects can bring "
              "4 enemy deaths"}},
        Edit{"SoldiersLowerNoCount",
             kEnemies7.c_str(),
             1,
             {"Yard: level 7: EnemiesInlevel says 1 enemy to kill; the level's objects can bring 0 "
              "enemy deaths"}},
        Edit{"BombsForOnePlace",
             kBombs2.c_str(),
             2,
             {"Yard: level 2: bombInLevel says 2 bombs to set off; the level's objects have 1 bomb "
              "place (BombAdjuster)"}},
        Edit{"ATableEntryShort",
             kBombTable.c_str(),
             json{0, 1, 2, 0, 0, 0, 0, 0, 0},
             {"Yard: level 10: bombInLevel has no entry for it (9 entries); the level's objects "
              "have 0 bomb places (BombAdjuster)"}},
        Edit{"IconsForOneOfTwo",
             kIcons3.c_str(),
             1,
             {"Yard: level 3: bombPlantationInLevel says 1 bomb to plant; the level's objects "
              "have 2 bomb places (BombAdjuster)"}},
        Edit{"ATwoBombPlaceUnmarked",
             kOverride3.c_str(),
             std::nullopt,
             {"Yard: level 3: isMultiBomb is set on 1 of the level's 2 bomb places; expected 2"}},
        Edit{"AOneBombPlaceMarked",
             kMulti2.c_str(),
             true,
             {"Yard: level 2: isMultiBomb is set on 1 of the level's 1 bomb place; expected 0"}},
        Edit{"ThreeBombPlaces",
             kThirdBomb.c_str(),
             json{{"name", "BombC"}, {"components", {{{"type", "BombAdjuster"}}}}},
             {"Yard: level 3: bombInLevel says 2 bombs to set off; the level's objects have 3 bomb "
              "places (BombAdjuster)",
              "Yard: level 3: the level's objects have 3 bomb places (BombAdjuster); a level has "
              "one or two"}},
        Edit{"NoDetonationPlace",
             kDetonate2.c_str(),
             std::nullopt,
             {"Yard: level 2: the level's objects have 0 detonation places (BombTriggerScript) for "
              "1 bomb place; expected 1"}},
        Edit{"NoIconHolder",
             kIconHolder.c_str(),
             std::nullopt,
             {"Yard: level 2: the scene has no BombIconHolderScript; the level's objects have 1 "
              "bomb place (BombAdjuster)",
              "Yard: level 3: the scene has no BombIconHolderScript; the level's objects have 2 "
              "bomb places (BombAdjuster)"}},
        Edit{"ADoorZoneWithoutItsDoor",
             kDoor4.c_str(),
             nullptr,
             {"Yard: level 4: 1 door zone (DoorOpeningScript), 0 of them naming the door it "
              "opens"}},
        Edit{"ADestinationIndexOnNothing",
             kDist8.c_str(),
             0,
             {"Yard: level 8: destination index 0 (distPoint) names none of 2 destinations "
              "(destinationPoint)"}},
        Edit{"WaypointsWithoutANavigationManager",
             kHudNav.c_str(),
             std::nullopt,
             {"Yard: level 6: 2 waypoints (TargetPassDetector) and no NavigationManager"}},
        // The complete screen counts a reward up in steps of 500: 1200 would
        // show 1500 while 1200 is paid. A short table is the handler's own
        // business (a level past it pays nothing).
        Edit{"ARewardBetweenTwoSteps",
             "/objects/3",
             json::parse(R"({"name": "Complete", "components": [{"type": "MissionCompleteHandler",
                 "fields": {"RewardedAmount": [1000, 1200, 1500, 0, -500, 750]}}]})"),
             {"Yard: level 2: RewardedAmount says 1200; a level's reward is a whole multiple of "
              "500 (the complete screen counts it up in steps of 500)",
              "Yard: level 6: RewardedAmount says 750; a level's reward is a whole multiple of "
              "500 (the complete screen counts it up in steps of 500)"}},
        Edit{"ALevelSetMissing",
             kLevel10.c_str(),
             std::nullopt,
             {"Yard: level 10: the LevelPlacementManager has no object set for it (9 children)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelDataCheck, AnAgentPlacedInALevelCountsUnderItsKind) {
  auto place_agent = [](json& scene) {
    // Appended beside the components already there, so the level's own 2 deaths still count.
    scene[json::json_pointer(Level(1, "/children/0/components"))].push_back(
        json{{"type", "PlacedAgent"}});
  };
  EXPECT_EQ(CheckEdited(place_agent), std::vector<std::string>{})
      << "a class not among the kinds counts nothing";
  std::vector<EnemyKind> kinds = DefaultKinds();
  // The number is the deaths one such component brings: 2 from the level and 1 from the agent make
  // the 3 expected below.
  kinds.push_back({"PlacedAgent", 1});
  EXPECT_EQ(CheckEdited(place_agent, kinds),
            std::vector<std::string>{"Yard: level 1: EnemiesInlevel says 2 enemies to kill; the "
                                     "level's objects can bring 3 enemy deaths"});
}

// Unlike the test above, this one passes no kinds of its own, so EnemyAI must already count under
// the default ones.
TEST(LevelDataCheck, APlacedAgentOfTheGamesAIBaseCountsOneDeath) {
  auto place_agent = [](json& scene) {
    scene[json::json_pointer(Level(1, "/children/0/components"))].push_back(
        json{{"type", "EnemyAI"}});
  };
  EXPECT_EQ(CheckEdited(place_agent),
            std::vector<std::string>{"Yard: level 1: EnemiesInlevel says 2 enemies to kill; the "
                                     "level's objects can bring 3 enemy deaths"});
}

// What cannot be read as a content file is one line naming the file and the
// place, the same as the program's loader says it.
struct Unreadable {
  const char* name;
  // A function instead of a pointer and a value, because a fault may need two places changed, as
  // the template holding itself does.
  std::function<void(json&)> edit;
  // A single string, not a list: reading stops at the first fault by throwing.
  std::string line;
};

void PrintTo(const Unreadable& u, std::ostream* os) {
  *os << u.name;
}

class UnreadableScenes : public ::testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableScenes, AreOneLine) {
  try {
    CheckEdited(GetParam().edit);
    FAIL() << "read without a word";
  } catch (const sl::SceneError& e) {
    // The whole message is compared, place included. An exception of another type is not caught
    // here and fails the test.
    EXPECT_EQ(e.what(), GetParam().line);
  }
}

// The messages count from 0 where Level counts from 1, so a fault sown in level 5 is reported
// under children[4].
INSTANTIATE_TEST_SUITE_P(
    Faults, UnreadableScenes,
    ::testing::Values(
        Unreadable{
            "UnknownTemplate",
            [](json& s) { s[json::json_pointer(Level(1, "/children/0/template"))] = "Spawn"; },
            "Yard.json: objects[1].children[0].children[0].template: unknown template "
            "\"Spawn\""},
        Unreadable{"ATemplateHoldingItself",
                   [](json& s) {
                     // The three braces make a list holding one object; with one pair fewer,
                     // children would be an object instead of a list.
                     s["templates"]["Loop"] = json{{"children", {{{"template", "Loop"}}}}};
                     // Level 9 uses the template, yet the expected message names the place inside
                     // the template where the loop closes.
                     s[json::json_pointer(Level(9, "/children"))] = {{{"template", "Loop"}}};
                   },
                   "Yard.json: templates.Loop.children[0].template: template \"Loop\" contains "
                   "itself"},
        Unreadable{
            "AnOverrideOfAComponentTheCopyLacks",
            [](json& s) { s[json::json_pointer(Level(8, "/children/2/overrides/0/add"))] = false; },
            "Yard.json: objects[1].children[7].children[2].overrides[0].type: object \".\" "
            "of template \"Marker\" has no EnemyGenerator"},
        Unreadable{
            "AComponentWithoutItsType",
            [](json& s) {
              // An empty object, so that the type is what is lacking; a bare {} would assign null.
              s[json::json_pointer(Level(5, "/children/0/components/0"))] = json::object();
            },
            "Yard.json: objects[1].children[4].children[0].components[0]: missing \"type\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelDataCheckRun, SaysAgreementOnOneLineAndExits0) {
  std::ostringstream out, err;
  EXPECT_EQ(RunLevelDataCheck(kClean, out, err), 0);
  // Agreement goes to the output stream and mismatches to the error stream, so each test also
  // checks that the other stream stays empty.
  EXPECT_EQ(out.str(), kClean + ": the level data of 1 scene agrees with its levels' objects\n");
  EXPECT_EQ(err.str(), "");
}

TEST(LevelDataCheckRun, PutsEachMismatchOnALineAndExits1) {
  std::ostringstream out, err;
  EXPECT_EQ(RunLevelDataCheck(kFixtures + "/seeded", out, err), 1);
  EXPECT_EQ(out.str(), "");
  const std::string lines = err.str();
  // Four line ends for the four mistakes sown in the folder, so the last line is ended too.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 4) << lines;
  EXPECT_TRUE(lines.starts_with("Yard: level 1: EnemiesInlevel says 3")) << lines;
}

TEST(LevelDataCheckRun, NamesEveryFolderOfABuild) {
  std::ostringstream out, err;
  // The same folder given twice counts as 2 scenes: the total is over folders and does not merge
  // equal scene names.
  EXPECT_EQ(RunLevelDataCheck(std::vector<std::filesystem::path>{kClean, kClean}, out, err), 0);
  EXPECT_EQ(out.str(), kClean + " and " + kClean +
                           ": the level data of 2 scenes agrees with its levels' objects\n");
  EXPECT_EQ(err.str(), "");
  // Only out needs emptying for the second run; err has just been checked to be empty.
  out.str("");
  EXPECT_EQ(RunLevelDataCheck({kClean, kFixtures + "/later"}, out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(err.str().starts_with("Annex: level 2: ")) << err.str();
}

TEST(LevelDataCheckRun, AFileThatCannotBeReadIsOneLineAndExit2) {
  std::ostringstream out, err;
  // Status 2 keeps a file that could not be read apart from status 1, where the data was read and
  // disagreed.
  EXPECT_EQ(RunLevelDataCheck(kFixtures + "/malformed", out, err), 2);
  EXPECT_EQ(out.str(), "");
  const std::string line = err.str();
  // Only the start is compared, up to the file, row and column; the rest of the message is left
  // open.
  EXPECT_TRUE(line.starts_with(kFixtures + "/malformed/scenes/Yard.json:3:1: syntax error"))
      << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
}

// The outline reads an unpacked copy as the loader builds it: its children
// among the roots in its place, the copy's own after the template's.
TEST(SceneOutline, AnUnpackedCopysChildrenAreRootsInItsPlace) {
  const ContentOutline content = ContentOutline::Read(kClean);
  // Three cases in one scene: a plain object, a copy that is unpacked and brings a child of its
  // own, and a copy that stays packed.
  const std::vector<OutlineObject> roots = content.ParseScene("Camp.json", R"({
    "templates": {"Camp": {"children": [{"name": "A"}, {"name": "B", "components": [{"type": "BombAdjuster"}]}]}},
    "objects": [{"name": "First"}, {"template": "Camp", "unpack": true, "children": [{"name": "C"}]},
                {"template": "Camp", "name": "Packed"}]})");
  std::vector<std::string> names;
  for (const OutlineObject& root : roots) names.push_back(root.name);
  EXPECT_EQ(names, (std::vector<std::string>{"First", "A", "B", "C", "Packed"}));
  // Index 2 is B, after First and A; unpacking must keep the components of the template's
  // children.
  EXPECT_NE(roots[2].Component("BombAdjuster"), nullptr);
  // The packed copy stays one root, with A and B as its children.
  EXPECT_EQ(roots[4].children.size(), 2u);
}

}  // namespace
}  // namespace game

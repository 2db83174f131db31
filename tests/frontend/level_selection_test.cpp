// The level selection panel: the environment's stored progress gates its ten
// level buttons each time the panel opens.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "menu_fixture.h"
#include "platform/ui/button.h"

namespace game::test {
namespace {

// Opens the menu's level selection for an environment and counts which level buttons can be
// pressed. The environment is chosen through the menu first, and the panel works out its buttons
// when it becomes active, so a test has to close and reopen it to see another environment.
// Counting also checks that the usable levels are unbroken from level 1 and that each lock overlay
// agrees with its button. The last test goes on to press a level and follow it into its scene.
class LevelSelectionTest : public MenuFixture {
 protected:
  sl::Entity& Level(int number) {
    return At("Canvas/LevelSelection/Level" + std::to_string(number));
  }
  bool Usable(int number) {
    sl::Entity& level = Level(number);
    const bool interactable = level.GetComponent<sl::Button>()->interactable;
    // The lock overlay shows exactly while the button is unusable.
    EXPECT_EQ(level.child(0)->activeSelf(), !interactable) << "level " << number;
    return interactable;
  }
  int UsableCount() {
    int usable = 0;
    for (int n = 1; n <= kLevelButtons; ++n) {
      const bool on = Usable(n);
      // Usable levels are always the first ones.
      if (on) {
        EXPECT_EQ(usable, n - 1) << "level " << n << " usable after a locked one";
      }
      usable += on ? 1 : 0;
    }
    return usable;
  }
  // The choice has to come before the activation, because the panel looks up the environment's
  // progress as it opens.
  void Choose(int env) {
    menu().OnEnvSelection(env);
    At("Canvas/LevelSelection").SetActive(true);
  }
  void Close() { At("Canvas/LevelSelection").SetActive(false); }
};

// A progress value and the number of level buttons it should make usable.
struct GateCase {
  const char* name;
  int env;
  std::optional<int> progress;  // stored under every environment's key; none: absent
  int usable;
};

class ProgressGate : public LevelSelectionTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ProgressGate, UnlocksTheFirstLevelsUpToTheStoredProgress) {
  const GateCase& c = GetParam();
  // The same value goes under all three keys, so the cases with environment 0 or 4 end with no
  // usable level because of the environment and not for want of progress.
  if (c.progress)
    for (const char* key : {"PoolEnvProgress", "TurrenEnvProgress", "ForestEnvProgress"})
      store.WriteInt(key, *c.progress);
  OpenMenu();
  Choose(c.env);
  EXPECT_EQ(UsableCount(), c.usable);
  EXPECT_EQ(LevelSelectionScript::Instance->clickedEnvID, c.env);
}

// The result is the progress held within 0 and the ten buttons: 12 gives 10, and -3 gives 0. A key
// that is absent counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Stored, ProgressGate,
    ::testing::Values(GateCase{"FirstRunPool", 1, 1, 1}, GateCase{"TurrenAtFour", 2, 4, 4},
                      GateCase{"ForestComplete", 3, 10, 10}, GateCase{"AboveTen", 1, 12, 10},
                      GateCase{"Zero", 2, 0, 0}, GateCase{"Negative", 3, -3, 0},
                      GateCase{"Absent", 1, std::nullopt, 0},
                      GateCase{"NoEnvironmentChosen", 0, 5, 0},
                      GateCase{"UnknownEnvironment", 4, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSelectionTest, EachEnvironmentReadsItsOwnKey) {
  store.WriteInt("PoolEnvProgress", 2);
  store.WriteInt("TurrenEnvProgress", 7);
  store.WriteInt("ForestEnvProgress", 5);
  OpenMenu();
  // Three different values, so reading another environment's key gives a wrong count.
  for (auto [env, usable] : {std::pair{1, 2}, std::pair{2, 7}, std::pair{3, 5}}) {
    Choose(env);
    EXPECT_EQ(UsableCount(), usable) << "environment " << env;
    Close();
  }
}

// Going from 6 usable levels to 1 means that levels 2 to 6 have to be locked again: opening must
// set every button, not just unlock some.
TEST_F(LevelSelectionTest, ReopeningLocksWhatTheEarlierEnvironmentUnlocked) {
  store.WriteInt("TurrenEnvProgress", 6);
  store.WriteInt("PoolEnvProgress", 1);
  OpenMenu();
  Choose(2);
  ASSERT_EQ(UsableCount(), 6);
  Close();
  Choose(1);
  EXPECT_EQ(UsableCount(), 1);
}

TEST_F(LevelSelectionTest, OpeningPlaysTheLevelSelectionMusic) {
  OpenMenu();
  // Drops what was played while the menu opened, so that only the panel's own music is counted.
  Recorded().Clear();
  Choose(1);
  EXPECT_EQ(Played("levels"), 1u);
}

TEST_F(LevelSelectionTest, AnUnlockedLevelButtonStartsItsLevel) {
  store.WriteInt("TurrenEnvProgress", 3);
  OpenMenu();
  Choose(2);
  // Bound as the content binds it: level n calls GetClickLevelID(n).
  for (int n = 1; n <= kLevelButtons; ++n)
    Level(n).GetComponent<sl::Button>()->AddClickListener([this, n] { menu().GetClickLevelID(n); });
  // With progress 3, level 4 is the first locked one. Its click is refused before any listener
  // runs, so no scene load begins.
  EXPECT_FALSE(Level(4).GetComponent<sl::Button>()->Click()) << "locked";
  EXPECT_FALSE(engine.loadPending());
  EXPECT_TRUE(Level(3).GetComponent<sl::Button>()->Click());
  EXPECT_EQ(holder().selectedLevelID, 3);
  // The click only starts the load; the new scene becomes active some frames later.
  Frames(5);
  EXPECT_EQ(engine.activeScene().name(), "2_scifi2");
}

}  // namespace
}  // namespace game::test

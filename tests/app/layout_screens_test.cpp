// Every screen the game ships passes the layout check (expect layout,
// docs/automation.md) on a desktop's 1280 x 720, a phone's 2400 x 1080 and a
// tablet's 2048 x 1536: each screen reached as a player reaches it, on a fresh
// profile, and checked at the three sizes in that order.
//
// A screen fails with the line of its first fault; a road that breaks before
// the checks fails as that.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/exit_code.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

using sl::test::ProgramRun;
using sl::test::RunProgram;

struct Screen {
  const char* name;
  std::string road;  // the steps that bring it up
};

void PrintTo(const Screen& screen, std::ostream* os) {
  *os << screen.name;
}

const std::string kConsentYes = "click ConsentCanvas/Dialog/Button_Yes\n";
const std::string kMenu = kConsentYes + "pref int currentCash 12500\nload MainMenu\nseconds 1\n";
std::string Level(int env) {
  const std::string e = std::to_string(env);
  return kConsentYes + "set MainDataHolder UserStatsHolder.selectedEnvID " + e +
         "\nset MainDataHolder UserStatsHolder.selectedLevelID 1\nload " + e + "_scifi" + e +
         "\nseconds 0.5\n";
}

const Screen kScreens[] = {
    {"Consent", "frames 1\nexpect active ConsentCanvas/Dialog yes\n"},
    {"Splash", kConsentYes + "frames 1\nexpect scene Splash\n"},
    {"Menu", kMenu},
    {"Settings", kMenu + "click MainCanvas/Setting\n"},
    {"Shop", kMenu + "click MainCanvas/MainPanel/Shop\n"},
    // A card picked: an owned weapon's select button, a locked one's price on
    // the buy button, the grenade pack's count of grenades owned.
    {"ShopOwnedWeapon",
     kMenu + "click MainCanvas/MainPanel/Shop\nclick MainCanvas/Shop/Cards/Pistol\n"},
    {"ShopLockedWeapon",
     kMenu + "click MainCanvas/MainPanel/Shop\nclick MainCanvas/Shop/Cards/AK47\n"},
    {"ShopGrenades",
     kMenu + "click MainCanvas/MainPanel/Shop\nclick MainCanvas/Shop/Cards/Grenades\n"},
    {"Loadout", kMenu + "click MainCanvas/MainPanel/Loadout\nframes 1\n"},
    {"Environments", kMenu + "click MainCanvas/MainPanel/Campaign\n"},
    {"LevelSelection",
     kMenu + "click MainCanvas/MainPanel/Campaign\nclick MainCanvas/EnvSelection/Env1\n"},
    {"MenuCashOffer", kMenu + "click MainCanvas/CashBar/AddCash\n"},
    {"RewardDialog", kMenu + "call AdEmpty AdEmpty.ShowRewardPanel 观看广告增加金币\nframes 1\n"},
    {"PoolHud", Level(1)},
    {"TurrenHud", Level(2)},
    {"ForestHud", Level(3)},
    {"Pause", Level(1) + "click MainCanvas/HUD/Pause\n"},
    {"LevelCashOffer", Level(1) + "click MainCanvas/HUD/AddCash\n"},
    {"WeaponPanel", Level(1) + "click MainCanvas/HUD/WeaponSwitch\n"},
    {"MissionComplete", Level(1) + "show MainCanvas/MissionComplete\nframes 1\n"},
    {"MissionFailed", Level(1) + "show MainCanvas/MissionFailed\nframes 1\n"},
    {"LoopDialog", Level(1) + "call AdEmpty AdEmpty.ShowLoopDialog\nframes 1\n"},
    // The HUD's feedback all at once: the frame-rate readout switched on, the
    // hit markers and the kill mark by the crosshair.
    {"HudFeedback", "pref int showFrameRate 1\n" + Level(2) +
                        "show MainCanvas/HUD/HitMarker\nshow MainCanvas/HUD/HeadshotMarker\n"
                        "show MainCanvas/HUD/KillMark\nframes 1\n"},
    {"PauseWithReadout", "pref int showFrameRate 1\n" + Level(3) + "click MainCanvas/HUD/Pause\n"},
};

const char* const kSizes[] = {"1280x720", "2400x1080", "2048x1536"};

class LayoutScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(LayoutScreens, EveryTextReadsAtTheDesktopPhoneAndTabletSizes) {
  const Screen& screen = GetParam();
  sl::test::TempDir dir;
  std::string script = screen.road;
  for (const char* size : kSizes) script += std::string("expect layout ") + size + "\n";
  const std::filesystem::path file = dir / (std::string(screen.name) + ".script");
  sl::test::WriteBytes(file, script);
  const ProgramRun run = RunProgram("--seed 1 --script '" + file.string() + "'");
  // The road itself must hold: only the layout steps may fail.
  const std::string prefix = file.string() + ":";
  const std::size_t at = run.err.find(prefix);
  std::string line;
  if (at != std::string::npos) {
    line = run.err.substr(at + prefix.size());
    line = line.substr(0, line.find('\n'));
    const std::size_t colon = line.find(": ");
    ASSERT_NE(colon, std::string::npos) << run.err;
    const int failed_at = std::stoi(line.substr(0, colon));
    const int first_check =
        static_cast<int>(std::count(screen.road.begin(), screen.road.end(), '\n')) + 1;
    ASSERT_GE(failed_at, first_check) << "the road to the screen broke: " << run.err;
    line = line.substr(colon + 2);
  }
  EXPECT_EQ(run.exit_code, kExitPassed) << screen.name << ": " << line;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LayoutScreens, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace sl::app::test

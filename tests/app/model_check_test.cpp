// `strikeline --check-content` on the art: a small content folder whose
// figure template (an animator, a skinned puppet and an enemy's gun) is
// copied into a scene beside a weapon holding the same puppet, and a player
// whose rifle holds it too and shoots from the player's view. Each
// case seeds one mistake into the puppet's file, its picture or the wiring,
// and the check says it in one line naming the template or scene, the
// object, the model and the clip or node, and exits 1.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/exit_code.h"
#include "support/model_fixture.h"
#include "support/program_run.h"
#include "support/scenes.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

using sl::test::PuppetSpec;
using sl::test::TempDir;

// What a case changes from the sound folder.
struct Seed {
  PuppetSpec puppet;
  // The figure's EnemyGun fields.
  std::string gunFields = R"({"muzzle": {"object": "Tip"}})";
  // The pistol's Weapon fields (it lies in the range, in no one's hand).
  std::string pistolFields = R"({"muzzle": {"object": "Pistol/Model"}})";
  // The picture at textures/cloth.png: its size, or none when 0.
  int picture = 64;
  int pictureHeight = 64;
};

void WriteFolder(const std::filesystem::path& dir, const Seed& seed) {
  sl::test::WriteContent(dir, {{"Range", R"({"objects": [
      {"template": "Figure"},
      {"name": "Pistol", "components": [{"type": "Weapon", "fields": )" +
                                             seed.pistolFields + R"(}],
       "children": [{"name": "Model", "components": [
         {"type": "Animator", "fields": {"controller": {"asset": "Puppet"}}},
         {"type": "SkinnedMeshRenderer", "fields": {"mesh": {"asset": "Puppet"}}}]}]},
      {"name": "Player", "components": [{"type": "PlayerEvents"}], "children": [
        {"name": "View", "components": [{"type": "FirstPersonCamera"}]},
        {"name": "Rifle", "components": [{"type": "Weapon"}], "children": [{"name": "Model", "components": [
          {"type": "Animator", "fields": {"controller": {"asset": "Puppet"}}},
          {"type": "SkinnedMeshRenderer", "fields": {"mesh": {"asset": "Puppet"}}}]}]}]}]})"}});
  sl::test::WriteBytes(dir / "assets.json", R"({
    "Mesh": {"Puppet": {"model": "models/puppet.glb"}},
    "AnimatorController": {"Puppet": {"states": [
      {"name": "Idle", "clip": "idle", "length": 1, "loop": true},
      {"name": "Wave", "clip": "wave", "length": 0.5}]}}})");
  std::filesystem::create_directories(dir / "templates");
  sl::test::WriteBytes(dir / "templates/Figure.json", R"({
    "components": [{"type": "Animator", "fields": {"controller": {"asset": "Puppet"}}},
                   {"type": "EnemyGun", "fields": )" + seed.gunFields +
                                                          R"(}],
    "children": [{"name": "Mesh", "components": [
                   {"type": "SkinnedMeshRenderer", "fields": {"mesh": {"asset": "Puppet"}}}]},
                 {"name": "Tip", "transform": {"position": [0.8, 1.4, 0]}}]})");
  std::filesystem::create_directories(dir / "models");
  std::filesystem::create_directories(dir / "textures");
  PuppetSpec puppet = seed.puppet;
  puppet.picture = "../textures/cloth.png";
  sl::test::WritePuppet(dir / "models/puppet.glb", puppet);
  if (seed.picture > 0)
    sl::test::WritePng(dir / "textures/cloth.png", seed.picture, seed.pictureHeight,
                       [](int, int) { return glm::u8vec4(200, 200, 200, 255); });
}

struct Case {
  const char* name;
  std::function<void(Seed&)> seed;
  std::vector<std::string> lines;  // on standard error, in order
};

class ModelCheck : public ::testing::TestWithParam<Case> {};

TEST_P(ModelCheck, SaysEachMistakeInOneLineAndExits1) {
  const Case& c = GetParam();
  TempDir dir;
  Seed seed;
  c.seed(seed);
  WriteFolder(dir.path(), seed);
  const sl::test::ProgramRun run =
      sl::test::RunProgram("--check-content --content '" + dir.path().string() + "'");
  std::string expected;
  for (const std::string& line : c.lines) expected += line + "\n";
  EXPECT_EQ(run.err, expected);
  EXPECT_EQ(run.exit_code, c.lines.empty() ? kExitPassed : kExitFailed) << run.err;
}

const std::string kFigure = "template Figure: object \"Figure/Mesh\": model models/puppet.glb: ";
const std::string kFigureGun = "template Figure: object \"Figure\": model models/puppet.glb: ";
const std::string kPistol = "scene Range: object \"Pistol\": model models/puppet.glb: ";

INSTANTIATE_TEST_SUITE_P(
    Seeded, ModelCheck,
    ::testing::Values(
        Case{"Sound", [](Seed&) {}, {}},
        Case{"AClipRemoved",
             [](Seed& s) {
               s.puppet.clips = {{"idle", 1.0f, 0.0f}};
             },
             {kFigure + "no clip \"wave\", which state \"Wave\" of controller \"Puppet\" plays"}},
        Case{"AClipOfAnotherLength",
             [](Seed& s) {
               s.puppet.clips = {{"idle", 1.0f, 0.0f}, {"wave", 0.6f, 90.0f}};
             },
             {kFigure +
              "clip \"wave\" lasts 0.6 s; state \"Wave\" of controller \"Puppet\" says 0.5 s"}},
        Case{"ALengthWithinAMillisecond",
             [](Seed& s) {
               s.puppet.clips = {{"idle", 1.0f, 0.0f}, {"wave", 0.5008f, 90.0f}};
             },
             {}},
        Case{"NoMuzzleNode",
             [](Seed& s) { s.puppet.muzzle = false; },
             {kFigureGun + "no node \"Muzzle\" for the EnemyGun's fire point",
              kPistol + "no node \"Muzzle\" for the Weapon's fire point"}},
        Case{"TheGunsMuzzleUnset",
             [](Seed& s) { s.gunFields = "{}"; },
             {kFigureGun + "the EnemyGun's muzzle is not set, so its shots leave from its object"}},
        // The player's rifle has none and shoots from the view; a weapon in
        // no one's hand has no view to shoot from.
        Case{"AWeaponsMuzzleUnsetOutOfAPlayersHand",
             [](Seed& s) { s.pistolFields = "{}"; },
             {kPistol + "the Weapon's muzzle is not set, so its shots leave from its object"}},
        Case{"TooManyJoints",
             [](Seed& s) { s.puppet.joints = 65; },
             {kFigure + "its skin has 65 joints, more than 64"}},
        Case{"ThePictureMissing",
             [](Seed& s) { s.picture = 0; },
             {kFigure +
              "material \"Cloth\": its picture ../textures/cloth.png: there is no such file"}},
        Case{
            "ThePictureNotAPowerOfTwo",
            [](Seed& s) { s.pictureHeight = 48; },
            {kFigure + "material \"Cloth\": its picture ../textures/cloth.png: the picture is 64 x "
                       "48 pixels; a texture's sides are powers of two, at most 1024"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A model that is not there at all is said where it is first named, once.
TEST(ModelCheckFiles, AModelFileThatIsNotThereIsOneLine) {
  TempDir dir;
  WriteFolder(dir.path(), Seed{});
  std::filesystem::remove(dir / "models/puppet.glb");
  const sl::test::ProgramRun run =
      sl::test::RunProgram("--check-content --content '" + dir.path().string() + "'");
  EXPECT_EQ(run.err, kFigure + "there is no such file\n");
  EXPECT_EQ(run.exit_code, kExitFailed);
}

}  // namespace
}  // namespace sl::app::test

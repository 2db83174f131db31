// The levels' ammunition, read from the environment scenes as written: the
// health of a level's whole cast against what the starting loadout's pistol
// and shotgun take down, and the ammunition crate a level with a big cast
// brings (docs/levels.md, "Ammunition").

#include <gtest/gtest.h>

#include <string>

#include "objectives/scene_outline.h"

namespace bot {
namespace {

// The pistol's 48 rounds of 20; the shotgun's 24 shells of eight pellets of 12.
constexpr double kPistol = 48 * 20;
constexpr double kShotgun = 24 * 8 * 12;

double Health(const game::OutlineComponent& c, const char* field) {
  return c.fields.contains(field) ? c.fields[field].get<double>() : 0;
}

// What every foe of a level set takes down, one a generator may bring beside
// its first counted in: the tactical agents and the dissolving boss, the
// soldiers, the walking boss.
double Cast(const game::OutlineObject& set) {
  double health = 0;
  for (const char* type : {"EnemyHealth", "Soldier", "BossAIScript"})
    for (const game::OutlineComponent* c : set.FindAll(type)) health += Health(*c, "maxHealth");
  for (const game::OutlineComponent* c : set.FindAll("EnemyGenerator"))
    health += 2 * Health(*c, "enemyPower");
  return health;
}

TEST(LevelAmmunition, EveryCastFitsTheLoadoutAndABigOneBringsACrate) {
  const game::ContentOutline content = game::ContentOutline::Read(STRIKELINE_CONTENT_DIR);
  int levels = 0;
  for (const char* scene : {"1_scifi1", "2_scifi2", "3_scifi3"}) {
    for (const game::OutlineObject& root : content.Scene(scene)) {
      const game::OutlineObject* placement = root.FindWith("LevelPlacementManager");
      if (!placement) continue;
      for (std::size_t i = 0; i < placement->children.size(); ++i) {
        const game::OutlineObject& set = placement->children[i];
        SCOPED_TRACE(std::string(scene) + " level " + std::to_string(i + 1));
        ++levels;
        const double cast = Cast(set);
        EXPECT_GT(cast, 0);
        EXPECT_LE(cast, kPistol + kShotgun / 2) << "the shotgun's half is what lands at range";
        // Beyond two thirds of the pistol's, a player who misses one shot in
        // three runs dry with the pistol: the level brings more.
        const bool crate = set.FindWith("AmmunitionCrate") != nullptr;
        EXPECT_EQ(crate, cast > kPistol * 2 / 3) << "cast " << cast;
      }
    }
  }
  EXPECT_EQ(levels, 30);
}

}  // namespace
}  // namespace bot

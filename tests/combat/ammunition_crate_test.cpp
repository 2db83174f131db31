// The ammunition crate: the player walking into it, and only the player,
// gives each firearm it carries the crate's spare clips, once.

#include <gtest/gtest.h>

#include "combat/ammunition_crate.h"
#include "platform/core/engine.h"
#include "platform/fps/player_events.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_set.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"

namespace game {
namespace {

// Moves bodies in and out of a crate's trigger zone and reads the spare clips of the weapons under
// the player. The constructor builds the player with five weapons and the crate at the origin,
// then steps one frame while they are still apart. WalkTo() then brings a body into the zone, and
// Clips() and the crate's active state show whether it was emptied.
constexpr double kFrame = 1.0 / 60;
// Ten units off, well outside the 1.4 wide zone, so a body starts outside and going back there
// ends its overlap.
const glm::vec3 kAway{0, 0, -10};

class AmmunitionCrateTest : public ::testing::Test {
 protected:
  AmmunitionCrateTest() {
    player = &Walker("Player", "Player");
    player->AddComponent<sl::PlayerEvents>();
    // Spare clips as a level leaves them: the pistol spent, the shotgun on its last.
    for (const auto& [name, spare] : {std::pair{"1Knife", 0},
                                      {"2Pistol", 0},
                                      {"3Shotgun", 1},
                                      {"5GrenadeThrow", 0},
                                      {"11GrenadeLauncherGun123", 0}}) {
      auto* weapon = engine.CreateEntity(name, player).AddComponent<sl::Weapon>();
      weapon->clips = spare;
    }
    player->AddComponent<sl::WeaponSet>();
    crateObject = &engine.CreateEntity("Crate");
    auto* zone = crateObject->AddComponent<sl::BoxCollider>();
    zone->SetSize({1.4f, 1.2f, 1.4f});
    zone->SetTrigger(true);
    crate = crateObject->AddComponent<AmmunitionCrate>();
    engine.Step(kFrame);
  }

  // A body that walks into zones, as the player's does.
  sl::Entity& Walker(const std::string& name, const std::string& tag) {
    sl::Entity& e = engine.CreateEntity(name);
    e.SetTag(tag);
    e.transform().SetPosition(kAway);
    e.AddComponent<sl::BoxCollider>()->SetSize({0.6f, 1.8f, 0.6f});
    // Kinematic, so the body stays where the test puts it instead of falling or being pushed.
    e.AddComponent<sl::RigidBody>()->SetKinematic(true);
    return e;
  }
  // A jump to the place, not a walk; the three frames after it give the physics time to report the
  // overlap.
  void WalkTo(sl::Entity& walker, glm::vec3 at) {
    walker.transform().SetPosition(at);
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
  }
  // The name must be one of the weapons made in the constructor, as the child is used without a
  // check.
  int Clips(const char* weapon) {
    return player->FindChild(weapon)->GetComponent<sl::Weapon>()->clips;
  }

  sl::Engine engine;
  sl::Entity* player = nullptr;
  sl::Entity* crateObject = nullptr;
  AmmunitionCrate* crate = nullptr;
};

TEST_F(AmmunitionCrateTest, GivesEachFirearmItsClipsOnceAndOnlyToThePlayer) {
  sl::Entity& enemy = Walker("Enemy", "Untagged");
  WalkTo(enemy, {0, 0, 0});
  EXPECT_TRUE(crateObject->activeSelf()) << "only the player empties the crate";
  EXPECT_EQ(Clips("2Pistol"), 0);

  WalkTo(*player, {0, 0, 0});
  EXPECT_FALSE(crateObject->activeSelf());
  EXPECT_EQ(Clips("2Pistol"), 2);
  // The clips are added to what is left, not set: the shotgun had one, and 1 + 2 = 3.
  EXPECT_EQ(Clips("3Shotgun"), 3);
  EXPECT_EQ(Clips("11GrenadeLauncherGun123"), 2);
  EXPECT_EQ(Clips("1Knife"), 0) << "the knife needs none";
  EXPECT_EQ(Clips("5GrenadeThrow"), 0) << "grenades are the profile's stock";

  // Leaving first makes the return a new entry into the zone, not a continued stay.
  WalkTo(*player, kAway);
  WalkTo(*player, {0, 0, 0});
  EXPECT_EQ(Clips("2Pistol"), 2) << "an emptied crate gives nothing more";
}

TEST_F(AmmunitionCrateTest, ACopyMayGiveAnotherNumberOfClips) {
  // Changed after the crate's first frame, yet it counts, since the number is read at the pickup:
  // 0 + 5 for the pistol, 1 + 5 for the shotgun.
  crate->clips = 5;
  WalkTo(*player, {0, 0, 0});
  EXPECT_EQ(Clips("2Pistol"), 5);
  EXPECT_EQ(Clips("3Shotgun"), 6);
}

}  // namespace
}  // namespace game

// The weapons in the player's hand in a level on the game's own content: each
// weapon's model is drawn by the weapon camera only, its controller times its
// clips by the weapon (a kick within one shot, the reload exactly the
// weapon's reload time, its moments at their fractions and answered by the
// relay beside it), and a gatling's reload sounds its five moments in order
// on the weapon source, each at its moment.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/content_folders.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/fps/player_events.h"
#include "platform/fps/weapon_set.h"
#include "platform/fps/weapon_view_model.h"
#include "platform/render/camera.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "profile/user_stats_holder.h"

namespace sl::app::test {
namespace {

using ::testing::ElementsAre;

// Length of one engine step in seconds, so 30 frames are half a second of game time.
constexpr double kFrame = 1.0 / 60;
constexpr int kWeaponLayer = 10;
// The moments of a reload, as fractions of the weapon's reload time.
constexpr double kMoments[] = {0.15, 0.35, 0.55, 0.75, 0.9};

// Gives each test its own engine on an in-memory profile, already inside a level with a local
// player. SetUp enters the first scene, picks the environment and level on the holder found there,
// and then loads the level by name. A failed assertion in SetUp keeps the test body from running.
class WeaponsInHand : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>();
    LoadContentFolders(*engine, {STRIKELINE_CONTENT_DIR});
    engine->LoadScene(0);  // the first run seeds the profile
    Frames(1);
    auto* holder = engine->FindWithTag("MainDataHolder")->GetComponent<game::UserStatsHolder>();
    holder->selectedEnvID = 1;
    holder->selectedLevelID = 1;
    engine->LoadScene("1_scifi1");
    Frames(30);
    events = PlayerEvents::Local();
    ASSERT_NE(events, nullptr);
    set = events->entity().GetComponent<WeaponSet>();
    ASSERT_NE(set, nullptr);
  }
  // The engine goes first, while the store is still installed; the events and set pointers dangle
  // from here on.
  void TearDown() override { engine.reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(kFrame);
  }
  Entity& At(const std::string& path) {
    Entity* e = engine->FindPath(path);
    EXPECT_NE(e, nullptr) << path;
    return *e;
  }

  // Declaration order counts: members are destroyed in reverse, so the store outlives both the
  // scope that installs it and the engine.
  MemoryStore profile;
  StoreRegistry::Scope installed{profile};
  std::unique_ptr<Engine> engine;
  PlayerEvents* events = nullptr;
  WeaponSet* set = nullptr;
};

TEST_F(WeaponsInHand, OnlyTheWeaponCameraDrawsTheModelsAndItDrawsNothingElse) {
  const Camera* world = At("Player/FirstPersonView").GetComponent<Camera>();
  const Camera* weapon = At("Player/FirstPersonView/WeaponCamera").GetComponent<Camera>();
  ASSERT_NE(world, nullptr);
  ASSERT_NE(weapon, nullptr);
  EXPECT_FALSE(world->DrawsLayer(kWeaponLayer));
  EXPECT_TRUE(world->DrawsLayer(0));
  // Compares the whole mask and not one bit, which is what rules out every other layer: 1u << 10
  // is 1024.
  EXPECT_EQ(weapon->cullingMask, 1u << kWeaponLayer);
  EXPECT_GT(weapon->depth, world->depth) << "drawn over the world";
  EXPECT_FLOAT_EQ(weapon->fieldOfView, 64);
  EXPECT_FLOAT_EQ(weapon->nearClipPlane, 0.02f);
  // Weapon slots count from 1, so the last index is weaponCount() itself.
  for (std::size_t i = 1; i <= set->weaponCount(); ++i) {
    const Weapon* w = set->WeaponAt(static_cast<int>(i));
    const auto models = w->entity().GetComponentsInChildren<WeaponViewModel>(true);
    ASSERT_EQ(models.size(), 1u) << w->weaponName();
    EXPECT_EQ(models[0]->entity().layer(), kWeaponLayer) << w->weaponName();
  }
}

// Which relay answers which moments.
struct Family {
  // Class name of the component that answers the moments, compared letter for letter.
  const char* relay;
  // Operation names in the order of kMoments: the first falls at 0.15 of the reload, the fifth at
  // 0.9.
  std::vector<std::string> moments;
};
// Case matters, so "down" has to stay in lower case to match the controller's event and the
// relay's operation.
const Family kMachineGun{"MachineGunReloadingEffect",
                         {"Up", "BulletsOut", "BulletsIn", "down", "Ready"}};
const Family kGatling{"GatlingReloadingEffect",
                      {"Open", "BulletsOut", "BulletsIn", "Lock", "Ready"}};
const Family kLauncher{"GreanadeLauncherReloadEffect",
                       {"Open", "BulletsOut", "BulletsIn", "Close", "Ready"}};

struct InHand {
  const char* weapon;
  const Family* family;  // null: it does not reload
};
// Rows are found by weapon name, so their order is free, but there must be one for each weapon in
// the set.
const InHand kWeapons[] = {
    {"1Knife", nullptr},
    {"2Pistol", &kMachineGun},
    {"3Shotgun", &kMachineGun},
    {"4AssaultRifle", &kMachineGun},
    {"4MP5", &kMachineGun},
    {"5GrenadeThrow", nullptr},
    {"6AdShotGun", &kMachineGun},
    {"6HeavyMachineGun", &kMachineGun},
    {"7GatlingGun", &kGatling},
    {"8AssaultSniper", &kMachineGun},
    {"11GrenadeLauncherGun123", &kLauncher},
};

TEST_F(WeaponsInHand, EachControllerTimesItsClipsByItsWeapon) {
  // Equal counts, together with each distinct name being found below, show that no weapon goes
  // unchecked.
  ASSERT_EQ(set->weaponCount(), std::size(kWeapons)) << "a weapon without its row here";
  for (const InHand& row : kWeapons) {
    SCOPED_TRACE(row.weapon);
    const Weapon* w = set->WeaponAt(set->IndexOf(row.weapon));
    ASSERT_NE(w, nullptr);
    const Entity& model = w->entity().GetComponentInChildren<WeaponViewModel>(true)->entity();
    const Animator* animator = model.GetComponent<Animator>();
    ASSERT_TRUE(animator && animator->controller);
    const AnimatorController& c = *animator->controller;
    // Turns a negative index into null, so that a missing Reload can be an expected result and not
    // just an error.
    auto state = [&](const char* name) -> const AnimatorState* {
      const int i = c.FindState(name);
      return i < 0 ? nullptr : &c.states()[i];
    };
    for (const char* name : {"Draw", "Idle", "Fire"}) ASSERT_NE(state(name), nullptr) << name;
    EXPECT_EQ(state("Draw")->clip, "draw");
    EXPECT_DOUBLE_EQ(state("Draw")->length, 0.25) << "as long as the switch";
    EXPECT_EQ(state("Idle")->clip, "idle");
    EXPECT_TRUE(state("Idle")->loop);
    EXPECT_EQ(state("Fire")->clip, "fire");
    // The time between shots is 1 / fireRate: at 10 shots a second the clip may last 0.1 s. The
    // small margin absorbs rounding.
    EXPECT_LE(state("Fire")->length, 1.0 / w->fireRate + 1e-9) << "the kick outlasts a shot";
    const AnimatorState* reload = state("Reload");
    if (!row.family) {
      EXPECT_EQ(reload, nullptr);
      continue;
    }
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(reload->clip, "reload");
    EXPECT_NEAR(reload->length, w->reloadTime, 1e-6);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < reload->events.size(); ++i) {
      names.push_back(reload->events[i].operation);
      // An event past the fifth has no fraction to compare with, but its name is already in the
      // list, so the comparison of names below still fails on it.
      if (i < std::size(kMoments)) {
        EXPECT_NEAR(reload->events[i].time, kMoments[i] * w->reloadTime, 1e-6) << i;
      }
    }
    EXPECT_EQ(names, row.family->moments);
    // The relay has to sit on the animator's own object, so only that object's components are
    // searched, by class name.
    const Component* relay = nullptr;
    for (const auto& component : model.components())
      if (component->GetClass().name == row.family->relay) relay = component.get();
    ASSERT_NE(relay, nullptr) << "no " << row.family->relay << " beside the animator";
    for (const std::string& moment : row.family->moments)
      EXPECT_NE(relay->GetClass().FindOperation(moment), nullptr) << moment;
  }
}

// Starts a real reload through the player's events and steps the engine past its end. The
// animator's events should reach the relay, whose one-shots the recording backend keeps with their
// source and game time.
TEST_F(WeaponsInHand, AGatlingReloadSoundsItsFiveMomentsInOrderOnTheWeaponSource) {
  ASSERT_TRUE(set->SelectByName("7GatlingGun"));
  // Half a second, twice the 0.25 s of the Draw clip, so the switch is over before the reload
  // starts.
  Frames(30);
  Weapon* gatling = set->current();
  ASSERT_EQ(gatling->weaponName(), "7GatlingGun");
  // Sets a known count, so the later comparison with clipSize shows a refill, provided clipSize is
  // not 20 itself.
  gatling->ammo = 20;
  auto& audio = AudioSystem::Of(*engine);
  // Drops what was recorded while the level started and the weapon was switched.
  audio.recording()->Clear();
  // Game time has been running since the engine started, so the moments are measured from here.
  const double start = engine->time().time;
  ASSERT_TRUE(events->reload.TryStart());
  Animator& animator = *At("Player/Weapons/7GatlingGun/Model").GetComponent<Animator>();
  EXPECT_EQ(animator.currentStateName(), "Reload");
  // The cast rounds down and the extra frame makes up for it: 2.51 s gives 150 + 1 frames, about
  // 2.517 s.
  Frames(static_cast<int>(gatling->reloadTime * 60) + 1);
  EXPECT_FALSE(events->reload.active());
  EXPECT_EQ(gatling->ammo, gatling->clipSize);
  EXPECT_EQ(animator.currentStateName(), "Idle");
  // The level's enemies fire meanwhile, on the level manager's source.
  const std::string source = "Player/FirstPersonView/WeaponSource";
  std::vector<std::string> heard;
  std::vector<double> moments;
  for (const AudioEvent& call : audio.recording()->Calls(AudioCall::kOneShot))
    if (call.sourcePath == source) {
      // Both lists grow together, so moments[i] is the time of heard[i].
      heard.push_back(call.clipName);
      moments.push_back(call.gameTime - start);
    }
  EXPECT_THAT(heard, ElementsAre("reload_gatling_open", "reload_belt_out", "reload_belt_in",
                                 "reload_gatling_lock", "reload_ready"));
  // Each in the frame its moment falls in.
  for (std::size_t i = 0; i < moments.size() && i < std::size(kMoments); ++i) {
    // With a 2 s reload the second moment is due at 0.7 s and may sound until just under 0.717 s,
    // one frame later.
    EXPECT_GE(moments[i], kMoments[i] * gatling->reloadTime - 1e-6) << i;
    EXPECT_LT(moments[i], kMoments[i] * gatling->reloadTime + kFrame + 1e-6) << i;
  }
}

}  // namespace
}  // namespace sl::app::test

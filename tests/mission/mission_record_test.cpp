// The mission's record and its end screens, and the pause panel's stored
// settings: a player firing a real weapon at dummies in code.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mission/level_manager_script.h"
#include "mission/mission_statistics.h"
#include "mission/mission_summary.h"
#include "mission/pause_panel_settings.h"
#include "platform/core/engine.h"
#include "platform/core/template_asset.h"
#include "platform/fps/bullet.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_events.h"
#include "platform/fps/weapon_set.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/store/memory_store.h"
#include "platform/store/store_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "profile/profile_keys.h"
#include "support/frames.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60;
// View, dummies, head and wall are all centred at this height, so a level shot needs nothing but
// the right yaw to strike its target.
constexpr float kEye = 1.5f;

// The player at the origin looking along +z with a rifle of `pellets` rounds a
// shot, a dummy with a head 10 m ahead, a wall behind it, and the statistics.
class MissionRecordTest : public ::testing::Test {
 protected:
  // Called by the tests themselves and not from SetUp, so that each can choose its rounds per
  // shot. It has to run before any other helper, since the pointers are null until then.
  void Build(int pellets = 1) {
    auto round = std::make_unique<sl::Entity>("Round");
    round->AddComponent<sl::Bullet>()->damage = 10;
    // The template takes over the round entity, while the rifle gets a plain pointer to the
    // template; the fixture therefore keeps the template as a member.
    bullet = std::make_unique<sl::Template>("Round", std::move(round));

    player = &engine.CreateEntity("Player");
    player->SetActive(false);
    player->SetTag("Player");
    events = player->AddComponent<sl::PlayerEvents>();
    health = player->AddComponent<sl::PlayerDamageHandler>();
    sl::Entity& view = engine.CreateEntity("View", player);
    view.transform().SetLocalPosition({0, kEye, 0});
    view.AddComponent<sl::FirstPersonCamera>();
    rifle = engine.CreateEntity("Rifle", player).AddComponent<sl::Weapon>();
    rifle->bullet = bullet.get();
    // A full clip of 100 leaves the tests enough ammunition to fire without a reload.
    rifle->ammo = rifle->clipSize = 100;
    rifle->bulletsPerShot = pellets;
    rifle->fireRate = 100;
    auto* set = player->AddComponent<sl::WeaponSet>();
    set->startIndex = 1;
    player->SetActive(true);

    // At 10 damage a round, 45 health survives one shot of three rounds with 15 left and falls to
    // the second.
    dummy = &Dummy("Dummy", 0, 10, 45);
    // The head is a child of the dummy but has no health of its own, so damage to it has to reach
    // the parent's handler.
    sl::Entity& head = engine.CreateEntity("Head", dummy);
    head.SetTag("Head");
    head.transform().SetPosition({-3, kEye, 9});  // a head beside the body, for aiming at
    head.AddComponent<sl::SphereCollider>()->SetRadius(0.3f);
    sl::Entity& wall = engine.CreateEntity("Wall");
    wall.transform().SetPosition({0, kEye, 30});
    // 60 m wide, so that a shot turned 30 degrees still meets it: at 30 m it is about 17 m off
    // centre, well within the 30 m half width.
    wall.AddComponent<sl::BoxCollider>()->SetSize({60, 20, 1});

    stats = engine.CreateEntity("Record").AddComponent<MissionStatistics>();
    engine.Step(kDt);
  }
  // Kept inactive until its maximum health is set, because its health is taken from that maximum
  // when it wakes.
  sl::Entity& Dummy(const std::string& name, float x, float z, float hp) {
    sl::Entity& d = engine.CreateEntity(name);
    d.SetActive(false);
    d.transform().SetPosition({x, kEye, z});
    d.AddComponent<sl::DamageHandler>()->maxHealth = hp;
    d.AddComponent<sl::SphereCollider>()->SetRadius(0.5f);
    d.SetActive(true);
    return d;
  }
  // One shot along the view turned `yaw` degrees (to the right positive).
  void ShootAt(float yaw) {
    player->GetComponentInChildren<sl::FirstPersonCamera>()->SetEulerAngles({0, yaw});
    // These frames also give a dummy that fell to the previous shot time to disappear before the
    // next one is fired.
    sl::test::StepFrames(engine, 2, kDt);
    // ASSERT_TRUE needs a function returning void and leaves only this helper on failure; the
    // calling test goes on. The tests read the statistics straight afterwards, so the rounds must
    // strike within this call.
    ASSERT_TRUE(rifle->TryShoot(engine.time().time));
  }
  void Seconds(double s) { sl::test::StepSeconds(engine, s, kDt); }

  sl::MemoryStore store;
  sl::StoreRegistry::Scope scope{store};
  sl::Engine engine;
  std::unique_ptr<sl::Template> bullet;
  sl::Entity* player = nullptr;
  sl::PlayerEvents* events = nullptr;
  sl::PlayerDamageHandler* health = nullptr;
  sl::Weapon* rifle = nullptr;
  sl::Entity* dummy = nullptr;
  MissionStatistics* stats = nullptr;
};

constexpr float kAtBody = 0;
constexpr float kAtHead = -18.43f;  // atan(3 / 9): the head, 3 m left of the body and 9 m ahead
// At the dummy's 10 m this line passes 5 m from its centre, far outside the 0.5 m collider, and
// goes on to the wall.
constexpr float kAtWall = 30;

// The counters are per shot: the nine rounds of the first three shots make 3 shots, 2 hits and 1
// headshot. With a fourth shot that strikes the wall, accuracy is 2 of 4, or 50.
TEST_F(MissionRecordTest, ShotsHitsAndHeadshotsCountShotsNotRounds) {
  Build(3);  // a shotgun: three rounds a shot
  ShootAt(kAtWall);
  EXPECT_EQ(stats->shots, 1);
  EXPECT_EQ(stats->hits, 0) << "a wall has no health";
  EXPECT_EQ(stats->AccuracyPercent(), 0);
  ShootAt(kAtBody);
  EXPECT_EQ(stats->shots, 2);
  EXPECT_EQ(stats->hits, 1) << "three rounds struck, one shot hit";
  EXPECT_FLOAT_EQ(dummy->GetComponent<sl::DamageHandler>()->health, 15);
  ShootAt(kAtHead);
  EXPECT_EQ(stats->hits, 2);
  EXPECT_EQ(stats->headshots, 1) << "three rounds in the head, one headshot";
  EXPECT_EQ(stats->kills, 1) << "the head's rounds reach the dummy's health";
  ShootAt(kAtBody);  // the dummy fell and is gone: the wall behind it
  EXPECT_EQ(stats->shots, 4);
  EXPECT_EQ(stats->hits, 2);
  EXPECT_EQ(stats->AccuracyPercent(), 50);
}

// Kills follow from health running out and not from rounds, so damage is dealt directly here. The
// dummy's 45 drops to 25 and then below zero; damage after that must not count it again.
TEST_F(MissionRecordTest, EveryFallButThePlayersIsAKill) {
  Build();
  Dummy("Other", 5, 5, 10).GetComponent<sl::DamageHandler>()->Damage(10);  // no round needed
  EXPECT_EQ(stats->kills, 1);
  dummy->GetComponent<sl::DamageHandler>()->Damage(20);
  EXPECT_EQ(stats->kills, 1) << "still standing";
  dummy->GetComponent<sl::DamageHandler>()->Damage(100);
  dummy->GetComponent<sl::DamageHandler>()->Damage(100);
  EXPECT_EQ(stats->kills, 2) << "one fall each";
  health->Damage(1000);
  EXPECT_EQ(stats->kills, 2) << "the player's own fall is no kill";
}

TEST_F(MissionRecordTest, TheClockCountsPlayedGameTimeUntilItStopsOrThePlayerDies) {
  Build();
  Seconds(2);
  // A time scale of 0 is how the game pauses, so these five seconds of frames must add nothing: 2
  // + 1 = 3 s. The tolerance of 0.05 s is three frames.
  engine.time().timeScale = 0;
  Seconds(5);  // paused: no time played
  engine.time().timeScale = 1;
  Seconds(1);
  EXPECT_NEAR(stats->seconds, 3, 0.05);
  EXPECT_FALSE(stats->clockStopped);
  health->Damage(1000);
  Seconds(4);
  EXPECT_TRUE(stats->clockStopped);
  EXPECT_NEAR(stats->seconds, 3, 0.05) << "stopped at the player's death";
  stats->StopClock();
  EXPECT_NEAR(stats->seconds, 3, 0.05) << "a second stop changes nothing";
  // -1 means that no shot was fired, which is different from 0, the result when shots were fired
  // and missed.
  EXPECT_EQ(stats->AccuracyPercent(), -1) << "no shot yet";
}

// --- the end screens ---

TEST(MissionSummaryTexts, TimeKillsHeadshotsAndAccuracyInChinese) {
  struct Clock {
    float seconds;
    const char* text;
  };
  // Seconds are cut off and not rounded, so 59.99 stays 0:59. Negative time shows as zero, and
  // minutes run on past the hour: 3725 = 62 * 60 + 5.
  for (const Clock& c : {Clock{0, "0:00"}, Clock{59.99f, "0:59"}, Clock{65.9f, "1:05"},
                         Clock{600, "10:00"}, Clock{-3, "0:00"}, Clock{3725, "62:05"}})
    EXPECT_EQ(MissionSummary::Clock(c.seconds), c.text) << c.seconds;
  EXPECT_EQ(MissionSummary::TimeText(65), "用时 1:05");
  EXPECT_EQ(MissionSummary::KillsText(6), "击杀 6");
  EXPECT_EQ(MissionSummary::HeadshotsText(2), "爆头 2");
  EXPECT_EQ(MissionSummary::AccuracyText(75), "命中率 75%");
  EXPECT_EQ(MissionSummary::AccuracyText(-1), "命中率 —");
}

// Two of the four shots strike, giving 50 %. With one round a shot the dummy loses 20 of its 45
// health and stands, so no kill is shown.
TEST_F(MissionRecordTest, AnEndScreenStopsTheClockShowsTheRecordAndPutsThePlayAway) {
  Build();
  ShootAt(kAtBody);
  ShootAt(kAtWall);
  ShootAt(kAtWall);
  ShootAt(kAtBody);
  // The frames stepped by Build and the four shots add about 0.15 s to these 60, which still reads
  // 1:00.
  Seconds(60);
  sl::Entity& manager = engine.CreateEntity("LevelManager");
  auto* level = manager.AddComponent<LevelManagerScript>();
  level->ISZoom();
  ASSERT_TRUE(level->isZoom);
  sl::Entity& hud = engine.CreateEntity("HUD");
  sl::Entity& scope = engine.CreateEntity("Scope");
  // Left out of the summary's hidden list on purpose, to show that the screen puts away just the
  // objects it was given.
  sl::Entity& kept = engine.CreateEntity("Kept");

  sl::Entity& screen = engine.CreateEntity("MissionComplete");
  screen.SetActive(false);
  auto label = [&](const char* name) {
    return engine.CreateEntity(name, &screen).AddComponent<sl::Text>();
  };
  // Gets labels and the list to hide, but neither the statistics nor the level manager; it has to
  // find both when the screen is activated.
  auto* summary = screen.AddComponent<MissionSummary>();
  summary->timeLabel = label("Time");
  summary->killsLabel = label("Kills");
  summary->headshotsLabel = label("Headshots");
  summary->accuracyLabel = label("Accuracy");
  summary->hidden = {sl::Ref<sl::Entity>(&hud), sl::Ref<sl::Entity>(&scope)};
  // Read before activation: opening the screen must show this time and stop the clock there.
  const float played = stats->seconds;
  screen.SetActive(true);
  EXPECT_TRUE(stats->clockStopped);
  EXPECT_EQ(summary->timeLabel->text, MissionSummary::TimeText(played));
  EXPECT_EQ(summary->timeLabel->text, "用时 1:00");
  EXPECT_EQ(summary->killsLabel->text, "击杀 0");
  EXPECT_EQ(summary->headshotsLabel->text, "爆头 0");
  EXPECT_EQ(summary->accuracyLabel->text, "命中率 50%");
  EXPECT_FALSE(hud.activeSelf());
  EXPECT_FALSE(scope.activeSelf());
  EXPECT_TRUE(kept.activeSelf());
  EXPECT_FALSE(level->isZoom) << "zoom is left";
}

// --- the pause panel ---

TEST_F(MissionRecordTest, ThePausePanelShowsTheStoredSettingsEachTimeItOpensWritingNothing) {
  Build();
  sl::Entity& manager = engine.CreateEntity("LevelManager");
  // Manager and panel stay inactive until their references are set, and the sound setting is
  // stored before the manager wakes.
  manager.SetActive(false);
  auto* level = manager.AddComponent<LevelManagerScript>();
  const glm::vec4 unselected{0.5f, 0.5f, 0.5f, 1}, selected{1, 0.8f, 0, 1};
  // Index 0 is the colour of an unselected button and index 1 that of the selected one.
  level->color = {unselected, selected};
  sl::Entity& panel = engine.CreateEntity("PausePanel");
  panel.SetActive(false);
  for (int i = 0; i < 3; ++i)
    level->btnSensivity.emplace_back(
        engine.CreateEntity("Sensivity" + std::to_string(i), &panel).AddComponent<sl::Image>());
  sl::Entity& toggle = engine.CreateEntity("SoundToggle", &panel);
  level->pauseSoundToggle = toggle.AddComponent<sl::Toggle>();
  sl::Entity& check = engine.CreateEntity("CheckMark", &toggle);
  auto* mark = check.AddComponent<sl::Image>();
  level->toggleCheckMark = &check;
  int toggleEvents = 0;
  // Counts change notices from the toggle. The panel has to set it without raising one, since a
  // notice would mean that the player had made a choice.
  level->pauseSoundToggle->AddValueChangedListener([&](bool) { ++toggleEvents; });
  panel.AddComponent<PausePanelSettings>()->levelManager = level;
  store.WriteInt(keys::kIsSound, 1);
  manager.SetActive(true);

  struct Stored {
    int sensitivity;
    int sound;
  };
  // The cases run on the same panel, so each must also undo the one before. 7 has no button: none
  // may be highlighted, and the stored 7 must stay as it is.
  for (const Stored& s : {Stored{2, 0}, Stored{0, 1}, Stored{7, 0}}) {
    SCOPED_TRACE(s.sensitivity);
    store.WriteInt(keys::kSensivity, s.sensitivity);
    store.WriteInt(keys::kIsSound, s.sound);
    // The settings are stored while the panel is closed, so opening it is what has to read them.
    panel.SetActive(true);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(level->btnSensivity[static_cast<std::size_t>(i)]->color,
                i == s.sensitivity ? selected : unselected)
          << i;
    EXPECT_EQ(level->pauseSoundToggle->isOn(), s.sound == 1);
    EXPECT_EQ(mark->enabled(), s.sound == 1);
    EXPECT_EQ(store.ReadInt(keys::kSensivity), s.sensitivity);
    EXPECT_EQ(store.ReadInt(keys::kIsSound), s.sound);
    // Closed again so that the next case is a new opening; activating an already open panel would
    // not test that.
    panel.SetActive(false);
  }
  EXPECT_EQ(toggleEvents, 0) << "showing is not choosing";
}

}  // namespace
}  // namespace game

/*
 * Checks that a HUD copies player values into its labels each frame, and that a derived HUD can
 * change the format, add a label and bring up the failure screen. The fixture binds the player's
 * values to its own fields, so a test changes a field, steps the engine and reads the label text.
 * The later tests cover which player is watched: one set explicitly, otherwise the local one, or
 * none at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/engine.h"
#include "platform/fps/mobile_hud.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "support/frames.h"

namespace sl {
namespace {

constexpr double kDt = 1.0 / 60;

// A game-side HUD: its own ammo format, an extra label, and the failure
// screen shown once health reaches zero.
class GameHud : public MobileHud {
  SL_COMPONENT(GameHud, MobileHud)
  Ref<Label> extraLabel;

 protected:
  // The base fills the standard labels first; the extra label may be unset and is then skipped.
  // The failure screen is only ever shown here, so hiding it is left to the caller.
  void UpdateLabels(PlayerEvents& shown) override {
    MobileHud::UpdateLabels(shown);
    if (extraLabel) extraLabel->text = "#" + std::to_string(shown.currentWeaponIndex.Get());
    if (shown.health.Get() <= 0) ShowFailureScreen();
  }
  // Replaces only the ammo text: 12 rounds and 3 clips give "<b>12</b> x3" where the base gives
  // "12/3".
  std::string FormatAmmo(int ammo, int clips) const override {
    return "<b>" + std::to_string(ammo) + "</b> x" + std::to_string(clips);
  }
};
SL_DEFINE_COMPONENT(GameHud, MobileHud) {}

class MobileHudTest : public ::testing::Test {
 protected:
  // The getters read the fixture's fields at the time of each call, so later changes to a field
  // show through. A second call makes another player bound to the same fields and overwrites
  // `events`; keep the old pointer first if it is still needed.
  void MakePlayer() {
    events = engine.CreateEntity("Player").AddComponent<PlayerEvents>();
    events->ammo.Bind([this] { return ammo; });
    events->clips.Bind([this] { return clips; });
    events->health.Bind([this] { return health; });
    events->currentWeaponName.Bind([this] { return weapon; });
    events->currentWeaponIndex.Bind([this] { return index; });
  }
  // The HUD stays inactive until its labels and failure screen are wired, so it starts up with all
  // of them in place. The failure object is left switched on here, which lets a test see the HUD
  // hide it.
  template <class Hud>
  Hud* MakeHud() {
    Entity& e = engine.CreateEntity("Hud");
    e.SetActive(false);
    ammoText = engine.CreateEntity("Ammo", &e).AddComponent<Text>();
    healthText = engine.CreateEntity("Health", &e).AddComponent<RichText>();
    weaponText = engine.CreateEntity("Weapon", &e).AddComponent<Text>();
    failure = &engine.CreateEntity("Failed", &e);
    Hud* hud = e.AddComponent<Hud>();
    hud->ammoLabel = ammoText;
    hud->healthLabel = healthText;
    hud->weaponLabel = weaponText;
    hud->failureScreen = failure;
    e.SetActive(true);
    return hud;
  }

  Engine engine;
  int ammo = 12, clips = 3, index = 2;
  float health = 100;
  std::string weapon = "2Pistol";
  PlayerEvents* events = nullptr;
  Text* ammoText = nullptr;
  RichText* healthText = nullptr;
  Text* weaponText = nullptr;
  Entity* failure = nullptr;
};

TEST_F(MobileHudTest, LabelsFollowTheLocalPlayersValuesFrameByFrame) {
  MakePlayer();
  MobileHud* hud = MakeHud<MobileHud>();
  EXPECT_FALSE(hud->failureScreenShown());  // hidden from the start
  struct Frame {
    int ammo, clips;
    float health;
    const char* weapon;
    const char* ammoText;
    const char* healthText;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Health is cut down to a whole number, not rounded: 99.9 shows "99" and 0.5 shows "0". Negative
  // values and NaN show "0", and infinity stops at 1000000000000000. The weapon name is shown as
  // it stands, leading digit included.
  const Frame frames[] = {
      {12, 3, 100, "2Pistol", "12/3", "100"},
      {11, 3, 99.9f, "2Pistol", "11/3", "99"},
      {0, 0, 0.5f, "1Knife", "0/0", "0"},
      {30, 2, -4.5f, "4AssaultRifle", "30/2", "0"},
      {5, 1, nan, "", "5/1", "0"},
      {5, 1, inf, "", "5/1", "1000000000000000"},
      {7, 10, 42.0f, "3Shotgun", "7/10", "42"},
  };
  for (const Frame& f : frames) {
    ammo = f.ammo;
    clips = f.clips;
    health = f.health;
    weapon = f.weapon;
    engine.Step(kDt);
    EXPECT_EQ(ammoText->text, f.ammoText) << f.ammo << "/" << f.clips;
    EXPECT_EQ(healthText->text, f.healthText) << f.health;
    EXPECT_EQ(weaponText->text, f.weapon);
  }
  EXPECT_EQ(hud->watched(), events);
}

TEST_F(MobileHudTest, TheGamesHooksFormatAddLabelsAndShowTheFailureScreen) {
  MakePlayer();
  GameHud* hud = MakeHud<GameHud>();
  auto* extra = engine.CreateEntity("Extra").AddComponent<Text>();
  hud->extraLabel = extra;
  engine.Step(kDt);
  EXPECT_EQ(ammoText->text, "<b>12</b> x3");
  EXPECT_EQ(healthText->text, "100");  // not overridden: the default
  EXPECT_EQ(extra->text, "#2");
  EXPECT_FALSE(hud->failureScreenShown());
  ammo = 4;
  index = 3;
  health = 0;
  engine.Step(kDt);
  EXPECT_EQ(ammoText->text, "<b>4</b> x3");
  EXPECT_EQ(extra->text, "#3");
  EXPECT_TRUE(hud->failureScreenShown());
  EXPECT_TRUE(failure->activeSelf());
  hud->HideFailureScreen();
  EXPECT_FALSE(failure->activeSelf());
}

TEST_F(MobileHudTest, WithoutAPlayerNothingChanges) {
  GameHud* hud = MakeHud<GameHud>();
  ammoText->text = "ammo";
  healthText->text = "health";
  weaponText->text = "weapon";
  // Zero health would bring up the failure screen if the label hook ran, so a hidden screen below
  // proves that it did not.
  health = 0;
  sl::test::StepFrames(engine, 3, kDt);
  EXPECT_EQ(hud->watched(), nullptr);
  EXPECT_EQ(ammoText->text, "ammo");
  EXPECT_EQ(healthText->text, "health");
  EXPECT_EQ(weaponText->text, "weapon");
  EXPECT_FALSE(hud->failureScreenShown());  // the hook never ran

  // A destroyed set player reads as none, not as a dangling one.
  MakePlayer();
  hud->player = events;
  engine.Step(kDt);
  EXPECT_EQ(ammoText->text, "<b>12</b> x3");
  ammoText->text = "kept";
  // `events` dangles from here on and must not be used; the HUD's own reference reads as null.
  // With no other player left, the label keeps its text.
  engine.DestroyNow(events->entity());
  engine.Step(kDt);
  EXPECT_EQ(hud->watched(), nullptr);
  EXPECT_EQ(ammoText->text, "kept");
}

TEST_F(MobileHudTest, ASetPlayerIsShownInsteadOfTheLocalOne) {
  MakePlayer();
  PlayerEvents* first = events;
  MakePlayer();  // the newer one is the local player
  ASSERT_EQ(PlayerEvents::Local(), events);
  first->ammo.Bind([] { return 1; });
  first->clips.Bind([] { return 9; });
  MobileHud* hud = MakeHud<MobileHud>();
  hud->player = first;
  engine.Step(kDt);
  EXPECT_EQ(ammoText->text, "1/9");
  // Clearing the set player falls back to the local one, which still reads the fixture's 12 and 3.
  hud->player = nullptr;
  engine.Step(kDt);
  EXPECT_EQ(ammoText->text, "12/3");
}

}  // namespace
}  // namespace sl

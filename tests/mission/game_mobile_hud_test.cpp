#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/game_mobile_hud.h"
#include "platform/core/engine.h"
#include "platform/fps/player_events.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "support/frames.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60;

// A player whose values the test sets, watched by the game's HUD.
class GameMobileHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sl::Entity& p = engine.CreateEntity("Player");
    p.SetActive(false);
    events = p.AddComponent<sl::PlayerEvents>();
    hud = p.AddComponent<GameMobileHud>();
    ammoLabel = engine.CreateEntity("Ammo").AddComponent<sl::Text>();
    healthLabel = engine.CreateEntity("Health").AddComponent<sl::RichText>();
    remaining = engine.CreateEntity("Remaining").AddComponent<sl::RichText>();
    hud->ammoLabel = ammoLabel;
    hud->healthLabel = healthLabel;
    hud->remainingEquipWeaponAmmo = remaining;
    p.SetActive(true);
  }
  void BindValues() {
    events->currentWeaponIndex.Bind([this] { return index; });
    events->ammo.Bind([this] { return ammo; });
    events->clips.Bind([this] { return clips; });
    events->health.Bind([this] { return health; });
  }

  sl::Engine engine;
  sl::PlayerEvents* events = nullptr;
  GameMobileHud* hud = nullptr;
  sl::Text* ammoLabel = nullptr;
  sl::RichText* healthLabel = nullptr;
  sl::RichText* remaining = nullptr;
  int index = 0, ammo = 0, clips = 0;
  float health = 100;
};

TEST_F(GameMobileHudTest, LabelRules) {
  struct Case {
    int index, ammo, clips;
    float health;
    const char* ammoText;       // "keep": left as it was
    const char* remainingText;  // "keep": left as it was
    const char* healthText;
  };
  const std::vector<Case> cases = {
      {0, 12, 3, 37.9f, "0/0", "keep", "37"},      // no weapon
      {-1, 12, 3, 100, "0/0", "keep", "100"},      // below 1 counts as none
      {8, 12, 3, -5, "keep", "keep", "0"},         // the grenade slot's labels are left
      {3, 12, 3, 0.9f, "12/3", "12", "0"},         // health cut toward zero
      {1, 0, 0, 50, "0/0", "0", "50"},             // a weapon with nothing left
      {9, 30, 120, 99.99f, "30/120", "30", "99"},  // indices past 8 are weapons too
  };
  BindValues();
  for (const Case& c : cases) {
    index = c.index;
    ammo = c.ammo;
    clips = c.clips;
    health = c.health;
    ammoLabel->text = "keep";
    remaining->text = "keep";
    engine.Step(kDt);
    EXPECT_EQ(ammoLabel->text, c.ammoText) << "index " << c.index;
    EXPECT_EQ(remaining->text, c.remainingText) << "index " << c.index;
    EXPECT_EQ(healthLabel->text, c.healthText) << "health " << c.health;
  }
}

TEST_F(GameMobileHudTest, RemainingAmmoNeedsTheAmmoLabel) {
  BindValues();
  index = 2;
  ammo = 7;
  hud->ammoLabel = nullptr;
  remaining->text = "keep";
  engine.Step(kDt);
  EXPECT_EQ(remaining->text, "keep");
  EXPECT_EQ(healthLabel->text, "100");
}

TEST_F(GameMobileHudTest, ZeroHealthStopsTimeTwoSecondsLater) {
  BindValues();
  engine.Step(kDt);
  health = -20;
  engine.Step(kDt);  // seen at 2/60 s
  sl::test::StepFrames(engine, 119, kDt);
  EXPECT_EQ(engine.time().timeScale, 1);
  engine.Step(kDt);
  EXPECT_EQ(engine.time().timeScale, 0);
}

TEST_F(GameMobileHudTest, PlayerWithoutHealthIsNotDead) {
  // Nothing owns the health value: it reads 0 but is no death.
  sl::test::StepFrames(engine, 180, kDt);
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_EQ(engine.delayedCalls().pending(), 0u);
}

}  // namespace
}  // namespace game

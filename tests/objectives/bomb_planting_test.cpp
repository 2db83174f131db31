// Planting places and the HUD's bomb icons, with real trigger zones: the
// player walks in and out by moving its kinematic body, and holds the plant
// button through its pointer events.

#include <gtest/gtest.h>

#include "objective_level.h"
#include "objectives/bomb_adjuster.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game::test {
namespace {

struct BombPlace {
  sl::Ref<sl::Entity> zone;
  BombAdjuster* adjuster = nullptr;
  sl::Entity* panel = nullptr;
  sl::Button* button = nullptr;
  sl::Image* bar = nullptr;
  sl::Image* background = nullptr;
  sl::Entity* bomb = nullptr;
  sl::Entity* enemies = nullptr;
};

class BombPlanting : public ObjectiveLevel {
 protected:
  BombPlanting() {
    detonation = &engine.CreateEntity("Detonation", levelSet);
    detonation->SetActive(false);
  }

  // A planting place in the level set, its HUD panel with the plant button,
  // its bar in a frame whose image is the bar's background, and its bomb.
  BombPlace Place(const std::string& name, glm::vec3 at, bool multi) {
    BombPlace p;
    sl::Entity& zone = Zone(name, at, {2, 2, 2});
    p.zone = &zone;
    p.panel = &HudObject(name + "UI");
    p.button = engine.CreateEntity("Plant", p.panel).AddComponent<sl::Button>();
    sl::Entity& frame = HudObject(name + "Bar", true);
    p.background = frame.AddComponent<sl::Image>();
    p.background->SetEnabled(false);
    p.bar = engine.CreateEntity("Fill", &frame).AddComponent<sl::Image>();
    p.bar->SetFillAmount(0);
    p.bomb = &engine.CreateEntity(name + "Bomb", levelSet);
    p.bomb->SetActive(false);
    p.enemies = &engine.CreateEntity(name + "Enemies", levelSet);
    p.enemies->SetActive(false);

    p.adjuster = zone.AddComponent<BombAdjuster>();
    p.adjuster->level_UI = p.panel;
    p.adjuster->bombPlacingBar = p.bar;
    p.adjuster->bomb = p.bomb;
    p.adjuster->bombTriggerObject = detonation;
    p.adjuster->enemiesOnBombPlant = p.enemies;
    p.adjuster->isMultiBomb = multi;
    p.adjuster->levelHandler = levelHandler;
    p.button->onPointerDown.Add(zone, BombAdjuster::StaticClass(), "OnButtonDown");
    p.button->onPointerUp.Add(zone, BombAdjuster::StaticClass(), "OnButtonUp");
    return p;
  }

  bool PlantingSoundOn() {
    return effects->isPlaying() && effects->clip == sound->plantingSound && effects->loop;
  }

  // Holds the button until the bomb is in (or `limit` seconds pass), checking
  // that the bar never empties on the way; returns the seconds it took.
  double HoldUntilPlanted(BombPlace& p, double limit = 20) {
    EXPECT_TRUE(p.button->PointerDown());
    return KeepHolding(p, Now(), limit);
  }
  double KeepHolding(BombPlace& p, double start, double limit = 20) {
    float last = p.bar->fillAmount();
    while (!p.bomb->activeSelf() && Now() - start < limit) {
      engine.Step(dt);
      if (p.bomb->activeSelf()) break;
      EXPECT_GE(p.bar->fillAmount(), last);
      last = p.bar->fillAmount();
    }
    return Now() - start;
  }

  // A one-bomb level with the player standing in its planting place,
  // pressing the plant button.
  BombPlace PressingInAOneBombLevel() {
    BombPlace p = Place("Bomb", {0, 0, 0}, false);
    Begin(0, 1);
    WalkTo({0, 0, 0});
    EXPECT_TRUE(p.panel->activeSelf());
    EXPECT_TRUE(p.button->PointerDown());
    return p;
  }

  sl::Entity* detonation = nullptr;
};

// Every held frame starts one more filling sequence, each adding 0.0001 per
// 0.1 s: the fill grows with the square of the hold, so the frame rate sets
// how long a plant takes (about 6 s at 60 frames per second, 8 s at 30).
struct PlantRate {
  int fps;
  double at_least, at_most;
};

class PlantTiming : public BombPlanting, public ::testing::WithParamInterface<PlantRate> {};

TEST_P(PlantTiming, HoldingFillsTheBarFasterAndFasterAndPlantsWhenFull) {
  dt = 1.0 / GetParam().fps;
  BombPlace p = Place("Bomb", {0, 0, 0}, false);
  Begin(0, 1);
  WalkTo({0, 0, 0});
  ASSERT_TRUE(p.panel->activeSelf());

  ASSERT_TRUE(p.button->PointerDown());
  const double start = Now();
  EXPECT_TRUE(p.adjuster->isButtonPress);
  EXPECT_TRUE(p.adjuster->isTap);
  EXPECT_TRUE(PlantingSoundOn());
  Seconds(1);
  // After one second the bar has barely moved: one sequence alone would need
  // a thousand seconds, and the early ones are few.
  EXPECT_GT(p.bar->fillAmount(), 0);
  EXPECT_LT(p.bar->fillAmount(), 0.1f);
  EXPECT_TRUE(p.background->enabled());
  EXPECT_FALSE(p.bomb->activeSelf());

  const double took = KeepHolding(p, start);
  EXPECT_GE(took, GetParam().at_least);
  EXPECT_LE(took, GetParam().at_most);
  EXPECT_FLOAT_EQ(p.bar->fillAmount(), 1);
  EXPECT_TRUE(p.bomb->activeSelf());
  EXPECT_TRUE(p.enemies->activeSelf());
  EXPECT_TRUE(detonation->activeSelf());
  EXPECT_FALSE(p.panel->activeSelf());
  EXPECT_FALSE(PlantingSoundOn());
  EXPECT_FALSE(effects->loop);
  EXPECT_FALSE(p.zone) << "switched off, the planted place removes itself";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PlantTiming,
                         ::testing::Values(PlantRate{60, 5.5, 6.2}, PlantRate{30, 7.8, 8.6}),
                         [](const auto& info) { return std::to_string(info.param.fps) + "fps"; });

TEST_F(BombPlanting, ReleasingEmptiesTheBarAndTheNextHoldStartsFromZero) {
  BombPlace p = PressingInAOneBombLevel();
  // Up to 99 %: the whole hold but its last moments.
  while (p.bar->fillAmount() < 0.99f) engine.Step(dt);
  ASSERT_FALSE(p.bomb->activeSelf());
  ASSERT_TRUE(p.button->PointerUp());
  EXPECT_FALSE(PlantingSoundOn());
  Frames(1);
  EXPECT_FALSE(p.adjuster->isTap);
  EXPECT_EQ(p.bar->fillAmount(), 0);
  EXPECT_FALSE(p.background->enabled());
  // Every sequence ends at its next step, when it sees the button up.
  Seconds(0.15);
  EXPECT_EQ(p.adjuster->runningSequences(), 0u);
  EXPECT_EQ(p.bar->fillAmount(), 0);
  EXPECT_FALSE(p.bomb->activeSelf());

  const double took = HoldUntilPlanted(p);
  EXPECT_GE(took, 5.5) << "the second hold starts from an empty bar";
  EXPECT_TRUE(p.bomb->activeSelf());
}

TEST_F(BombPlanting, PressingAgainWithinATickKeepsTheEarlierSequencesFilling) {
  BombPlace p = PressingInAOneBombLevel();
  Seconds(4);
  ASSERT_TRUE(p.button->PointerUp());
  Frames(1);
  ASSERT_EQ(p.bar->fillAmount(), 0);
  ASSERT_TRUE(p.button->PointerDown());
  Seconds(0.5);
  // A fresh hold reaches about 0.008 in half a second; the sequences of the
  // first hold saw the button down again at their next step and go on.
  EXPECT_GT(p.bar->fillAmount(), 0.1f);
}

TEST_F(BombPlanting, LeavingTheZoneWhileHoldingEndsTheHold) {
  BombPlace p = PressingInAOneBombLevel();
  Seconds(3);
  ASSERT_GT(p.bar->fillAmount(), 0.1f);
  WalkTo({0, 0, 5});
  // The hidden button forgets its press; the zone takes the exit as a release.
  EXPECT_FALSE(p.panel->activeSelf());
  EXPECT_FALSE(p.adjuster->isButtonPress);
  EXPECT_FALSE(PlantingSoundOn());
  EXPECT_EQ(p.bar->fillAmount(), 0);
  Seconds(10);
  EXPECT_FALSE(p.bomb->activeSelf());
  EXPECT_EQ(p.bar->fillAmount(), 0);
  ASSERT_TRUE(p.zone);

  WalkTo({0, 0, 0});
  EXPECT_TRUE(p.panel->activeSelf());
  EXPECT_EQ(p.bar->fillAmount(), 0);
}

TEST_F(BombPlanting, OnlyThePlayerShowsThePlantButton) {
  BombPlace p = Place("Bomb", {0, 0, 0}, false);
  Begin(0, 1);
  sl::Entity& crate = Crate({0, 0, 0});
  Frames(3);
  EXPECT_FALSE(p.panel->activeSelf());
  WalkTo({0, 0, 0});
  EXPECT_TRUE(p.panel->activeSelf());
  crate.transform().SetPosition({0, 0, 30});
  Frames(3);
  EXPECT_TRUE(p.panel->activeSelf()) << "the crate's leaving hides nothing";
  WalkTo({0, 0, 5});
  EXPECT_FALSE(p.panel->activeSelf());
}

TEST_F(BombPlanting, APausedGameFreezesTheBar) {
  BombPlace p = PressingInAOneBombLevel();
  Seconds(2);
  const float before = p.bar->fillAmount();
  ASSERT_GT(before, 0);
  engine.time().timeScale = 0;
  Frames(120);
  EXPECT_EQ(p.bar->fillAmount(), before);
  engine.time().timeScale = 1;
  Seconds(0.5);
  EXPECT_GT(p.bar->fillAmount(), before);
}

TEST_F(BombPlanting, TwoBombsRevealTheDetonationPlaceOnlyAfterBoth) {
  BombPlace first = Place("BombA", {0, 0, 0}, true);
  BombPlace second = Place("BombB", {10, 0, 0}, true);
  iconHolder->bombPlantationInLevel = {2};
  Begin(0, 2);
  EXPECT_TRUE(icons[0]->activeSelf());
  EXPECT_TRUE(icons[1]->activeSelf());

  WalkTo({0, 0, 0});
  HoldUntilPlanted(first);
  ASSERT_TRUE(first.bomb->activeSelf());
  EXPECT_EQ(levelHandler->bombCounter, 1);
  EXPECT_FALSE(icons[0]->activeSelf());
  EXPECT_TRUE(icons[1]->activeSelf());
  EXPECT_FALSE(detonation->activeSelf());
  EXPECT_TRUE(first.enemies->activeSelf());
  EXPECT_FALSE(second.enemies->activeSelf());

  WalkTo({10, 0, 0});
  ASSERT_TRUE(second.panel->activeSelf());
  HoldUntilPlanted(second);
  ASSERT_TRUE(second.bomb->activeSelf());
  EXPECT_EQ(levelHandler->bombCounter, 2);
  EXPECT_FALSE(icons[1]->activeSelf());
  EXPECT_TRUE(detonation->activeSelf());
}

// The HUD's icons for the chosen level's entry of bombPlantationInLevel.
struct IconCase {
  int bombs;
  bool icon0, icon1;
};

class BombIcons : public BombPlanting, public ::testing::WithParamInterface<IconCase> {};

TEST_P(BombIcons, ShowOneIconPerBombToPlant) {
  iconHolder->bombPlantationInLevel = {0, GetParam().bombs};
  choice->selectedLevelID = 2;
  placement->EnemiesInlevel = {0, 0};
  placement->bombInLevel = {0, 0};
  Frames(1);
  EXPECT_EQ(iconHolder->SelectedLevel, 1);
  EXPECT_EQ(iconHolder->mainMenuData.get(), choice);
  EXPECT_EQ(icons[0]->activeSelf(), GetParam().icon0);
  EXPECT_EQ(icons[1]->activeSelf(), GetParam().icon1);
}

INSTANTIATE_TEST_SUITE_P(Levels, BombIcons,
                         ::testing::Values(IconCase{1, false, true}, IconCase{2, true, true},
                                           IconCase{0, false, false}, IconCase{3, false, false}),
                         [](const auto& info) {
                           return std::to_string(info.param.bombs) + "bombs";
                         });

TEST_F(BombPlanting, AOneBombLevelsPlantHidesTheOnlyIcon) {
  BombPlace p = Place("Bomb", {0, 0, 0}, false);
  iconHolder->bombPlantationInLevel = {1};
  Begin(0, 1);
  ASSERT_TRUE(icons[1]->activeSelf());
  WalkTo({0, 0, 0});
  HoldUntilPlanted(p);
  ASSERT_TRUE(p.bomb->activeSelf());
  EXPECT_FALSE(icons[1]->activeSelf());
  EXPECT_FALSE(icons[0]->activeSelf());
  EXPECT_EQ(levelHandler->bombCounter, 0);
}

}  // namespace
}  // namespace game::test

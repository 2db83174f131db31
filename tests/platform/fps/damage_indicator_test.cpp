// Where a hit on the player came from: an arc of the indicator points there,
// measured from the view's heading, and keeps pointing there as the view
// turns and the source moves; it is held, then fades, and is gone after its
// second; a hit that knows no origin shows nothing; the same source renews
// its arc, and when every arc shows the oldest is taken.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/core/engine.h"
#include "platform/fps/damage_indicator.h"
#include "platform/fps/first_person_camera.h"
#include "platform/fps/player_events.h"
#include "platform/ui/ui_arc.h"
#include "support/frames.h"

namespace sl {
namespace {

constexpr double kDt = 1.0 / 60;

class DamageIndicatorTest : public ::testing::Test {
 protected:
  DamageIndicatorTest() {
    Entity& player = engine.CreateEntity("Player");
    player.SetActive(false);
    events = player.AddComponent<PlayerEvents>();
    view = engine.CreateEntity("View", &player).AddComponent<FirstPersonCamera>();
    view->transform().SetLocalPosition({0, 1.7f, 0});
    player.SetActive(true);
    player.transform().SetPosition({5, 0, 5});
    Entity& marks = engine.CreateEntity("Marks");
    marks.SetActive(false);
    for (int i = 0; i < 2; ++i) arcs.push_back(marks.AddComponent<UiArc>());
    indicator = marks.AddComponent<DamageIndicator>();
    indicator->player = events;
    marks.SetActive(true);
    sl::test::StepFrames(engine, 1, kDt);
  }
  // A thing standing `offset` away from the player.
  Entity& Shooter(glm::vec3 offset) {
    Entity& e = engine.CreateEntity("Shooter");
    e.transform().SetPosition(glm::vec3(5, 0, 5) + offset);
    return e;
  }
  void Hurt(Entity* source, glm::vec3 direction = {0, 0, 0}) {
    events->hurt.Send(DamageInfo{10, {}, direction, source, source});
    sl::test::StepFrames(engine, 1, kDt);
  }
  std::vector<UiArc*> Showing() const {
    std::vector<UiArc*> out;
    for (UiArc* a : arcs)
      if (a->enabled()) out.push_back(a);
    return out;
  }

  Engine engine;
  PlayerEvents* events = nullptr;
  FirstPersonCamera* view = nullptr;
  std::vector<UiArc*> arcs;
  DamageIndicator* indicator = nullptr;
};

struct Where {
  glm::vec3 offset;
  float yaw;      // the view's heading
  float bearing;  // where the arc points
};

std::ostream& operator<<(std::ostream& out, const Where& w) {
  return out << "offset " << w.offset.x << " " << w.offset.z << ", yaw " << w.yaw;
}

const Where kWheres[] = {
    {{0, 0, 10}, 0, 0},    {{10, 0, 0}, 0, 90},  {{0, 3, -10}, 0, 180},
    {{-10, 0, 0}, 0, 270}, {{10, 0, 10}, 0, 45}, {{10, 0, 0}, 90, 0},
    {{0, 0, 10}, 90, 270}, {{0, 0, -4}, 180, 0}, {{-6, -1, 6}, 45, 270},
};

class Bearing : public DamageIndicatorTest, public ::testing::WithParamInterface<Where> {};

TEST_P(Bearing, TheArcPointsWhereTheSourceStandsFromTheViewsHeading) {
  view->SetEulerAngles({20, GetParam().yaw});  // looking down changes nothing
  Hurt(&Shooter(GetParam().offset));
  ASSERT_EQ(Showing().size(), 1u);
  EXPECT_NEAR(std::fmod(Showing()[0]->angle - GetParam().bearing + 360.0f + 180.0f, 360.0f), 180.0f,
              0.01f);
}

INSTANTIATE_TEST_SUITE_P(Wheres, Bearing, ::testing::ValuesIn(kWheres));

TEST_F(DamageIndicatorTest, TheArcFollowsTheTurningViewAndTheMovingSourceThenFades) {
  Entity& shooter = Shooter({10, 0, 0});
  Hurt(&shooter);
  UiArc* arc = Showing().at(0);
  EXPECT_NEAR(arc->angle, 90, 0.01f);
  EXPECT_NEAR(arc->color.a, indicator->opacity, 1e-4f);
  view->SetEulerAngles({0, 90});
  shooter.transform().SetPosition({5, 0, 15});  // it ran round to the north
  sl::test::StepFrames(engine, 1, kDt);
  EXPECT_NEAR(arc->angle, 270, 0.01f)
      << "north of the player, on the left of the view looking east";
  sl::test::StepFrames(engine, 18, kDt);  // 0.33 s: held
  EXPECT_NEAR(arc->color.a, indicator->opacity, 1e-4f);
  sl::test::StepFrames(engine, 20, kDt);  // 0.67 s: fading
  EXPECT_LT(arc->color.a, indicator->opacity * 0.6f);
  EXPECT_GT(arc->color.a, 0);
  engine.DestroyNow(shooter);             // the mark stays where the source was last
  sl::test::StepFrames(engine, 19, kDt);  // 0.98 s
  EXPECT_EQ(Showing().size(), 1u);
  sl::test::StepFrames(engine, 2, kDt);
  EXPECT_TRUE(Showing().empty());
  EXPECT_EQ(indicator->showing(), 0);
}

TEST_F(DamageIndicatorTest, WithoutASourceTheHitsDirectionPointsAndWithoutEitherNothingDoes) {
  Hurt(nullptr, {1, 0, 0});  // travelling east: it came from the west
  ASSERT_EQ(Showing().size(), 1u);
  EXPECT_NEAR(Showing()[0]->angle, 270, 0.01f);
  sl::test::StepFrames(engine, 61, kDt);
  Hurt(nullptr);  // a soldier's message: no origin
  EXPECT_TRUE(Showing().empty());
}

TEST_F(DamageIndicatorTest, TheSameSourceRenewsItsArcAndANewOneTakesTheOldestWhenAllShow) {
  Entity& east = Shooter({10, 0, 0});
  Entity& north = Shooter({0, 0, 10});
  Entity& west = Shooter({-10, 0, 0});
  Hurt(&east);
  sl::test::StepFrames(engine, 30, kDt);
  Hurt(&east);  // renewed, not a second arc
  EXPECT_EQ(Showing().size(), 1u);
  sl::test::StepFrames(engine, 40, kDt);  // 0.68 s since the renewal: still shown
  EXPECT_EQ(Showing().size(), 1u);
  Hurt(&north);
  EXPECT_EQ(Showing().size(), 2u);
  Hurt(&west);  // both arcs show: the east one, the oldest, points west now
  std::vector<float> angles;
  for (UiArc* a : Showing()) angles.push_back(a->angle);
  ASSERT_EQ(angles.size(), 2u);
  EXPECT_NEAR(angles[0], 270, 0.01f);
  EXPECT_NEAR(angles[1], 0, 0.01f);
}

}  // namespace
}  // namespace sl

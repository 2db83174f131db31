// What agents do outside a fight (patrol a route of waypoints, wander round
// home, search round the target) and squads: the formation behind the
// captain, the captain's word of the threat, flank and suppress orders, and
// members fighting on alone once the captain is dead.

#include <gtest/gtest.h>

#include <set>

#include "platform/tactical/patrol_route.h"
#include "platform/tactical/squad_captain.h"
#include "platform/tactical/squad_follower.h"
#include "tactical_test_agents.h"

namespace sl::tactical_test {
namespace {

class IdleAndSquadTest : public TacticalWorld {
 protected:
  // The player far away behind a wall, so nobody fights.
  IdleAndSquadTest() {
    player->transform().SetPosition({0, 0, 27});
    Box("Wall", {0, 1.5f, 24}, {60, 3, 0.5f});
  }
  PatrolRoute& Route(std::initializer_list<glm::vec3> points) {
    Entity& e = engine.CreateEntity("Route");
    int i = 0;
    for (glm::vec3 p : points) {
      Entity& w = engine.CreateEntity("W" + std::to_string(i++), &e);
      w.transform().SetPosition(p);
    }
    return *e.AddComponent<PatrolRoute>();
  }
};

TEST_F(IdleAndSquadTest, APatrolWalksItsRouteInOrderFromTheNearestWaypoint) {
  Route({{-8, 0, -8}, {8, 0, -8}, {8, 0, 8}, {-8, 0, 8}});
  AgentAI& ai = Agent({.at = {7, 0, -7}, .idle = IdleBehaviour::kPatrol});
  ai.idleWait = 0.2f;
  ai.walkSpeed = 4;
  std::vector<int> visits;
  const glm::vec3 corners[] = {{-8, 0, -8}, {8, 0, -8}, {8, 0, 8}, {-8, 0, 8}};
  for (int i = 0; i < 60 * 40 && visits.size() < 6; ++i) {
    engine.Step(kDt);
    for (int c = 0; c < 4; ++c)
      if (Flat(ai.transform().position(), corners[c]) < 1 && (visits.empty() || visits.back() != c))
        visits.push_back(c);
  }
  EXPECT_EQ(visits, (std::vector<int>{1, 2, 3, 0, 1, 2}));
  EXPECT_FALSE(ai.engaged());
}

TEST_F(IdleAndSquadTest, WanderingStaysRoundHomeAndSearchingGoesRoundTheTarget) {
  struct Case {
    IdleBehaviour idle;
    glm::vec3 start, centre;
    float radius;
  } cases[] = {{IdleBehaviour::kWander, {-10, 0, -10}, {-10, 0, -10}, 5},
               // Round the player, as far as the wall lets it.
               {IdleBehaviour::kSearch, {0, 0, 17}, {0, 0, 27}, 5}};
  for (const Case& c : cases) {
    AgentAI& ai = Agent({.at = c.start, .idle = c.idle});
    ai.wanderRadius = ai.searchRadius = c.radius;
    ai.idleWait = 0.1f;
    Seconds(12);
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < 60 * 10; ++i) {
      engine.Step(kDt);
      const glm::vec3 p = ai.transform().position();
      EXPECT_LT(Flat(p, c.centre), c.radius + 3) << static_cast<int>(c.idle);
      cells.insert({static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.z))});
    }
    EXPECT_GT(cells.size(), 5u);  // it keeps moving about
    engine.DestroyNow(ai.entity());
  }
}

class SquadTest : public IdleAndSquadTest {
 protected:
  void MakeSquad(int members) {
    captain_ai = &Agent({.at = {0, 0, -10}, .idle = IdleBehaviour::kWander});
    captain_ai->wanderRadius = 0;  // it stands at home
    captain = captain_ai->entity().AddComponent<SquadCaptain>();
    std::vector<Ref<SquadFollower>> list;
    for (int i = 0; i < members; ++i) {
      AgentAI& m = Agent({.at = {static_cast<float>(i) * 2 - 3, 0, -16}});
      followers.push_back(m.entity().AddComponent<SquadFollower>());
      list.push_back(followers.back());
    }
    captain->SetMembers(list);
  }
  SquadCaptain* captain = nullptr;
  AgentAI* captain_ai = nullptr;
  std::vector<SquadFollower*> followers;
};

TEST_F(SquadTest, MembersKeepTheirPlacesBehindTheCaptain) {
  MakeSquad(4);
  Seconds(6);
  for (SquadFollower* f : followers) {
    EXPECT_EQ(f->captain(), captain);
    EXPECT_LT(Flat(f->transform().position(), captain->FormationPoint(*f)), 1.5f);
  }
  // Places pair up left and right, each pair further back.
  EXPECT_LT(followers[0]->formationOffset.x, 0);
  EXPECT_GT(followers[1]->formationOffset.x, 0);
  EXPECT_LT(followers[2]->formationOffset.z, followers[0]->formationOffset.z);
}

TEST_F(SquadTest, InAFightTheCaptainSendsFlankersAndSuppressorsAndTheyFightAloneWhenItDies) {
  MakeSquad(4);
  Frames(10);
  // The player shows itself in front of the captain, beyond the wall's end.
  Entity& wall = *engine.FindByName("Wall");
  engine.DestroyNow(wall);
  player->transform().SetPosition({0, 0, 5});
  ASSERT_TRUE(RunUntil(2, [&] { return captain_ai->engaged(); }));
  Frames(1);
  EXPECT_EQ(captain->ordersGiven(), 1);
  for (std::size_t i = 0; i < followers.size(); ++i) {
    EXPECT_TRUE(followers[i]->ai()->engaged()) << i;  // told where the threat is
    EXPECT_EQ(followers[i]->order(), i % 2 == 0 ? SquadOrder::kFlank : SquadOrder::kSuppress);
  }
  // The two flankers go to opposite sides of the threat.
  const glm::vec3 a = followers[0]->orderPoint(), b = followers[2]->orderPoint();
  EXPECT_GT(glm::distance(a, b), 12.0f);
  EXPECT_NEAR(Flat(a, {0, 0, 5}), captain->flankDistance, 1.0f);
  // A flanker gets there; a suppressor holds and fires, seen or not.
  const glm::vec3 held = followers[1]->transform().position();
  EXPECT_TRUE(RunUntil(8, [&] { return Flat(followers[0]->transform().position(), a) < 2; }));
  EXPECT_LT(Flat(followers[1]->transform().position(), held), 0.5f);
  EXPECT_GT(followers[1]->ai()->gun()->shotsFired(), 0);
  // The captain falls: no more orders, members on their own.
  const double interval = captain->orderInterval;
  HealthOf(*captain_ai).Damage(1000);
  Frames(2);
  for (SquadFollower* f : followers) {
    EXPECT_EQ(f->captain(), nullptr);
    f->Clear();
  }
  Seconds(interval + 0.5);
  for (SquadFollower* f : followers) EXPECT_EQ(f->order(), SquadOrder::kNone);
}

}  // namespace
}  // namespace sl::tactical_test

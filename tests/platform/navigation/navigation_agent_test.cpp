// Navigation agents in frames: they go round obstacles to their destination,
// keep to their speed, hold still while stopped, disabled, deactivated or at
// time scale 0, rejoin where they stand, snap destinations to the mesh, and
// report their path.

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "nav_world.h"
#include "platform/core/engine.h"
#include "platform/core/entity.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_system.h"
#include "support/frames.h"

namespace sl::nav_test {
namespace {

// Runs agents in a real engine at a fixed 1/60 s step and judges them mainly by where their
// transforms end up. The fixture hands the navigation system a geometry source that reads its own
// member, so a test that wants another world replaces that member before it makes agents. A test
// then sets a destination and steps frames, either a fixed number or until the path ends. A
// destination is accepted or refused at once, but its path only appears in a later frame.
// Distances are mostly measured flat, without height, because the mesh surface may lie slightly
// off the floor.
float Flat(glm::vec3 a, glm::vec3 b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// Members are initialised in the order they are declared, so engine must stay above nav, which is
// a reference obtained from it. geometry stands first and so outlives the engine, whose geometry
// source reads it through this.
class NavigationAgentTest : public ::testing::Test {
 protected:
  NavigationAgentTest() : nav(NavigationSystem::Of(engine)) {
    // The member is read when the source is called, not now, so a test body can still swap the
    // world before the mesh is built.
    nav.SetGeometrySource([this](Engine&) { return geometry; });
  }

  NavigationAgent& MakeAgent(glm::vec3 at, const char* name = "Agent") {
    Entity& e = engine.CreateEntity(name);
    e.transform().SetPosition(at);
    return *e.AddComponent<NavigationAgent>();
  }
  void Frames(int n) { sl::test::StepFrames(engine, n, kFrame); }
  // Runs frames until the agent has no path, recording where it stood.
  std::vector<glm::vec3> Walk(NavigationAgent& agent, int max_frames) {
    // The starting place is recorded too, so the first frame's step is among the segments checked.
    // The trail holds one entry more than the frames run.
    std::vector<glm::vec3> trail{agent.transform().position()};
    for (int i = 0; i < max_frames; ++i) {
      engine.Step(kFrame);
      trail.push_back(agent.transform().position());
      // A new destination is pending before it has a path, so both must be false before the walk
      // counts as over. The test comes after the step, so at least one frame runs.
      if (!agent.hasPath() && !agent.pathPending()) break;
    }
    return trail;
  }

  NavMeshGeometry geometry = FloorWithWall();
  Engine engine;
  NavigationSystem& nav;
};

TEST_F(NavigationAgentTest, ReachesItsDestinationRoundAnObstacle) {
  NavigationAgent& agent = MakeAgent(glm::vec3(-5, 0, 0));
  ASSERT_TRUE(agent.SetDestination(glm::vec3(5, 0, 0)));
  // The limit is 20 s of frames, there only to end the loop if the agent never arrives.
  const auto trail = Walk(agent, 60 * 20);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_LT(Flat(trail.back(), glm::vec3(5, 0, 0)), 0.1f);
  float walked = 0, widest = 0;
  for (std::size_t i = 1; i < trail.size(); ++i) {
    // Checks the segment between frames and not just the points, so a jump from one side of the
    // wall to the other is caught as well.
    ASSERT_FALSE(kWall.Crossed(trail[i - 1], trail[i])) << "frame " << i << " at z " << trail[i].z;
    walked += Flat(trail[i - 1], trail[i]);
    widest = std::max(widest, std::abs(trail[i].z));
  }
  EXPECT_GT(widest, 3.0f);  // out past an end of the wall
  EXPECT_GT(walked, 12.0f);
  // 3.5 m/s over about 12.5 m, braking at the end.
  EXPECT_LT(trail.size(), 60u * 6);
}

TEST_F(NavigationAgentTest, KeepsToItsSpeed) {
  geometry = Floor();
  for (float speed : {1.0f, 2.5f, 6.0f}) {
    SCOPED_TRACE(speed);
    NavigationAgent& agent = MakeAgent(glm::vec3(-8, 0, -8));
    agent.speed = speed;
    // Even 6 m/s is reached in 0.06 s, about four frames, so nearly the whole run is at full
    // speed.
    agent.acceleration = 100;
    ASSERT_TRUE(agent.SetDestination(glm::vec3(8, 0, 8)));
    float fastest = 0;
    glm::vec3 last = agent.transform().position();
    // One second covers at most 6 m of the 22.6 m diagonal, so braking at the goal never enters
    // the measurement.
    for (int i = 0; i < 60; ++i) {
      engine.Step(kFrame);
      const glm::vec3 now = agent.transform().position();
      // Speed is taken from the transform's movement, independent of what velocity() reports; that
      // is compared separately below.
      fastest = std::max(fastest, Flat(last, now) / static_cast<float>(kFrame));
      last = now;
    }
    EXPECT_LE(fastest, speed * 1.01f);
    EXPECT_GE(fastest, speed * 0.95f);
    EXPECT_NEAR(glm::length(agent.velocity()), speed, speed * 0.05f);
    // Removes the agent before the next round, which starts at the same place and would otherwise
    // share the crowd with it.
    engine.DestroyNow(agent.entity());
  }
}

TEST_F(NavigationAgentTest, AStoppedAgentHoldsStillAndKeepsItsPath) {
  NavigationAgent& agent = MakeAgent(glm::vec3(-5, 0, 0));
  agent.SetDestination(glm::vec3(5, 0, 0));
  Frames(30);
  agent.isStopped = true;
  // The flag takes effect in a frame, so one is run before the resting place is noted.
  Frames(1);
  const glm::vec3 held = agent.transform().position();
  Frames(120);
  EXPECT_EQ(agent.transform().position(), held);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(glm::length(agent.velocity()), 0.0f);
  // Clearing the flag is enough to go on: the destination isn't set again.
  agent.isStopped = false;
  Walk(agent, 60 * 20);
  EXPECT_LT(Flat(agent.transform().position(), glm::vec3(5, 0, 0)), 0.1f);
}

TEST_F(NavigationAgentTest, TheSameDestinationEveryFrameKeepsThePath) {
  NavigationAgent& agent = MakeAgent(glm::vec3(-5, 0, 0));
  ASSERT_TRUE(agent.SetDestination(glm::vec3(5, 0, 0)));
  Frames(5);
  ASSERT_TRUE(agent.hasPath());
  float left = agent.remainingDistance();
  for (int i = 0; i < 60; ++i) {
    // The same point, and one above it that snaps to the same place.
    ASSERT_TRUE(agent.SetDestination(glm::vec3(5, 0, 0)));
    ASSERT_TRUE(agent.SetDestination(glm::vec3(5, 0.5f, 0)));
    EXPECT_FALSE(agent.pathPending()) << "frame " << i;
    engine.Step(kFrame);
    // A dropped path would show here, since a pending one reports an infinite distance. 60 frames
    // cover about 3.5 m of a path over 12 m long, so the agent can't arrive and stop the distance
    // falling.
    EXPECT_LT(agent.remainingDistance(), left);
    left = agent.remainingDistance();
  }
  // Another point is a new path.
  ASSERT_TRUE(agent.SetDestination(glm::vec3(5, 0, 4)));
  EXPECT_TRUE(agent.pathPending());
  EXPECT_LT(Flat(agent.destination(), glm::vec3(5, 0, 4)), 0.01f);
}

TEST_F(NavigationAgentTest, AgentsJoiningOrGrowingBetweenCallsAreTakenIntoTheCrowd) {
  NavigationAgent& first = MakeAgent(glm::vec3(-5, 0, -6));
  ASSERT_TRUE(first.SetDestination(glm::vec3(5, 0, -6)));
  // Lets the crowd come into being with only the first agent in it.
  Frames(2);
  // One joining after the crowd was made gets a path at its first call.
  NavigationAgent& second = MakeAgent(glm::vec3(-5, 0, 6));
  ASSERT_TRUE(second.SetDestination(glm::vec3(5, 0, 6)));
  // One that grows past every radius so far keeps walking in a crowd made for it.
  Frames(2);
  // Triples the radius from 0.5 in mid-walk. The two agents walk at z = -6 and z = 6, so even at
  // this size neither gets in the other's way.
  second.radius = 1.5f;
  Walk(first, 60 * 20);
  // Both agents share the engine, so the second was already walking during the first one's frames;
  // this only runs what is left.
  Walk(second, 60 * 20);
  EXPECT_LT(Flat(first.transform().position(), glm::vec3(5, 0, -6)), 0.1f);
  EXPECT_LT(Flat(second.transform().position(), glm::vec3(5, 0, 6)), 0.1f);
  EXPECT_EQ(nav.agentCount(), 2u);
}

TEST_F(NavigationAgentTest, DisabledOrDeactivatedAgentsDoNotMove) {
  NavigationAgent& disabled = MakeAgent(glm::vec3(-5, 0, -6), "Disabled");
  NavigationAgent& hidden = MakeAgent(glm::vec3(-5, 0, 6), "Hidden");
  disabled.SetDestination(glm::vec3(5, 0, -6));
  hidden.SetDestination(glm::vec3(5, 0, 6));
  Frames(20);
  // Two ways out of the crowd: switching off the component, and deactivating the entity that holds
  // it.
  disabled.SetEnabled(false);
  hidden.entity().SetActive(false);
  const glm::vec3 a = disabled.transform().position(), b = hidden.transform().position();
  // Shows that the agent was really under way, so standing still later means something.
  EXPECT_GT(a.x, -5);
  // The count drops at once, before another frame runs.
  EXPECT_EQ(nav.agentCount(), 0u);
  Frames(120);
  EXPECT_EQ(disabled.transform().position(), a);
  EXPECT_EQ(hidden.transform().position(), b);
  EXPECT_FALSE(disabled.SetDestination(glm::vec3(0, 0, -6)));
  EXPECT_EQ(disabled.velocity(), glm::vec3(0.0f));
}

TEST_F(NavigationAgentTest, AnAgentEnabledAgainRejoinsWhereItsObjectStands) {
  NavigationAgent& agent = MakeAgent(glm::vec3(-5, 0, -6));
  agent.SetDestination(glm::vec3(5, 0, -6));
  Frames(20);
  agent.SetEnabled(false);
  agent.transform().SetPosition(glm::vec3(-6, 0, 6));  // moved while out of the crowd
  Frames(5);
  agent.SetEnabled(true);
  EXPECT_FALSE(agent.hasPath());  // the old path was dropped
  Frames(30);
  // Without a new destination it has to stay where it was put; a path left over from before would
  // draw it towards (5, 0, -6).
  EXPECT_LT(Flat(agent.transform().position(), glm::vec3(-6, 0, 6)), 1e-3f);
  ASSERT_TRUE(agent.SetDestination(glm::vec3(6, 0, 6)));
  Walk(agent, 60 * 10);
  EXPECT_LT(Flat(agent.transform().position(), glm::vec3(6, 0, 6)), 0.1f);
}

TEST_F(NavigationAgentTest, TimeScaleZeroFreezesTheCrowd) {
  NavigationAgent& agent = MakeAgent(glm::vec3(-5, 0, -6));
  agent.SetDestination(glm::vec3(5, 0, -6));
  Frames(20);
  engine.time().timeScale = 0;
  const glm::vec3 held = agent.transform().position();
  Frames(60);
  EXPECT_EQ(agent.transform().position(), held);
  engine.time().timeScale = 1;
  // One frame at normal scale has to move it again without a new destination, so the path outlived
  // the freeze.
  Frames(1);
  EXPECT_GT(agent.transform().position().x, held.x);
}

TEST_F(NavigationAgentTest, TheCrowdMovesByTheFramesGameTimeStep) {
  geometry = Floor();
  NavigationAgent& agent = MakeAgent(glm::vec3(-8, 0, 0));
  // Full speed is reached within the first frame, so the distance measured below has no ramp in
  // it.
  agent.acceleration = 1000;
  agent.SetDestination(glm::vec3(8, 0, 0));
  Frames(10);  // up to speed
  engine.time().timeScale = 0.5;
  const float x0 = agent.transform().position().x;
  Frames(60);
  // One second of frames at half scale: half a second of walking.
  EXPECT_NEAR(agent.transform().position().x - x0, agent.speed * 0.5f, 0.05f);
}

struct Snap {
  const char* name;
  glm::vec3 asked;
  glm::vec3 expected;  // horizontal place of the snapped point
  // Tight where the snap is straight down, wider where the result depends on how far the mesh is
  // pulled in from an edge.
  float tolerance;
};

// The fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class DestinationSnap : public NavigationAgentTest, public ::testing::WithParamInterface<Snap> {};

TEST_P(DestinationSnap, GoesToTheNearestMeshPoint) {
  NavigationAgent& agent = MakeAgent(glm::vec3(-5, 0, -6));
  ASSERT_TRUE(agent.SetDestination(GetParam().asked));
  // The snapped point can be read straight after the call, before any frame.
  EXPECT_LT(Flat(agent.destination(), GetParam().expected), GetParam().tolerance);
  EXPECT_NEAR(agent.destination().y, 0, 0.2);
  Walk(agent, 60 * 20);
  // Arrival is measured against the agent's own snapped destination, since the asked point may be
  // off the mesh.
  EXPECT_LT(Flat(agent.transform().position(), agent.destination()), 0.1f);
}

// The third case asks for x = -0.3, which is 0.2 m inside the -0.5 face and 0.8 m from the other,
// so the near side must win. The face less the 0.5 m margin is x = -1.0, within 0.3 of the
// expected -1.1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DestinationSnap,
    ::testing::Values(
        // Beyond the floor's edge: the edge, less the agent margin (0.5 m).
        Snap{"PastTheEdge", glm::vec3(13, 0, -6), glm::vec3(9.5f, 0, -6), 0.3f},
        // High above the floor: straight below.
        Snap{"AboveTheFloor", glm::vec3(-4, 6, 5), glm::vec3(-4, 0, 5), 0.05f},
        // Inside the wall's side, near its -x face: beside that face.
        Snap{"InsideTheWall", glm::vec3(-0.3f, 0, -1), glm::vec3(-1.1f, 0, -1), 0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationAgentTest, ADestinationFarFromAnyMeshIsRefused) {
  NavigationAgent& agent = MakeAgent(glm::vec3(-5, 0, -6));
  ASSERT_TRUE(agent.SetDestination(glm::vec3(5, 0, -6)));
  EXPECT_FALSE(agent.SetDestination(glm::vec3(100, 0, 0)));
  // A refused call changes nothing: the earlier destination stands, and so does its path or the
  // request for one.
  EXPECT_LT(Flat(agent.destination(), glm::vec3(5, 0, -6)), 0.05f);
  EXPECT_TRUE(agent.pathPending() || agent.hasPath());
}

TEST_F(NavigationAgentTest, ReportsItsPathRemainingDistanceAndVelocity) {
  NavigationAgent& agent = MakeAgent(glm::vec3(-5, 0, 0));
  EXPECT_FALSE(agent.hasPath());
  // Zero is also the answer when there is no path, so the distance alone can't tell arrival from
  // never having set out.
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  agent.SetDestination(glm::vec3(5, 0, 0));
  EXPECT_TRUE(agent.pathPending());
  // Until the path is found its length is unknown, and infinity keeps a caller's "close enough"
  // test from passing too early.
  EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
  Frames(1);
  ASSERT_TRUE(agent.hasPath());
  // Planned from where the agent stands after its first frame, so both lengths start at the same
  // point.
  const float planned = nav.FindPath(agent.transform().position(), agent.destination()).Length();
  EXPECT_NEAR(agent.remainingDistance(), planned, 0.2f);
  Frames(30);
  const float before = agent.remainingDistance();
  const glm::vec3 velocity = agent.velocity();
  EXPECT_GT(glm::length(velocity), 1.0f);
  Frames(1);
  // In one frame the distance should fall by what the agent walked, about 3.5 / 60 = 0.06 m at
  // full speed.
  EXPECT_NEAR(before - agent.remainingDistance(), glm::length(velocity) * kFrame, 0.03f);
  Walk(agent, 60 * 20);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

TEST_F(NavigationAgentTest, TheStoppingDistanceEndsThePathEarly) {
  geometry = Floor();
  NavigationAgent& agent = MakeAgent(glm::vec3(-8, 0, 0));
  agent.stoppingDistance = 3;
  agent.SetDestination(glm::vec3(6, 0, 0));
  Walk(agent, 60 * 10);
  EXPECT_FALSE(agent.hasPath());
  // The path ends about 3 m short, near x = 3, while the agent still has speed. It rolls on a
  // little, which is why the remaining gap is under 3 m.
  Frames(60);  // braking
  const float left = 6 - agent.transform().position().x;
  EXPECT_LT(left, 3.0f);
  EXPECT_GT(left, 1.5f);
}

TEST_F(NavigationAgentTest, AnObjectMovedByHandGoesOnFromItsNewPlace) {
  NavigationAgent& agent = MakeAgent(glm::vec3(-5, 0, -6));
  agent.SetDestination(glm::vec3(5, 0, -6));
  Frames(10);
  agent.transform().SetPosition(glm::vec3(4, 0, 6));
  // One frame takes the agent over at its new place, and it may already walk a step of about 0.06
  // m. Unlike switching off and on again, this keeps the destination.
  Frames(1);
  EXPECT_LT(Flat(agent.transform().position(), glm::vec3(4, 0, 6)), 0.1f);
  const auto trail = Walk(agent, 60 * 20);
  for (std::size_t i = 1; i < trail.size(); ++i)
    ASSERT_FALSE(kWall.Crossed(trail[i - 1], trail[i])) << "frame " << i;
  EXPECT_LT(Flat(agent.transform().position(), glm::vec3(5, 0, -6)), 0.1f);
}

TEST_F(NavigationAgentTest, WarpPutsTheAgentOnTheMeshAtOnce) {
  NavigationAgent& agent = MakeAgent(glm::vec3(-5, 0, -6));
  ASSERT_TRUE(agent.Warp(glm::vec3(6, 3, 6)));
  // Measured with height, since the asked point is 3 m up and the agent has to land on the floor.
  // No frame is run before this.
  EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(6, 0, 6)), 0.2f);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.Warp(glm::vec3(100, 0, 0)));
}

TEST_F(NavigationAgentTest, AgentsTurnToFaceWhereTheyGo) {
  geometry = Floor();
  NavigationAgent& agent = MakeAgent(glm::vec3(0, 0, 0));
  agent.SetDestination(glm::vec3(8, 0, 0));  // along +x: a yaw of 90 degrees
  Frames(60);
  EXPECT_NEAR(agent.transform().eulerAngles().y, 90, 1);
  agent.updateRotation = false;
  agent.SetDestination(glm::vec3(-8, 0, 0));
  Frames(60);
  // It now heads along -x, so a yaw still at 90 shows that the movement no longer turns it.
  EXPECT_NEAR(agent.transform().eulerAngles().y, 90, 1);
}

TEST_F(NavigationAgentTest, ManyAgentsPassEachOtherHeadOn) {
  geometry = Floor(30);
  std::vector<NavigationAgent*> agents;
  std::vector<glm::vec3> goals;
  // 40 lanes 1.4 m apart, two agents walking at each other in each: 80, more
  // than the crowd's first size.
  for (int lane = 0; lane < 40; ++lane) {
    const float z = -28 + lane * 1.4f;
    for (float side : {-1.0f, 1.0f}) {
      // The 0.3 m offset spares each pair an exact head-on line, yet is well under the 1 m their
      // radii add up to, so they still have to steer. Agents of neighbouring lanes stay at least
      // 1.4 - 0.3 = 1.1 m apart.
      const glm::vec3 start(side * 5, 0, z + (side > 0 ? 0.3f : 0));
      agents.push_back(&MakeAgent(start));
      goals.push_back(glm::vec3(-start.x, 0, start.z));
    }
  }
  // Destinations are given only once all agents exist, so they set out together.
  for (std::size_t i = 0; i < agents.size(); ++i) ASSERT_TRUE(agents[i]->SetDestination(goals[i]));
  float closest = 100;
  for (int f = 0; f < 60 * 12; ++f) {
    engine.Step(kFrame);
    // Looks at each pair once per frame, 80 x 79 / 2 = 3160 of them, because the closest moment
    // may last only a frame.
    for (std::size_t i = 0; i < agents.size(); ++i)
      for (std::size_t j = i + 1; j < agents.size(); ++j)
        closest = std::min(
            closest, Flat(agents[i]->transform().position(), agents[j]->transform().position()));
  }
  for (std::size_t i = 0; i < agents.size(); ++i) {
    EXPECT_LT(Flat(agents[i]->transform().position(), goals[i]), 0.1f) << "agent " << i;
    EXPECT_FALSE(agents[i]->hasPath()) << "agent " << i;
  }
  // Each steered round the one coming at it (radius 0.5 each).
  EXPECT_GT(closest, 0.8f);
}

TEST_F(NavigationAgentTest, ItsFieldsAreRegisteredForSceneFiles) {
  const ClassInfo* info = ClassRegistry::Get().Find("NavigationAgent");
  ASSERT_NE(info, nullptr);
  NavigationAgent& agent = MakeAgent(glm::vec3(0));
  for (const char* name :
       {"speed", "acceleration", "radius", "height", "stoppingDistance", "angularSpeed"}) {
    const FieldInfo* field = info->FindField(name);
    ASSERT_NE(field, nullptr) << name;
    // 1.25 has an exact binary form, so it survives the trip through a float field and can be
    // compared with ==.
    field->set(agent, Value(1.25));
    EXPECT_EQ(field->get(agent).AsReal(), 1.25) << name;
  }
  for (const char* name : {"isStopped", "updateRotation"}) {
    const FieldInfo* field = info->FindField(name);
    ASSERT_NE(field, nullptr) << name;
    field->set(agent, Value(true));
    EXPECT_TRUE(field->get(agent).As<bool>()) << name;
  }
  const OperationInfo* set = info->FindOperation("SetDestination");
  ASSERT_NE(set, nullptr);
  const Value where[] = {Value(glm::vec3(3, 0, 3))};
  // Calls the method by its registered name with boxed arguments. The loop above left isStopped
  // on, so this also shows that a stopped agent accepts a destination.
  set->invoke(agent, where);
  EXPECT_LT(Flat(agent.destination(), glm::vec3(3, 0, 3)), 0.05f);
}

}  // namespace
}  // namespace sl::nav_test

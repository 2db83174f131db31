// An agent's health and death: damage by message, through hit boxes and
// directly; the death steps once however many hits land in the death frame;
// the kill step (ragdoll or fall animation, parts switched off); the AI kill
// step ("OnAIDeath", the body left behind and removed later, the agent's
// object removed at the end of the frame).

#include <gtest/gtest.h>

#include "tactical_test_agents.h"

namespace sl::tactical_test {
namespace {

// Counts what the hooks see.
class CountingHealth : public AgentHealth {
  SL_COMPONENT(CountingHealth, AgentHealth)
  int deaths = 0;

 protected:
  void OnDeath() override {
    ++deaths;
    // The base step still has to run, or the agent would be counted as dying without its normal
    // death step.
    AgentHealth::OnDeath();
  }
};
SL_DEFINE_COMPONENT(CountingHealth, AgentHealth) {}

class CountingAI : public AgentAI {
  SL_COMPONENT(CountingAI, AgentAI)
  static inline int kills = 0;

 protected:
  // The count is static because the AI goes with its object at the end of the death frame. It adds
  // up the kills of all agents in a test.
  void OnKilled() override { ++kills; }
};
SL_DEFINE_COMPONENT(CountingAI, AgentAI) {}

// Answers "OnAIDeath".
class DeathListener : public Behaviour {
  SL_COMPONENT(DeathListener, Behaviour)
  int heard = 0;
  void OnAIDeath() { ++heard; }
};
SL_DEFINE_COMPONENT(DeathListener, Behaviour) {
  // SendMessage finds its target by this name, so the string must match the message sent at death.
  b.Operation("OnAIDeath", &DeathListener::OnAIDeath);
}

class AgentHealthTest : public TacticalWorld {
 protected:
  // The static count outlives each test, so it starts again from zero here.
  AgentHealthTest() { CountingAI::kills = 0; }
  // Builds an agent with both counting classes and puts the listener on the same object, where the
  // death message arrives.
  AgentAI& Counted(glm::vec3 at, bool ragdoll = false) {
    AgentAI& ai = Agent({.at = at,
                         .ragdoll = ragdoll,
                         .healthClass = &CountingHealth::StaticClass(),
                         .aiClass = &CountingAI::StaticClass()});
    ai.entity().AddComponent<DeathListener>();
    return ai;
  }
  static CountingHealth& Counter(AgentAI& ai) {
    return *ai.entity().GetComponent<CountingHealth>();
  }
};

TEST_F(AgentHealthTest, DamageByMessageHitBoxAndCallLowersHealth) {
  AgentAI& ai = Counted({0, 0, -5});
  Frames(1);
  AgentHealth& health = HealthOf(ai);
  EXPECT_EQ(health.health, 30);
  ai.entity().SendMessage("Damage", Value(4.0));
  EXPECT_EQ(health.health, 26);
  Entity& head = *ai.entity().FindChild("Body/Head");
  // The hit box passes the weighted hit on to the agent: 26 - 2 * 3 = 20.
  EXPECT_TRUE(head.SendMessage("Damage", Value(2.0)));  // times 3
  EXPECT_EQ(health.health, 20);
  health.Damage(DamageInfo{.amount = 5});
  EXPECT_EQ(health.health, 15);
  EXPECT_FALSE(health.deathStarted());
}

TEST_F(AgentHealthTest, ASpawnersHealthIsNotCutBackToAnOlderMaximum) {
  AgentAI& ai = Counted({0, 0, -5});
  Frames(1);
  AgentHealth& health = HealthOf(ai);
  // 500 is far above the 30 the agent started with. A clamp to the starting value during the hit
  // would leave 30 or less instead of 490.
  health.SetHealth(500);
  health.Damage(10);
  EXPECT_EQ(health.health, 490);
}

TEST_F(AgentHealthTest, ManyHitsInTheDeathFrameRunTheDeathStepsOnce) {
  AgentAI& ai = Counted({0, 0, -5});
  Frames(1);
  Ref<Entity> agent(&ai.entity());
  // Fetched before the hits, since the body leaves the agent's object at death.
  Entity& head = *ai.entity().FindChild("Body/Head");
  // A shotgun blast: nine pellets on the body and the head, then a grenade.
  for (int i = 0; i < 6; ++i) ai.entity().SendMessage("Damage", Value(8.0));
  // The agent is already dead by now: three body hits of 8 take 30 down to 6, and the fourth
  // kills. The head hits, the direct damage and the "Die" message all test that a dead agent
  // ignores more.
  for (int i = 0; i < 3; ++i) head.SendMessage("Damage", Value(8.0));
  HealthOf(ai).Damage(100);
  ai.entity().SendMessage("Die");
  EXPECT_EQ(Counter(ai).deaths, 1);
  EXPECT_EQ(CountingAI::kills, 1);
  EXPECT_EQ(ai.entity().GetComponent<DeathListener>()->heard, 1);
  EXPECT_TRUE(ai.dead());
  EXPECT_FALSE(HealthOf(ai).enabled());
  EXPECT_TRUE(agent);  // removed at the end of the frame
  Frames(1);
  EXPECT_FALSE(agent);
}

TEST_F(AgentHealthTest, TwoAgentsDyingInOneFrameEachDieOnce) {
  AgentAI& a = Counted({-2, 0, -5});
  AgentAI& b = Counted({2, 0, -5});
  Frames(1);
  // With 30 health, the second hit of 20 kills each agent and the last two land on a dead one. The
  // hits alternate with no frame between them, so both deaths overlap in the same frame.
  for (int i = 0; i < 4; ++i) {
    a.entity().SendMessage("Damage", Value(20.0));
    b.entity().SendMessage("Damage", Value(20.0));
  }
  EXPECT_EQ(CountingAI::kills, 2);
  EXPECT_EQ(Counter(a).deaths, 1);
  EXPECT_EQ(Counter(b).deaths, 1);
}

TEST_F(AgentHealthTest, TheBodyFallsStaysAndGoesAfterTheRemovalDelay) {
  struct Case {
    bool ragdoll;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ragdoll ? "ragdoll" : "fall animation");
    AgentAI& ai = Counted({0, 0, -5}, c.ragdoll);
    ai.bodyRemovalDelay = 3;
    Frames(2);
    Entity& body = *ai.entity().child(0);
    // The Ref turns false when the body is destroyed, which is how the end of the removal delay is
    // seen below.
    Ref<Entity> kept(&body);
    Animator& animator = AnimatorOf(ai);
    auto* aim = ai.entity().GetComponent<AgentAim>();
    auto* animation = ai.entity().GetComponent<AgentAnimation>();
    auto* gun = ai.gun();
    // Position and hip height are taken before the kill, to show that detaching does not move the
    // body and that a ragdoll then drops.
    const glm::vec3 stood = body.transform().position();
    const float hips = body.child(0)->transform().position().y;
    // No frame runs between this hit and the checks on the parts, so the switching off must happen
    // inside the call. The pointers to the aim, animation and gun are read only here, before the
    // agent's object is removed.
    ai.entity().SendMessage("Damage", Value(100.0));
    EXPECT_FALSE(aim->enabled());
    EXPECT_FALSE(animation->enabled());
    EXPECT_FALSE(gun->enabled());
    EXPECT_FALSE(ai.navigation()->enabled());
    EXPECT_EQ(body.parent(), nullptr);  // left the agent's object
    EXPECT_EQ(body.transform().position(), stood);
    if (c.ragdoll) {
      EXPECT_FALSE(body.child(0)->GetComponent<RigidBody>()->isKinematic());
      EXPECT_FALSE(animator.enabled());
    } else {
      EXPECT_TRUE(animator.GetBool("Die"));
      // The bool is set at once, but the animator changes state only when a frame runs.
      Frames(1);
      EXPECT_EQ(animator.currentStateName(), "Dead");
    }
    const double died = engine.time().time;
    Frames(2);
    if (c.ragdoll) {
      EXPECT_LT(body.child(0)->transform().position().y, hips);  // falling
    }
    EXPECT_TRUE(RunUntil(4, [&] { return !kept; }));
    // In the fall case the clock was read one frame after the kill, so the measured time may come
    // out a frame short of 3 s. The two-frame tolerance covers that.
    EXPECT_NEAR(engine.time().time - died, 3, 2 * kDt);
  }
}

TEST_F(AgentHealthTest, ADieMessageKillsAtFullHealthAndNothingRunsTwice) {
  AgentAI& ai = Counted({0, 0, -5});
  Frames(1);
  ai.entity().SendMessage("Die");
  // A "Die" message carries no amount, yet health still ends at 0 as it would after a deadly hit.
  EXPECT_EQ(HealthOf(ai).health, 0);
  ai.Kill();
  ai.entity().SendMessage("Die");
  EXPECT_EQ(Counter(ai).deaths, 1);
  EXPECT_EQ(CountingAI::kills, 1);
}

TEST_F(AgentHealthTest, ADisabledHealthTakesNoDamageAndDoesNotDie) {
  AgentAI& ai = Counted({0, 0, -5});
  Frames(1);
  HealthOf(ai).SetEnabled(false);
  ai.entity().SendMessage("Damage", Value(100.0));
  ai.entity().SendMessage("Die");
  // The hit of 100 would have killed, so an untouched 30 shows that it was dropped and not just
  // kept from causing death.
  EXPECT_EQ(HealthOf(ai).health, 30);
  EXPECT_EQ(Counter(ai).deaths, 0);
  EXPECT_FALSE(ai.dead());
}

TEST_F(AgentHealthTest, WithoutAnAIBaseTheAgentDiesButStays) {
  AgentAI& ai = Counted({0, 0, -5});
  Frames(1);
  Ref<Entity> agent(&ai.entity());
  // Destroys the AI component alone, and the frame after it lets the removal take effect. The
  // health component must then handle the death by itself.
  engine.Destroy(ai);
  Frames(1);
  agent->SendMessage("Damage", Value(100.0));
  Frames(2);
  ASSERT_TRUE(agent);
  EXPECT_EQ(agent->GetComponent<CountingHealth>()->deaths, 1);
  EXPECT_EQ(CountingAI::kills, 0);
  // The death is counted but "OnAIDeath" is not heard, because that message belongs to the AI's
  // kill step.
  EXPECT_EQ(agent->GetComponent<DeathListener>()->heard, 0);
}

}  // namespace

// The classes are in an unnamed namespace, so code outside reaches them through this function. A
// new test component here needs its own line.
void InstallHealthTestClasses(Installer& in) {
  in.Class<CountingHealth>();
  in.Class<CountingAI>();
  in.Class<DeathListener>();
}

}  // namespace sl::tactical_test

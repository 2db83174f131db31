#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/fps/damage_handler.h"
#include "support/frames.h"

namespace sl {
namespace {

constexpr double kDt = 1.0 / 60;

// Counts deaths instead of the framework's own death handling.
class CountingDeath : public DamageHandler {
  SL_COMPONENT(CountingDeath, DamageHandler)
  int deaths = 0;
  bool created = false;
  void Awake() override {
    DamageHandler::Awake();
    created = true;
  }
  // Leaves the object active, so later damage is turned away by the health check and not because
  // the object is hidden.
  void Die() override { ++deaths; }
};
SL_DEFINE_COMPONENT(CountingDeath, DamageHandler) {}

class DamageHandlerTest : public ::testing::Test {
 protected:
  CountingDeath& Make(float max) {
    Entity& e = engine.CreateEntity("enemy");
    // Kept inactive so that Awake() runs only at SetActive(true), once maxHealth is set.
    e.SetActive(false);
    auto* h = e.AddComponent<CountingDeath>();
    h->maxHealth = max;
    h->health = 1;  // replaced by the maximum when created
    e.SetActive(true);
    return *h;
  }
  Engine engine;
};

TEST_F(DamageHandlerTest, CreationFillsHealthAndDamageMessagesLowerIt) {
  CountingDeath& h = Make(50);
  EXPECT_TRUE(h.created);
  EXPECT_FLOAT_EQ(h.health, 50);
  h.entity().SendMessage(messages::kDamage.name, Value(20.0));
  EXPECT_FLOAT_EQ(h.health, 30);
  h.Damage(-100);  // healing stops at the maximum
  EXPECT_FLOAT_EQ(h.health, 50);
  EXPECT_EQ(h.deaths, 0);
}

TEST_F(DamageHandlerTest, DeathComesOnceThroughTheReplacedOperation) {
  CountingDeath& h = Make(10);
  h.Damage(10);
  EXPECT_EQ(h.deaths, 1);
  h.Damage(10);  // health already at zero: ignored
  h.entity().SendMessage(messages::kDamage.name, Value(5.0));
  EXPECT_EQ(h.deaths, 1);
  EXPECT_FLOAT_EQ(h.health, 0);
}

// The process's listeners outlive a test, so this one only counts into a
// pointer the test sets while it runs.
std::vector<DamageHandler*>* fallen_seen = nullptr;
std::vector<DamageInfo>* blows_seen = nullptr;
void NoteFallen(DamageHandler& fallen, const DamageInfo& blow) {
  if (fallen_seen) fallen_seen->push_back(&fallen);
  if (blows_seen) blows_seen->push_back(blow);
}

TEST_F(DamageHandlerTest, TheDeathListenersHearTheHitThatEndsAHandlerOnceWhateverItsDeath) {
  std::vector<DamageHandler*> seen;
  fallen_seen = &seen;
  DamageHandler::AddDeathListener(&NoteFallen);
  DamageHandler::AddDeathListener(&NoteFallen);  // once is enough
  CountingDeath& h = Make(10);
  CountingDeath& other = Make(10);
  h.Damage(4);
  EXPECT_TRUE(seen.empty()) << "health left";
  h.Damage(6);
  ASSERT_EQ(seen, std::vector<DamageHandler*>{&h});
  EXPECT_EQ(h.deaths, 1) << "heard as the death comes, not instead of it";
  h.Damage(6);
  h.SetEnabled(false);
  other.SetEnabled(false);
  other.Damage(20);  // ignored: no death
  EXPECT_EQ(seen.size(), 1u);
  fallen_seen = nullptr;
}

// A bare amount (the "Damage" message carries only a real) takes the facts of
// the blow being struck, so the listeners learn whose blow ended a handler
// whichever way the damage came; outside a blow it comes with none, and
// blows nest.
TEST_F(DamageHandlerTest, ABareAmountTakesTheFactsOfTheBlowBeingStruck) {
  std::vector<DamageHandler*> seen;
  std::vector<DamageInfo> blows;
  fallen_seen = &seen;
  blows_seen = &blows;
  DamageHandler::AddDeathListener(&NoteFallen);
  Entity& gun = engine.CreateEntity("gun");
  Entity& blast = engine.CreateEntity("blast");
  CountingDeath& bare = Make(10);
  CountingDeath& messaged = Make(10);
  CountingDeath& nested = Make(10);
  bare.Damage(10);
  {
    const DamageBlow round({5, {1, 2, 3}, {0, 0, 1}, &gun, &gun});
    messaged.entity().SendMessage(messages::kDamage.name, Value(10.0));
    {
      const DamageBlow inner({7, {0, 0, 0}, {1, 0, 0}, &blast, nullptr});
      nested.Damage(10);
    }
  }
  EXPECT_EQ(DamageBlow::Current(), nullptr) << "every blow is over";
  ASSERT_EQ(seen, (std::vector<DamageHandler*>{&bare, &messaged, &nested}));
  EXPECT_EQ(blows[0].source, nullptr);
  EXPECT_EQ(blows[0].instigator, nullptr);
  EXPECT_FLOAT_EQ(blows[0].amount, 10);
  EXPECT_EQ(blows[1].source, &gun);
  EXPECT_EQ(blows[1].instigator, &gun);
  EXPECT_EQ(blows[1].point, glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(blows[1].amount, 10) << "the amount is the message's, not the blow's";
  EXPECT_EQ(blows[2].source, &blast) << "the innermost blow";
  EXPECT_EQ(blows[2].instigator, nullptr);
  fallen_seen = nullptr;
  blows_seen = nullptr;
}

// What a handler is told of each hit that takes health: not of a healing,
// an ignored hit, or one on a handler already dead.
class NotingHits : public DamageHandler {
  SL_COMPONENT(NotingHits, DamageHandler)
  std::vector<float> hits;

 protected:
  void OnDamaged(const DamageInfo& info) override { hits.push_back(info.amount); }
};
SL_DEFINE_COMPONENT(NotingHits, DamageHandler) {}

TEST_F(DamageHandlerTest, OnlyHitsThatTakeHealthAreNoted) {
  auto* h = engine.CreateEntity("target").AddComponent<NotingHits>();
  h->maxHealth = 10;
  h->health = 10;
  h->Damage(3);
  h->Damage(-2);  // healing
  h->SetEnabled(false);
  h->Damage(4);  // ignored
  h->SetEnabled(true);
  h->Damage(20);  // the end of it, noted too
  h->Damage(5);   // dead already
  EXPECT_EQ(h->hits, (std::vector<float>{3, 20}));
}

TEST_F(DamageHandlerTest, DamageIsIgnoredWhileDisabledOrInactive) {
  CountingDeath& h = Make(10);
  h.SetEnabled(false);
  h.Damage(5);
  EXPECT_FLOAT_EQ(h.health, 10);
  h.SetEnabled(true);
  h.entity().SetActive(false);
  h.Damage(5);
  EXPECT_FLOAT_EQ(h.health, 10);
}

TEST_F(DamageHandlerTest, DeathWaitsARandomDelayBetweenTheBounds) {
  CountingDeath& h = Make(10);
  h.minDeathDelay = 0.5f;
  h.maxDeathDelay = 1.0f;
  h.Damage(20);
  EXPECT_EQ(h.deaths, 0);
  // 29 frames are about 0.483 s; the 32 below bring the total to 61, about 1.017 s.
  sl::test::StepFrames(engine, 29, kDt);  // under the minimum
  EXPECT_EQ(h.deaths, 0);
  sl::test::StepFrames(engine, 32, kDt);  // past the maximum
  EXPECT_EQ(h.deaths, 1);
}

TEST_F(DamageHandlerTest, FrameworkDeathPlaysTheSoundAndHidesTheObject) {
  Entity& e = engine.CreateEntity("crate");
  e.AddComponent<AudioSource>()->playOnAwake = false;
  e.SetActive(false);
  auto* h = e.AddComponent<DamageHandler>();
  AudioClip crash("crash", 1);
  h->deathSound = &crash;
  e.SetActive(true);
  ASSERT_TRUE(h->audioSource);
  // No frame is stepped afterwards, so with the default delay bounds the death has to happen
  // inside this call.
  h->Damage(1000);
  EXPECT_FALSE(e.activeSelf());
  EXPECT_EQ(AudioSystem::Of(engine).recording()->Count(AudioCall::kOneShot, "crash"), 1u);
}

}  // namespace
}  // namespace sl

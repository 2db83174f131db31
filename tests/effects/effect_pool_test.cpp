// The effect pool on effects made here: particles live their lifetime and
// die, a full pool gives the oldest's place to the newest, a rate emits for
// its duration or while its object lives, followed particles end with their
// object, dense emitters follow the graphics quality, tracers die at their
// target, and none of it touches the game's objects or random numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/state_hash.h"
#include "platform/core/template_asset.h"
#include "platform/render/effect_pool.h"
#include "platform/render/graphics_quality.h"
#include "platform/render/particle_emitter.h"

namespace sl::effects_test {
namespace {

// Sixty steps make one second, so the frame counts below read as times: 29 frames are 0.483 s and
// 31 are 0.517 s.
constexpr double kFrame = 1.0 / 60;

// The fixture gives each test its own engine, and with it a pool that starts with nothing played.
// A test first registers its effects with Effect(), then plays them through pool() and moves time
// on with Frames(). Nothing ages between two calls of Frames().
class EffectPoolTest : public ::testing::Test {
 protected:
  // An effect of one emitter, named `name`, set up by `set`.
  template <class F>
  void Effect(const std::string& name, F set) {
    auto tpl = std::make_unique<Template>(name);
    ParticleEmitter* e = tpl->root().AddComponent<ParticleEmitter>();
    // Set before `set` runs, so an emitter follows the graphics quality only where a test turns it
    // on, and the other tests get full counts.
    e->dense = false;
    set(*e);
    // The assets take over the template, so the emitter is fully set up before it is handed over.
    engine.assets().Add(std::move(tpl));
  }
  EffectPool& pool() { return EffectPool::Of(engine); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  Engine engine;
};

TEST_F(EffectPoolTest, ABurstLivesItsLifetimeAndDies) {
  struct Case {
    int burst;
    float shortest, longest;
    int frames;
    std::size_t alive;
  };
  const Case cases[] = {
      {10, 0.5f, 0.5f, 29, 10},   // before its half second is up
      {10, 0.5f, 0.5f, 31, 0},    // after
      {7, 0.2f, 1.0f, 11, 7},     // all alive before the shortest life
      {7, 0.2f, 1.0f, 61, 0},     // none after the longest
      {0, 1.0f, 1.0f, 1, 0},      // no burst, no particle
  };
  for (const Case& c : cases) {
    // The name comes from the burst alone, so both cases of 10 are called "Burst10". An engine for
    // each case keeps them apart and lets the play count below be exactly 1.
    Engine fresh;
    const std::string name = "Burst" + std::to_string(c.burst);
    auto tpl = std::make_unique<Template>(name);
    ParticleEmitter* e = tpl->root().AddComponent<ParticleEmitter>();
    e->dense = false;
    e->burst = c.burst;
    e->lifetime = {c.shortest, c.longest};
    fresh.assets().Add(std::move(tpl));
    EffectPool& p = EffectPool::Of(fresh);
    ASSERT_TRUE(p.Play(name, EffectPlay{}));
    // The burst is emitted inside Play, before any step. A burst of 0 still counts as a successful
    // play.
    EXPECT_EQ(p.Alive(name), static_cast<std::size_t>(c.burst)) << "at once";
    for (int i = 0; i < c.frames; ++i) fresh.Step(kFrame);
    // The half second ends at frame 30. Checking at 29 and 31 keeps rounding in the summed time
    // from deciding the result.
    EXPECT_EQ(p.Alive(name), c.alive) << c.burst << " of " << c.shortest << " to " << c.longest
                                      << " s after " << c.frames << " frames";
    EXPECT_EQ(p.Played(name), 1u);
  }
}

TEST_F(EffectPoolTest, AFullPoolGivesTheOldestsPlaceToTheNewest) {
  Effect("Holes", [](ParticleEmitter& e) {
    e.burst = 1;
    e.lifetime = {10, 10};
    e.capacity = 4;
  });
  // Six plays one frame apart, each marked by its x from 0 to 5. With room for four, plays 4 and 5
  // take the places of x = 0 and x = 1.
  for (int i = 0; i < 6; ++i) {
    EffectPlay at;
    at.position = glm::vec3(static_cast<float>(i), 0, 0);
    pool().Play("Holes", at);
    Frames(1);
  }
  EXPECT_EQ(pool().Alive("Holes"), 4u) << "no more than its capacity";
  // A kind holds indices into the pool's list of emitters, not the emitters themselves.
  const EffectEmitter& e = pool().emitters()[pool().Kind("Holes")->emitters[0]];
  float oldest = 0;
  for (const EffectParticle& p : e.particles) {
    EXPECT_GE(p.position.x, 2) << "the two oldest gave way";
    oldest = std::max(oldest, p.age);
  }
  // The oldest left is x = 2, stepped once in each of the rounds 2, 3, 4 and 5, so its age is 4/60
  // s.
  EXPECT_NEAR(oldest, 4 * kFrame, 1e-4);
}

TEST_F(EffectPoolTest, ARateEmitsForItsDurationOrWhileItsObjectLives) {
  Effect("Stream", [](ParticleEmitter& e) {
    e.burst = 0;
    e.rate = 60;
    e.duration = 0.5f;
    // Five seconds outlast the two seconds this test runs, so Alive counts everything emitted so
    // far.
    e.lifetime = {5, 5};
  });
  Effect("Trail", [](ParticleEmitter& e) {
    e.burst = 0;
    e.rate = 30;
    e.lifetime = {5, 5};
  });
  Entity& grenade = engine.CreateEntity("Grenade");
  pool().Play("Stream", EffectPlay{});
  EffectPlay follow;
  follow.follow = &grenade;
  pool().Play("Trail", follow);
  Frames(60);
  EXPECT_EQ(pool().Alive("Stream"), 30u) << "60 a second for half a second";
  EXPECT_EQ(pool().Alive("Trail"), 30u) << "30 a second for the second its object lived";
  engine.Destroy(grenade);
  Frames(60);
  EXPECT_EQ(pool().Alive("Trail"), 30u) << "no more once it is gone; the world's stay";
}

TEST_F(EffectPoolTest, FollowedParticlesMoveWithTheirObjectAndEndWithIt) {
  Effect("Flash", [](ParticleEmitter& e) {
    e.space = ParticleSpace::kFollowed;
    e.burst = 1;
    e.lifetime = {5, 5};
  });
  Entity& gun = engine.CreateEntity("Gun");
  gun.transform().SetPosition({1, 2, 3});
  EffectPlay at;
  at.follow = &gun;
  at.position = {0, 0, 0.5f};
  pool().Play("Flash", at);
  Frames(1);
  gun.transform().SetPosition({4, 2, 3});
  // The gun moved after the last step, so the placements are brought up to date by hand before
  // they are read.
  pool().UpdatePlacements();
  const EffectEmitter& e = pool().emitters()[pool().Kind("Flash")->emitters[0]];
  ASSERT_EQ(e.particles.size(), 1u);
  // A followed particle keeps its position relative to its object. The offset (0, 0, 0.5) under a
  // gun now at (4, 2, 3) gives (4, 2, 3.5).
  const glm::vec3 seen = glm::vec3(pool().PlacementOf(e.particles[0]) *
                                   glm::vec4(e.particles[0].position, 1));
  EXPECT_LT(glm::distance(seen, glm::vec3(4, 2, 3.5f)), 1e-4f) << "where the gun is now";
  // Switching the object off is enough to end the particle, though most of its five seconds
  // remain.
  gun.SetActive(false);  // put away by a pool
  Frames(1);
  EXPECT_EQ(pool().Alive("Flash"), 0u);
}

TEST_F(EffectPoolTest, DenseEmittersEmitTheGraphicsQualitysShare) {
  Effect("Sparks", [](ParticleEmitter& e) {
    e.burst = 100;
    e.dense = true;
    // Well above the burst of 100, so that only the quality's share can lower the count.
    e.capacity = 1000;
  });
  Effect("Hole", [](ParticleEmitter& e) {
    e.burst = 100;
    e.capacity = 1000;
  });
  for (auto [level, sparks] :
       {std::pair{GraphicsLevel::kLow, 40u}, {GraphicsLevel::kMedium, 70u}, {GraphicsLevel::kHigh, 100u}}) {
    // Without this the particles of the level before would add to the counts.
    pool().Clear();
    // Set before the plays, because the burst is emitted during Play and counted without a step.
    GraphicsQuality::Of(engine).Set(level);
    pool().Play("Sparks", EffectPlay{});
    pool().Play("Hole", EffectPlay{});
    EXPECT_EQ(pool().Alive("Sparks"), sparks) << NameOf(level);
    EXPECT_EQ(pool().Alive("Hole"), 100u) << "not dense: " << NameOf(level);
  }
}

TEST_F(EffectPoolTest, ATracerRunsToItsTargetAndDiesThere) {
  Effect("Tracer", [](ParticleEmitter& e) {
    e.look = ParticleLook::kStretched;
    e.toTarget = true;
    e.speed = {300, 300};
    e.lifetime = {2, 2};
    e.length = 3;
  });
  EffectPlay shot;
  shot.position = {0, 1, 0};
  shot.target = {0, 1, 30};  // a tenth of a second away
  pool().Play("Tracer", shot);
  const EffectEmitter& e = pool().emitters()[pool().Kind("Tracer")->emitters[0]];
  // At 300 a second the tracer covers 5 a frame: 25 after these five frames, and the full 30 at
  // the sixth. The test looks again after the seventh, clear of that edge.
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    ASSERT_EQ(e.particles.size(), 1u) << "frame " << i;
    const EffectParticle& p = e.particles[0];
    EXPECT_LE(glm::distance(p.position, shot.position), 30.0f);
    EXPECT_GT(p.velocity.z, 299) << "straight at the target";
  }
  Frames(2);
  EXPECT_EQ(pool().Alive("Tracer"), 0u) << "gone at its target, not two seconds later";
}

TEST_F(EffectPoolTest, AHoleFadesOutOverTheLastOfItsTime) {
  Effect("Hole", [](ParticleEmitter& e) {
    e.look = ParticleLook::kDecal;
    e.lifetime = {10, 10};
    e.colors = {{1, 1, 1, 0.9f}};
    // A share of the lifetime: 0.3 of 10 s is the last 3 s, so fading starts at 7 s. At 8 s two
    // thirds of the opacity are left, and at 9.9 s 0.1/3, or one thirtieth.
    e.fadeOut = 0.3f;
  });
  pool().Play("Hole", EffectPlay{});
  const EffectEmitter& e = pool().emitters()[pool().Kind("Hole")->emitters[0]];
  // Worked out afresh at each call. If the hole died early, at(0) throws instead of reading past
  // the end.
  const auto opacity = [&] { return LookNow(e.settings, e.particles.at(0)).color.a; };
  Frames(60 * 6);
  EXPECT_NEAR(opacity(), 0.9f, 1e-4) << "whole at 6 s (until 7 s)";
  Frames(60 * 2);
  EXPECT_NEAR(opacity(), 0.9f * 2 / 3, 0.01) << "a third faded at 8 s";
  // 360 + 120 + 114 frames make 594, or 9.9 s; the 7 after them end at 601, just past the
  // lifetime.
  Frames(60 * 2 - 6);
  EXPECT_NEAR(opacity(), 0.9f / 30, 0.005) << "almost gone at 9.9 s";
  Frames(7);
  EXPECT_EQ(pool().Alive("Hole"), 0u) << "gone after 10 s";
}

TEST_F(EffectPoolTest, WhatTheContentLacksPlaysNothing) {
  engine.assets().Add(std::make_unique<Template>("Empty"));
  EXPECT_EQ(pool().Kind("Nothing"), nullptr);
  EXPECT_EQ(pool().Kind("Empty"), nullptr) << "a template with no emitter";
  EXPECT_FALSE(pool().Play("Nothing", EffectPlay{}));
  EXPECT_EQ(pool().alive(), 0u);
}

// Effects are engine data: two runs alike but for the effects played keep
// the same state and the same draws of the game's random numbers.
TEST_F(EffectPoolTest, EffectsChangeNoObjectAndNoRandomNumberOfTheGame) {
  Effect("Smoke", [](ParticleEmitter& e) {
    e.burst = 20;
    // The ranges of speed and lifetime give each particle something to draw, so draws taken from
    // the game's generator would show in the comparison.
    e.speed = {1, 3};
    e.lifetime = {0.2f, 2};
    e.dense = true;
  });
  Engine quiet;
  for (Engine* e : {&engine, &quiet}) {
    // Both engines start from the same seed and the same crate, so the smoke is the only
    // difference between them.
    e->random().Seed(7);
    e->CreateEntity("Crate").transform().SetPosition({1, 0, 2});
  }
  for (int i = 0; i < 30; ++i) {
    pool().Play("Smoke", EffectPlay{});
    engine.Step(kFrame);
    quiet.Step(kFrame);
    // Compared after each step, so a failure names the first frame at which the two runs part.
    ASSERT_EQ(StateHash::Of(engine), StateHash::Of(quiet)) << "frame " << i;
  }
  // Guards against an empty proof: if no smoke were alive, the equal hashes would say little.
  EXPECT_GT(pool().alive(), 0u);
  // One more draw from each shows whether both generators stand at the same place. It comes last
  // because it moves them on.
  EXPECT_EQ(engine.random().Range(0, 1000000), quiet.random().Range(0, 1000000));
}

}  // namespace
}  // namespace sl::effects_test

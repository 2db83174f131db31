// Once warm, effects allocate nothing: a hundred particles a frame played,
// aged and dying, and rounds striking a marked surface (their impacts and
// holes found by name), make no allocation at all. The program counts every
// operator new (bench/allocation_count.cpp); bench/effects_bench.cpp times it.

#include <gtest/gtest.h>

#include <memory>

#include "allocation_count.h"
#include "platform/core/engine.h"
#include "platform/core/template_asset.h"
#include "platform/fps/shot_effects.h"
#include "platform/fps/surface_type.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/effect_pool.h"
#include "platform/render/particle_emitter.h"

namespace sl::effects_test {
namespace {

TEST(EffectAllocations, AHundredParticlesAFrameAllocateNothingOnceWarm) {
  Engine engine;
  for (const char* name : {"Sparks", "ImpactMetalEffect", "BulletHoleEffect"}) {
    auto tpl = std::make_unique<Template>(name);
    ParticleEmitter* e = tpl->root().AddComponent<ParticleEmitter>();
    e->burst = 50;
    e->lifetime = {0.2f, 0.6f};
    e->speed = {1, 5};
    e->gravity = 9.8f;
    e->capacity = 4096;
    e->dense = false;
    engine.assets().Add(std::move(tpl));
  }
  Entity& wall = engine.CreateEntity("Wall");
  wall.AddComponent<BoxCollider>()->SetSize({4, 4, 0.2f});
  wall.AddComponent<SurfaceType>()->surface = "Metal";
  wall.transform().SetPosition({0, 0, 5});
  EffectPool& pool = EffectPool::Of(engine);
  const auto frame = [&] {
    EffectPlay at;
    at.position = {0, 1, 0};
    pool.Play("Sparks", at);  // 50
    if (auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20)) shot_effects::Impact(*hit);  // 50 and a hole
    engine.Step(1.0 / 60);
  };
  for (int i = 0; i < 120; ++i) frame();  // warm: the kinds read, the pools full to their steady state
  const std::uint64_t before = bench::AllocationCount();
  for (int i = 0; i < 120; ++i) frame();
  const std::uint64_t allocations = bench::AllocationCount() - before;
  EXPECT_GT(pool.alive(), 3000u) << "a steady crowd of particles";
  EXPECT_EQ(allocations, 0u) << "over two seconds of 101 particles a frame";
}

}  // namespace
}  // namespace sl::effects_test

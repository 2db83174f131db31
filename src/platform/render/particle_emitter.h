#pragma once
// One layer of a visual effect (a muzzle flash's star, an explosion's smoke),
// as data on an effect template: content/templates/*Effect.json holds objects
// whose ParticleEmitters, with the objects' placement in the template, make
// the effect. The effect pool (effect_pool.h) reads the template and plays
// copies of the effect as engine data: an effect template is never copied
// into play, so effects leave the scene's objects (and the state hash) as
// they are. On an object in play the component does nothing.
//
// Each particle is born at the effect's place (within spawnRadius of it),
// flies off the effect's forward axis (its +z) within `cone` degrees at a
// speed drawn from `speed`, falls by `gravity` and slows by `drag`, and dies
// after a life drawn from `lifetime`. Over its life its colour runs through
// `colors` (keys spread evenly from birth to death) and its size from `size`
// to `grow` times that; its opacity rises over the first fadeIn and falls
// over the last fadeOut of its life. The window build draws it as its `look`:
//
// - billboard: a square facing the camera, turned by its spin;
// - stretched: a strip along its flight (sparks, tracers), `length` metres
//   plus `stretch` metres per metre a second of speed, as wide as its size;
// - decal: a square lying on the surface the effect's forward axis is the
//   normal of (bullet holes, scorch marks), a hair above it;
// - body: a lit ellipsoid of bodyScale metres (a grenade in flight).
//
// A pool of `capacity` particles is kept per emitter, made once: when it is
// full the oldest particle gives its place to the new one (so at most that
// many bullet holes stay). `dense` emitters emit fewer particles at a lower
// effect density (the graphics quality); the others (a flash, a hole) keep
// their count.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/render/texture.h"

namespace sl {

enum class ParticleLook : int { kBillboard = 0, kStretched = 1, kDecal = 2, kBody = 3 };

// Where particles live: the world (they stay where they were born, a
// trail's smoke), or the space of the object the effect follows (a muzzle
// flash that moves with the gun; they end with the object).
enum class ParticleSpace : int { kWorld = 0, kFollowed = 1 };

// The plain settings of an emitter, as the pool keeps them.
struct ParticleSettings {
  Texture* texture = nullptr;  // unset: a soft round spot
  ParticleLook look = ParticleLook::kBillboard;
  ParticleSpace space = ParticleSpace::kWorld;
  float additive = 0;  // 0 blended over what is behind, 1 added to it (fire, sparks)
  int burst = 1;       // particles at once
  float rate = 0;      // particles a second while the effect lasts
  // Seconds the rate emits; 0: while the followed object lives (without one,
  // the burst alone).
  float duration = 0;
  glm::vec2 lifetime{0.5f, 0.5f};  // seconds, shortest and longest
  glm::vec2 speed{0, 0};           // metres a second
  float cone = 180;                // degrees off the forward axis
  float spawnRadius = 0;           // metres
  float gravity = 0;               // metres a second squared down; below 0 rises
  float drag = 0;                  // the share of speed lost a second
  glm::vec2 size{0.1f, 0.1f};      // metres across at birth
  float grow = 1;
  float length = 0;   // stretched
  float stretch = 0;  // stretched
  std::vector<glm::vec4> colors;
  float fadeIn = 0;
  float fadeOut = 0.5f;
  glm::vec2 spin{0, 0};  // degrees a second, either way
  // Flies to the effect's target (a tracer to where its round struck):
  // dies there, its tail never behind where it was born.
  bool toTarget = false;
  bool dense = true;
  int capacity = 64;
  glm::vec3 bodyScale{0.1f, 0.1f, 0.1f};
};

class ParticleEmitter : public Component {
  SL_COMPONENT(ParticleEmitter, Component)
  Texture* texture = nullptr;
  ParticleLook look = ParticleLook::kBillboard;  // another number: a billboard
  ParticleSpace space = ParticleSpace::kWorld;   // another number: the world
  float additive = 0;                            // [Limits: 0..1]
  int burst = 1;                                 // [Limits: 0..1000]
  float rate = 0;                                // [Limits: 0..1000]
  float duration = 0;                            // [Limits: >= 0]
  glm::vec2 lifetime{0.5f, 0.5f};                // [Limits: 0.001..60]
  glm::vec2 speed{0, 0};                         // [Limits: >= 0]
  float cone = 180;                              // [Limits: 0..180]
  float spawnRadius = 0;                         // [Limits: >= 0]
  float gravity = 0;
  float drag = 0;  // [Limits: >= 0]
  glm::vec2 size{0.1f, 0.1f};  // [Limits: >= 0]
  float grow = 1;              // [Limits: >= 0]
  float length = 0;            // [Limits: >= 0]
  float stretch = 0;           // [Limits: >= 0]
  std::vector<glm::vec4> colors;  // [Limits: each number >= 0; none draws white]
  float fadeIn = 0;               // [Limits: 0..1]
  float fadeOut = 0.5f;           // [Limits: 0..1]
  glm::vec2 spin{0, 0};
  bool toTarget = false;
  bool dense = true;
  int capacity = 64;  // [Limits: 1..4096]
  glm::vec3 bodyScale{0.1f, 0.1f, 0.1f};  // [Limits: >= 0]

  ParticleSettings Settings() const;
};

}  // namespace sl

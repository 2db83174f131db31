/*
 * Registers the emitter's fields with their bounds, and hands the pool a plain copy of them. The
 * first part pairs each field name with a member and the range it may hold. Settings() then builds
 * a ParticleSettings from the same members, putting right what the bounds do not cover: unknown
 * look or space numbers and ranges written backwards.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>

namespace sl {

// No bound is given for look and space, so Settings() has to cope with numbers outside their
// enums.
SL_DEFINE_COMPONENT(ParticleEmitter, Component) {
  b.Field("texture", &ParticleEmitter::texture);
  b.Field("look", &ParticleEmitter::look);
  b.Field("space", &ParticleEmitter::space);
  b.Field("additive", &ParticleEmitter::additive).Within(0, 1);
  b.Field("burst", &ParticleEmitter::burst).Within(0, 1000);
  b.Field("rate", &ParticleEmitter::rate).Within(0, 1000);
  b.Field("duration", &ParticleEmitter::duration).AtLeast(0);
  b.Field("lifetime", &ParticleEmitter::lifetime).Within(0.001, 60);
  b.Field("speed", &ParticleEmitter::speed).AtLeast(0);
  b.Field("cone", &ParticleEmitter::cone).Within(0, 180);
  b.Field("spawnRadius", &ParticleEmitter::spawnRadius).AtLeast(0);
  b.Field("gravity", &ParticleEmitter::gravity);
  b.Field("drag", &ParticleEmitter::drag).AtLeast(0);
  b.Field("size", &ParticleEmitter::size).AtLeast(0);
  b.Field("grow", &ParticleEmitter::grow).AtLeast(0);
  b.Field("length", &ParticleEmitter::length).AtLeast(0);
  b.Field("stretch", &ParticleEmitter::stretch).AtLeast(0);
  b.Field("colors", &ParticleEmitter::colors).AtLeast(0);
  b.Field("fadeIn", &ParticleEmitter::fadeIn).Within(0, 1);
  b.Field("fadeOut", &ParticleEmitter::fadeOut).Within(0, 1);
  b.Field("spin", &ParticleEmitter::spin);
  b.Field("toTarget", &ParticleEmitter::toTarget);
  b.Field("dense", &ParticleEmitter::dense);
  b.Field("capacity", &ParticleEmitter::capacity).Within(1, 4096);
  b.Field("bodyScale", &ParticleEmitter::bodyScale).AtLeast(0);
}

// A new setting needs a line here as well as its Field line, or the result keeps the struct's
// default whatever the component says.
ParticleSettings ParticleEmitter::Settings() const {
  ParticleSettings s;
  s.texture = texture;
  // A look or space past the ones there are reads as the first.
  s.look = static_cast<int>(look) >= 0 && static_cast<int>(look) <= 3 ? look : ParticleLook::kBillboard;
  s.space = space == ParticleSpace::kFollowed ? space : ParticleSpace::kWorld;
  s.additive = additive;
  s.burst = burst;
  s.rate = rate;
  s.duration = duration;
  // The shortest life first, whichever way the file wrote them.
  s.lifetime = {std::min(lifetime.x, lifetime.y), std::max(lifetime.x, lifetime.y)};
  // Ordered like the lifetime: {8, 3} comes out as {3, 8}.
  s.speed = {std::min(speed.x, speed.y), std::max(speed.x, speed.y)};
  s.cone = cone;
  s.spawnRadius = spawnRadius;
  s.gravity = gravity;
  s.drag = drag;
  s.size = size;
  s.grow = grow;
  s.length = length;
  s.stretch = stretch;
  // The list is copied whole, so later changes to the component's colours do not reach settings
  // already handed out.
  s.colors = colors;
  s.fadeIn = fadeIn;
  s.fadeOut = fadeOut;
  s.spin = spin;
  s.toTarget = toTarget;
  s.dense = dense;
  s.capacity = capacity;
  s.bodyScale = bodyScale;
  return s;
}

}  // namespace sl

/*
 * Sets off a blast at the object's position and spreads its effects to whatever is in range. Start
 * fires the first one and OnEnable later ones, both through Explode, which reads the centre once
 * and hands it to the damage, push and camera steps. Those steps share Falloff, so each weakens
 * linearly with distance. The instigator is captured when the object wakes or is enabled, and
 * travels with every blow the blast strikes.
 */
#include "platform/fps/explosion.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/fps/framework_timer.h"
#include "platform/fps/object_pool.h"
#include "platform/fps/player_events.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"

namespace sl {
namespace {

// The first-seen order of what was reached, each with its nearest distance.
template <class T>
struct Nearest {
  std::vector<std::pair<T*, float>> items;
  // Keeps one entry per item, however many colliders lead to it: a body noted at 3 and then at 1.5
  // metres stays one entry at 1.5. Null items are dropped, so callers can pass a failed lookup
  // straight in.
  void Note(T* item, float distance) {
    if (!item) return;
    for (auto& [seen, d] : items)
      if (seen == item) {
        d = std::min(d, distance);
        return;
      }
    items.emplace_back(item, distance);
  }
};

std::vector<Explosion::Listener>& Listeners() {
  static std::vector<Explosion::Listener> listeners;
  return listeners;
}

}  // namespace

SL_DEFINE_COMPONENT(Explosion, Behaviour) {
  b.Field("radius", &Explosion::radius);
  b.Field("damage", &Explosion::damage);
  b.Field("damageMode", &Explosion::damageMode);
  b.Field("damageMethodName", &Explosion::damageMethodName);
  b.Field("hitLayers", &Explosion::hitLayers);
  b.Field("explosionForce", &Explosion::explosionForce);
  b.Field("cameraStompRadius", &Explosion::cameraStompRadius);
  b.Field("cameraStompIntensity", &Explosion::cameraStompIntensity);
  b.Field("audioSource", &Explosion::audioSource);
  b.Field("sounds", &Explosion::sounds);
  b.Field("minPitch", &Explosion::minPitch);
  b.Field("maxPitch", &Explosion::maxPitch);
  b.Field("playSoundOnCreate", &Explosion::playSoundOnCreate);
  b.Field("removeAfter", &Explosion::removeAfter);
  b.Operation("Explode", &Explosion::Explode);
}

void Explosion::AddListener(Listener listener) {
  std::vector<Listener>& all = Listeners();
  if (listener && std::find(all.begin(), all.end(), listener) == all.end()) all.push_back(listener);
}

float Explosion::Falloff(float distance, float reach) {
  // Written as a negated test so that a NaN reach also gives 0 and nothing is divided by zero.
  // Otherwise 2.5 metres of a reach of 5 gives 0.5, and a damage of 100 becomes 50.
  if (!(reach > 0)) return 0;
  return std::clamp(1 - distance / reach, 0.0f, 1.0f);
}

void Explosion::Awake() {
  if (!audioSource) audioSource = entity().GetComponent<AudioSource>();
  // Read now because the Instigation scope around the object's creation may have closed by the
  // time Start runs.
  instigator_ = Instigation::Current();
}

// The first blast waits for the first run, so every component of the object
// has woken; a pooled copy handed out again goes off as it is enabled.
void Explosion::Start() {
  // Never cleared, so any later enabling sets off another blast, not only a handout by the pool.
  started_ = true;
  Explode();
}

void Explosion::OnEnable() {
  // A pooled copy is someone else's blast each time it is handed out.
  instigator_ = Instigation::Current();
  if (started_) Explode();
}

void Explosion::Explode() {
  ++exploded_;
  const glm::vec3 centre = transform().position();
  Sound();
  DamageAndPush(centre);
  StompCamera(centre);
  for (Listener listener : Listeners()) listener(*this);
  if (removeAfter > 0) {
    // The timer outlasts this call, so it holds a reference and does nothing if the object is gone
    // by then.
    const Ref<Entity> self(&entity());
    FrameworkTimer::After(*this, removeAfter, [self] {
      if (self) FrameworkUtility::Destroy(*self);
    });
  }
}

void Explosion::Sound() {
  if (AudioSource* source = audioSource.get()) {
    Random& random = Engine::Get().random();
    if (!sounds.empty())
      source->clip =
          sounds[static_cast<std::size_t>(random.Range(0, static_cast<int>(sounds.size())))];
    // The upper bound is raised to minPitch when the fields are reversed: 1.2 and 1 give a pitch
    // of 1.2.
    source->pitch = random.Range(minPitch, std::max(minPitch, maxPitch));
    if (playSoundOnCreate) {
      source->Play();
      return;
    }
  }
  // Also reached without an audio source. When playSoundOnCreate is set but there is no source,
  // the blast is silent and the hook does not run.
  if (!playSoundOnCreate) OnSoundNotPlayedOnCreate();
}

// Works in two stages: first it gathers every target with its nearest distance, then it applies
// messages, handler damage and pushes in separate passes. Gathering first keeps the overlap
// results from being used after a hit has changed the scene.
void Explosion::DamageAndPush(glm::vec3 centre) {
  Nearest<Entity> objects;
  Nearest<DamageHandler> handlers;
  Nearest<RigidBody> bodies;
  for (Collider* c : Physics::OverlapSphere(centre, radius, hitLayers)) {
    const float d = glm::distance(centre, c->ClosestPoint(centre));
    objects.Note(&c->entity(), d);
    handlers.Note(DamageHandlerOf(c->entity()), d);
    bodies.Note(c->attachedRigidBody(), d);
  }
  // Held by reference: a damage step may deactivate or destroy what it hurts.
  std::vector<std::pair<Ref<Entity>, float>> messages;
  for (auto& [e, d] : objects.items) messages.emplace_back(e, d);
  std::vector<std::pair<Ref<DamageHandler>, float>> hurt;
  for (auto& [h, d] : handlers.items) hurt.emplace_back(h, d);
  std::vector<std::pair<Ref<RigidBody>, float>> pushed;
  for (auto& [b, d] : bodies.items) pushed.emplace_back(b, d);

  // Builds the facts of one target's share. The direction runs from the centre to the target's own
  // position, not to its nearest collider point, and is straight up when the two coincide.
  const auto blow = [&](float amount, const Transform& target) {
    const glm::vec3 at = target.position();
    const glm::vec3 away = at - centre;
    const float length = glm::length(away);
    return DamageInfo{amount, at, length > 0 ? away / length : glm::vec3(0, 1, 0), &entity(),
                      instigator_.get()};
  };
  if (SendsDamageMessage(damageMode))
    for (auto& [e, d] : messages)
      if (const float amount = damage * Falloff(d, radius); e && amount > 0) {
        // Must stay alive across SendMessage: a handler that receives only the amount looks up the
        // current blow to learn its source and instigator.
        const DamageBlow struck(blow(amount, e->transform()));
        e->SendMessage(damageMethodName, Value(amount));
      }
  if (UsesDamageHandler(damageMode))
    for (auto& [h, d] : hurt)
      if (const float amount = damage * Falloff(d, radius); h && amount > 0) {
        const DamageInfo info = blow(amount, h->transform());
        // The handler gets the facts directly here; the scope serves bare amounts dealt while this
        // hit is being handled.
        const DamageBlow struck(info);
        h->Damage(info);
      }
  for (auto& [b, d] : pushed) {
    // An earlier damage pass may have destroyed the body, which leaves the reference null.
    if (!b || !(explosionForce > 0)) continue;
    const glm::vec3 away = b->transform().position() - centre;
    const float length = glm::length(away);
    const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0, 1, 0);
    // With a force of 10 and a radius of 5, a body whose nearest collider is 2 metres away gets an
    // impulse of 6.
    b->AddForce(direction * explosionForce * Falloff(d, radius), ForceMode::kImpulse);
  }
}

void Explosion::StompCamera(glm::vec3 centre) const {
  PlayerEvents* player = PlayerEvents::Local();
  if (!player || !(cameraStompRadius > 0)) return;
  const float d = glm::distance(centre, player->transform().position());
  const float intensity = cameraStompIntensity * Falloff(d, cameraStompRadius);
  // Beyond the radius the falloff is 0, so no stomp message is sent at all.
  if (intensity > 0) player->groundStomp.Send(intensity);
}

}  // namespace sl

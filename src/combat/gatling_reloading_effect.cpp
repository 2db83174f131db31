/*
 * Plays one reload clip for each animation event. Start looks up the shared weapon sound source by
 * tag, and the five event methods each hand their own clip to PlayOnce, which needs that source.
 * Events that arrive while source is unset make no sound.
 */
#include "combat/gatling_reloading_effect.h"

#include "combat/weapon_source_tag.h"
#include "platform/core/engine.h"

namespace game {

// Open, BulletsOut, BulletsIn and Ready are bound to the event names shared through reload_events;
// the lock event's name is declared on this class.
SL_DEFINE_COMPONENT(GatlingReloadingEffect, sl::Behaviour) {
  b.Field("source", &GatlingReloadingEffect::source);
  b.Field("open", &GatlingReloadingEffect::open);
  b.Operation(reload_events::kOpen, &GatlingReloadingEffect::Open);
  b.Field("bulletOut", &GatlingReloadingEffect::bulletOut);
  b.Operation(reload_events::kBulletsOut, &GatlingReloadingEffect::BulletsOut);
  b.Field("bulletIn", &GatlingReloadingEffect::bulletIn);
  b.Operation(reload_events::kBulletsIn, &GatlingReloadingEffect::BulletsIn);
  b.Field("lock_", &GatlingReloadingEffect::lock_);
  b.Operation(GatlingReloadingEffect::kLock, &GatlingReloadingEffect::Lock);
  b.Field("ready", &GatlingReloadingEffect::ready);
  b.Operation(reload_events::kReady, &GatlingReloadingEffect::Ready);
}

// Without a tagged object, source keeps whatever value the registered field already had.
void GatlingReloadingEffect::Start() {
  // The scene is assumed to hold the tagged object with its audio source.
  if (sl::Entity* holder = sl::Engine::Get().FindWithTag(kWeaponSourceTag))
    source = holder->GetComponent<sl::AudioSource>();
}

void GatlingReloadingEffect::Open() {
  PlayOnce(open);
}

void GatlingReloadingEffect::BulletsOut() {
  PlayOnce(bulletOut);
}

void GatlingReloadingEffect::BulletsIn() {
  PlayOnce(bulletIn);
}

void GatlingReloadingEffect::Lock() {
  PlayOnce(lock_);
}

void GatlingReloadingEffect::Ready() {
  PlayOnce(ready);
}

// The test covers both a failed lookup and an event that fires before Start.
void GatlingReloadingEffect::PlayOnce(sl::AudioClip* clip) {
  if (source) source->PlayOneShot(clip);
}

}  // namespace game

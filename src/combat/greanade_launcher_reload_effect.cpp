/*
 * Turns the reload animation's events into one-shot sounds. Start finds the shared weapon sound
 * source by its tag, and each event method passes its own clip to PlayOnce, which uses that
 * source. Until the source is set, events pass in silence.
 */
#include "combat/greanade_launcher_reload_effect.h"

#include "combat/weapon_source_tag.h"
#include "platform/core/engine.h"

namespace game {

// Close is bound to a name declared on this class; the other four operations use the names shared
// through reload_events, so a renamed shared event affects the other reload effects too.
SL_DEFINE_COMPONENT(GreanadeLauncherReloadEffect, sl::Behaviour) {
  b.Field("source", &GreanadeLauncherReloadEffect::source);
  b.Field("open", &GreanadeLauncherReloadEffect::open);
  b.Operation(reload_events::kOpen, &GreanadeLauncherReloadEffect::Open);
  b.Field("bulletOut", &GreanadeLauncherReloadEffect::bulletOut);
  b.Operation(reload_events::kBulletsOut, &GreanadeLauncherReloadEffect::BulletsOut);
  b.Field("bulletIn", &GreanadeLauncherReloadEffect::bulletIn);
  b.Operation(reload_events::kBulletsIn, &GreanadeLauncherReloadEffect::BulletsIn);
  b.Field("close", &GreanadeLauncherReloadEffect::close);
  b.Operation(GreanadeLauncherReloadEffect::kClose, &GreanadeLauncherReloadEffect::Close);
  b.Field("ready", &GreanadeLauncherReloadEffect::ready);
  b.Operation(reload_events::kReady, &GreanadeLauncherReloadEffect::Ready);
}

// Runs the tag lookup once, so the events themselves need no search. If no tagged object exists,
// source is left as it was.
void GreanadeLauncherReloadEffect::Start() {
  // The scene is assumed to hold the tagged object with its audio source.
  if (sl::Entity* holder = sl::Engine::Get().FindWithTag(kWeaponSourceTag))
    source = holder->GetComponent<sl::AudioSource>();
}

void GreanadeLauncherReloadEffect::Open() {
  PlayOnce(open);
}

void GreanadeLauncherReloadEffect::BulletsOut() {
  PlayOnce(bulletOut);
}

void GreanadeLauncherReloadEffect::BulletsIn() {
  PlayOnce(bulletIn);
}

void GreanadeLauncherReloadEffect::Close() {
  PlayOnce(close);
}

void GreanadeLauncherReloadEffect::Ready() {
  PlayOnce(ready);
}

// A missing source drops the sound without disturbing the reload.
void GreanadeLauncherReloadEffect::PlayOnce(sl::AudioClip* clip) {
  if (source) source->PlayOneShot(clip);
}

}  // namespace game

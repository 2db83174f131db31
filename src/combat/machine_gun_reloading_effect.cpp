/*
 * Gives each reload animation event its sound. Start fetches the shared weapon sound source by
 * tag, and the event methods differ only in the clip they hand to PlayOnce. An event that comes
 * before the source is set plays nothing.
 */
#include "combat/machine_gun_reloading_effect.h"

#include "combat/weapon_source_tag.h"
#include "platform/core/engine.h"

namespace game {

// The two magazine events are named on this class, the other three in reload_events. The down
// event is spelled in lower case, both as the operation's name and as the method, unlike its
// neighbours.
SL_DEFINE_COMPONENT(MachineGunReloadingEffect, sl::Behaviour) {
  b.Field("source", &MachineGunReloadingEffect::source);
  b.Field("magzineUp", &MachineGunReloadingEffect::magzineUp);
  b.Operation(MachineGunReloadingEffect::kUp, &MachineGunReloadingEffect::Up);
  b.Field("bulletOut", &MachineGunReloadingEffect::bulletOut);
  b.Operation(reload_events::kBulletsOut, &MachineGunReloadingEffect::BulletsOut);
  b.Field("bulletIn", &MachineGunReloadingEffect::bulletIn);
  b.Operation(reload_events::kBulletsIn, &MachineGunReloadingEffect::BulletsIn);
  b.Field("magzineDown", &MachineGunReloadingEffect::magzineDown);
  b.Operation(MachineGunReloadingEffect::kDown, &MachineGunReloadingEffect::down);
  b.Field("ready", &MachineGunReloadingEffect::ready);
  b.Operation(reload_events::kReady, &MachineGunReloadingEffect::Ready);
}

// The lookup replaces a source set through the field, but only when the tagged object is found.
void MachineGunReloadingEffect::Start() {
  // The scene is assumed to hold the tagged object with its audio source.
  if (sl::Entity* holder = sl::Engine::Get().FindWithTag(kWeaponSourceTag))
    source = holder->GetComponent<sl::AudioSource>();
}

void MachineGunReloadingEffect::Up() {
  PlayOnce(magzineUp);
}

void MachineGunReloadingEffect::BulletsOut() {
  PlayOnce(bulletOut);
}

void MachineGunReloadingEffect::BulletsIn() {
  PlayOnce(bulletIn);
}

void MachineGunReloadingEffect::down() {
  PlayOnce(magzineDown);
}

void MachineGunReloadingEffect::Ready() {
  PlayOnce(ready);
}

// Every event method goes through here, so this one test covers them all.
void MachineGunReloadingEffect::PlayOnce(sl::AudioClip* clip) {
  if (source) source->PlayOneShot(clip);
}

}  // namespace game

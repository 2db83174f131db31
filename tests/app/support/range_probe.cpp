/*
 * Binds names to methods, so that scripts and UI events can call the probe's operations by string.
 * Each method then acts at once on what it looks up at the call: the engine's log, a sibling
 * component of its own object, or the local player's inventory. Nothing is cached between calls.
 */
#include "app/support/range_probe.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/fps/inventory.h"
#include "platform/fps/player_events.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace sl::app::test {

SL_DEFINE_COMPONENT(RangeProbe, Behaviour) {
  b.Field("chime", &RangeProbe::chime);
  b.Operation("Say", &RangeProbe::Say);
  b.Operation("Silence", &RangeProbe::Silence);
  b.Operation("Ring", &RangeProbe::Ring);
  b.Operation("Vanish", &RangeProbe::Vanish);
  b.Operation("Stock", &RangeProbe::Stock);
  b.Operation("Dissolve", &RangeProbe::Dissolve);
}

SL_DEFINE_COMPONENT(Switchboard, Component) {
  b.Field("enabled", &Switchboard::enabled);
}

void RangeProbe::Say(std::string line) {
  Engine::Get().log().Write(line);
}

void RangeProbe::Silence() {
  Engine::Get().log().SetEnabled(false);
}

void RangeProbe::Ring(float volume) {
  // Does nothing on an object without an AudioSource.
  if (auto* source = entity().GetComponent<AudioSource>()) source->PlayOneShot(chime, volume);
}

void RangeProbe::Vanish() {
  Engine::Get().Destroy(entity());
}

void RangeProbe::Stock(std::string item, int amount) {
  Inventory* inventory = PlayerEvents::Local()->entity().GetComponent<Inventory>();
  // Goes by the inventory's own cap entries, so an item name without an entry gives nothing.
  for (const Inventory::ItemCap& cap : inventory->itemCaps())
    if (cap.type->name() == item) inventory->TryGiveItem(*cap.type, 0, amount);
}

}  // namespace sl::app::test

namespace sl::app::test {

// Does nothing when the object has no renderer or the renderer gives no material.
void RangeProbe::Dissolve(float progress) {
  if (auto* renderer = entity().GetComponent<Renderer>())
    if (Material* own = renderer->material()) own->SetFloat("_Progress", progress);
}

}  // namespace sl::app::test

#pragma once
// Test components for the inspection steps' scene: a behaviour whose
// operations write the log, switch it off, ring its object's audio source
// destroy its object, stock the player's inventory and dissolve its object's look, and a plain
// component with an enabled field.

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"

namespace sl::app::test {

class RangeProbe : public Behaviour {
  SL_COMPONENT(RangeProbe, Behaviour)
  AudioClip* chime = nullptr;

  void Say(std::string line);
  void Silence();
  // A one-shot of `chime` on the object's AudioSource at `volume`.
  void Ring(float volume);
  void Vanish();
  // Gives the local player `amount` of the item type named `item`, as far as
  // its inventory's cap leaves room.
  void Stock(std::string item, int amount);
  // Sets "_Progress" of its object's renderer's own copy of its first
  // material, as the game changes one renderer's look and not the others'.
  void Dissolve(float progress);
};

// Not a behaviour, yet it has an enabled flag of its own (as a collider has).
class Switchboard : public Component {
  SL_COMPONENT(Switchboard, Component)
  bool enabled = true;
};

}  // namespace sl::app::test

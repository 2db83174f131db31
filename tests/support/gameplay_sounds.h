#pragma once
// The level's gameplay sound manager as a level scene wires it: an object
// tagged "GP_SoundManager" with its own silent source and the handler, and
// the handler's effects source on an object of its own. Header only, for the
// test programs that link the game's audio.

#include <utility>

#include "audio/game_play_sound_handler.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace game::testing {

// `wire(handler)` gives the handler its clips before its object wakes.
template <class Wire>
GamePlaySoundHandler& AddGameplaySounds(sl::Engine& engine, Wire&& wire) {
  sl::Entity& sound = engine.CreateEntity("GPSound");
  sound.SetTag("GP_SoundManager");
  sound.SetActive(false);
  sound.AddComponent<sl::AudioSource>()->playOnAwake = false;
  auto* handler = sound.AddComponent<GamePlaySoundHandler>();
  sl::Entity& effects = engine.CreateEntity("Effects");
  effects.AddComponent<sl::AudioSource>()->playOnAwake = false;
  handler->otherSource = effects.GetComponent<sl::AudioSource>();
  std::forward<Wire>(wire)(*handler);
  sound.SetActive(true);
  return *handler;
}

}  // namespace game::testing

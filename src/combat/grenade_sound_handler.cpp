/*
 * Looks up the sound handler anew on each throw event, keeping no reference between throws;
 * without a handler the event is silent.
 */
#include "combat/grenade_sound_handler.h"

#include "audio/game_play_sound_handler.h"

namespace game {

SL_DEFINE_COMPONENT(GrenadeSoundHandler, sl::Behaviour) {
  b.Operation("ThrowGrenadeEffect", &GrenadeSoundHandler::ThrowGrenadeEffect);
}

void GrenadeSoundHandler::ThrowGrenadeEffect() {
  if (GamePlaySoundHandler* sounds = GamePlaySoundHandler::OfTaggedObject())
    sounds->TriggerThrowEffectGrenade();
}

}  // namespace game

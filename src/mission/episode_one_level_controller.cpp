/*
 * Registers the component with no fields or operations to expose.
 */
#include "mission/episode_one_level_controller.h"

namespace game {
SL_DEFINE_COMPONENT(EpisodeOneLevelController, sl::Behaviour) {}
}  // namespace game

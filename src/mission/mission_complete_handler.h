#pragma once
// On the mission complete screen: each time the screen is shown it plays the
// completion music, pays the level's reward into the profile, counts the
// reward up on the screen and unlocks the environment's next level.

#include <vector>

#include "audio/game_play_sound_handler.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/ui/rich_text.h"
#include "profile/user_stats_holder.h"

namespace game {

class MissionCompleteHandler : public sl::Behaviour {
  SL_COMPONENT(MissionCompleteHandler, sl::Behaviour)
  static constexpr float kMusicVolume = 0.6f;
  static constexpr int kCompleteMusic = 1;  // entry of the sound handler's BGSoundsEffect
  static constexpr int kCountUpStep = 500;  // cash per step of the count-up
  static constexpr double kCountUpStepSeconds = 0.05;
  static constexpr int kLastLevel = 10;  // of an environment; it has no next level

  std::vector<int> RewardedAmount;  // entry n - 1 for level n
  sl::Ref<sl::RichText> cashTM;     // a decimal integer: the counted-up figure
  int getRewardedAmount = 0;        // this completion's reward
  sl::Ref<sl::Entity> crossHair;
  sl::Ref<UserStatsHolder> statsHolder;  // found by tag when created
  sl::Ref<GamePlaySoundHandler> soundHandler;
  sl::Ref<sl::Entity> btnNext;

  void Awake() override;
  void OnEnable() override;

  // Adds `multiplier` to the label every 0.05 s until `amount` has been
  // counted, with a coin sound each step. A label that is not a decimal
  // integer (or would overflow) ends the count there, leaving it as it is and
  // silent; a multiplier below 1 makes no step, since it would never finish.
  sl::Sequence AddCash(int amount, int multiplier);

 private:
  void PlayCompletionMusic();
  void RaiseProgress(int env, int level);
};

}  // namespace game

#pragma once
// On the player: the health bar, death detection and the mission failed
// screen, and the camera shake bomb blasts switch on.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/fps/inventory.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/player_events.h"
#include "platform/ui/image.h"

namespace game {

class LevelManagerScript;

class PlayerManager : public sl::Behaviour {
  SL_COMPONENT(PlayerManager, sl::Behaviour)
  static constexpr sl::OpName kShowMissionFailedScreen{"ShowMissionFailedScreen"};
  // Seconds of game time between the first frame at zero health and the screen.
  static constexpr double kFailedScreenDelay = 1.5;
  // Intensity of the ground-stomp message sent each frame while `temp` is on.
  static constexpr float kShakeIntensity = 1;
  // The health that fills the bar.
  static constexpr float kFullHealth = 100;

  static inline sl::Ref<PlayerManager> Instance;

  sl::Ref<sl::PlayerDamageHandler> damageHandler;  // on this object, found when created
  sl::Ref<sl::PlayerEvents> PlayerEventHandler;    // the first in the scene, found when created
  sl::Ref<sl::Inventory> m_Inventory;              // on this object, found when created
  bool temp = false;                               // camera shake on; set by bomb blasts
  sl::Ref<sl::Entity> missionFailedScreen;
  sl::Ref<sl::Image> healthBar;
  sl::Ref<LevelManagerScript> levelManager;
  bool isMissionFaiiled = false;  // the death has been handled; never cleared within a level
  sl::Ref<sl::Entity> crossHair;

  void Awake() override;
  void Update() override;

  void ShowMissionFailedScreen();
  // Mutes, not stops: the failure sound then unmutes its own source only.
  void StopAllAudioSource();
};

}  // namespace game

#pragma once
// A bomb's planting place: while the player stands in its zone the plant
// button shows; holding it fills the bar, and a full bar plants the bomb.

#include "mission/level_handler.h"
#include "objectives/bomb_icon_holder_script.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/ui/image.h"

namespace game {

class BombAdjuster : public sl::Behaviour {
  SL_COMPONENT(BombAdjuster, sl::Behaviour)
  // Game time between two steps of one filling sequence, and what each step adds.
  static constexpr double kFillTick = 0.1;
  static constexpr float kFillStep = 0.0001f;

  sl::Ref<sl::Entity> level_UI;  // the plant button and its panel
  bool isButtonPress = false;    // between the button's pointer-down and pointer-up
  bool isTap = false;            // set on pointer-down, cleared by the frame after release
  // Fill 0..1 is the planting progress; its parent carries the bar's background image.
  sl::Ref<sl::Image> bombPlacingBar;
  sl::Ref<sl::Entity> bomb;
  sl::Ref<sl::Entity> bombTriggerObject;   // the detonation place
  sl::Ref<sl::Entity> enemiesOnBombPlant;  // optional: woken by this plant
  bool isMultiBomb = false;                // one of a two-bomb level's places
  sl::Ref<LevelHandler> levelHandler;      // counts the plants of a two-bomb level
  sl::Ref<BombIconHolderScript> bombIconHolder;

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(sl::Collider& other) override;
  void OnTriggerExit(sl::Collider& other) override;

  void OnButtonDown();
  void OnButtonUp();
  sl::Sequence ManagingProgressBar();

 private:
  void ShowBackground(bool shown);
  void Plant();
  void HideIcon(std::size_t index);
};

}  // namespace game

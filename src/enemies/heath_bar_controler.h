#pragma once
// The health bar over a tactical agent (on the object with the agent's
// health): while its canvas is shown it fills with health / maxHealth and
// turns to face the player.

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/ui/image.h"

namespace game {

class HeathBarControler : public sl::Behaviour {
  SL_COMPONENT(HeathBarControler, sl::Behaviour)
  sl::Ref<sl::Entity> healthCanvas;  // the bar is updated only while it is active itself
  sl::Ref<sl::Image> healthBar;      // filled
  float maxHealth = 0;               // the agent's health at the first run

  void Start() override;
  void Update() override;
};

}  // namespace game

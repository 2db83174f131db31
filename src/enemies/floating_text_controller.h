#pragma once
// Damage popups on the HUD canvas: each request makes one copy of the popup
// template under the canvas (object tagged "MainCanvas"), in the template's
// own place there, showing the text. The hit point is not used for placement:
// the popup's animation moves it.

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/template_asset.h"

namespace game {

class FloatingTextController : public sl::Behaviour {
  SL_COMPONENT(FloatingTextController, sl::Behaviour)
  static inline sl::Ref<FloatingTextController> instance;
  static constexpr const char* kCanvasTag = "MainCanvas";

  sl::Template* popupText = nullptr;  // its root carries a FloatingText
  sl::Ref<sl::Entity> canvas;         // found when created

  // Registers the shared instance, then Initialize().
  void Awake() override;
  void Initialize();
  void CreateFloatingText(std::string text, glm::vec3 location);
};

}  // namespace game

#include "enemies/floating_text_controller.h"

#include "enemies/floating_text.h"
#include "platform/core/engine.h"

namespace game {

SL_DEFINE_COMPONENT(FloatingTextController, sl::Behaviour) {
  b.Field("popupText", &FloatingTextController::popupText);
  b.Field("canvas", &FloatingTextController::canvas);
  b.Operation("Initialize", &FloatingTextController::Initialize);
  b.Operation("CreateFloatingText", &FloatingTextController::CreateFloatingText);
}

void FloatingTextController::Awake() {
  instance = sl::Ref<FloatingTextController>(this);
  Initialize();
}

void FloatingTextController::Initialize() {
  canvas = sl::Engine::Get().FindWithTag(kCanvasTag);
}

void FloatingTextController::CreateFloatingText(std::string text, glm::vec3 /*location*/) {
  if (!popupText || !canvas) return;  // scene wiring is assumed
  // Under the canvas with the template's own local placement, not a world one.
  sl::Entity& popup = sl::Engine::Get().Instantiate(popupText->root(), canvas.get());
  if (auto* label = popup.GetComponent<FloatingText>()) label->SetText(text);
}

}  // namespace game

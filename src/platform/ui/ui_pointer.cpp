/*
 * Finds the UI object under the pointer and turns a press and its release into calls on one
 * control. Of installs two callbacks on the engine's input: Pick walks the scene roots and
 * remembers the last target hit, and Edge keeps the pressed control in pressed_ until the release
 * decides between PointerUp and PointerUpOutside.
 */
#include "platform/ui/ui_pointer.h"

#include "platform/core/entity.h"

namespace sl {
namespace {

Control* FirstEnabledControl(const Entity& object) {
  for (const auto& c : object.components())
    if (c->alive() && c->GetClass().IsA(Control::StaticClass()))
      if (auto* control = static_cast<Control*>(c.get()); control->enabled()) return control;
  return nullptr;
}

// Depth first in drawing order; the last target found is the topmost.
void Visit(const ScreenLayout& layout, const Entity& object, const ScreenRect& parent,
           glm::vec2 position, const Entity*& topmost) {
  // Returning here drops the whole subtree, so children of an inactive or dying object are not
  // tested.
  if (!object.activeInHierarchy() || object.destroyRequested()) return;
  const ScreenRect rect = layout.Place(object, parent);
  if (rect.Contains(position) && UiPointer::IsTarget(object)) topmost = &object;
  // Children are visited even when the position misses this rectangle, since offsets can carry a
  // child outside its parent.
  for (std::size_t i = 0; i < object.childCount(); ++i)
    Visit(layout, *object.child(i), rect, position, topmost);
}

}  // namespace

UiPointer& UiPointer::Of(Engine& engine) {
  if (UiPointer* found = engine.FindModule<UiPointer>()) return *found;
  UiPointer& made = engine.Module<UiPointer>();
  made.Install(engine);
  return made;
}

void UiPointer::Install(Engine& engine) {
  engine_ = &engine;
  InputSystem& input = InputSystem::Of(engine);
  // Both callbacks capture this, so the module must stay at its address as long as the input can
  // call them.
  input.SetPicker([this](glm::vec2 position) { return Pick(position); });
  input.SetEdgeListener(
      [this](InputSystem::Edge edge, const PointerEvent& event) { Edge(edge, event); });
}

bool UiPointer::IsTarget(const Entity& object) {
  for (const auto& c : object.components()) {
    if (!c->alive()) continue;
    Behaviour* b = c->AsBehaviour();
    if (!b || !b->enabled()) continue;
    const ClassInfo& type = c->GetClass();
    if (type.IsA(Control::StaticClass()) || (type.hooks & kHookDrag)) return true;
  }
  return false;
}

Entity* UiPointer::Pick(glm::vec2 position) const {
  const ScreenLayout on = layout();
  const ScreenRect screen = on.screen();
  const Entity* topmost = nullptr;
  for (Scene* scene : {&engine_->activeScene(), &engine_->keptObjects()})
    for (const auto& root : scene->roots()) Visit(on, *root, screen, position, topmost);
  return const_cast<Entity*>(topmost);
}

void UiPointer::Edge(InputSystem::Edge edge, const PointerEvent& event) {
  if (edge == InputSystem::Edge::kPressed) {
    Control* control = event.pressed ? FirstEnabledControl(*event.pressed) : nullptr;
    pressed_ = control;
    if (control) control->PointerDown(event);
    return;
  }
  Control* control = pressed_.get();
  // Cleared before the control is called, so pressedControl() is already null inside its release
  // handlers.
  pressed_ = nullptr;
  if (!control) return;
  if (Pick(event.position) == &control->entity())
    control->PointerUp(event);
  else
    control->PointerUpOutside(event);
}

}  // namespace sl

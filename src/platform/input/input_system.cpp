/*
 * Queues pointer input as it is fed and applies it in RunStage, which first resets the pressed and
 * released flags and the movement. A press fixes a target that lasts until the release, and the
 * edge listener hears of both edges while the queue is worked through. If the pointer is still
 * held at the end, the target's behaviours get a single OnDrag.
 */
#include "platform/input/input_system.h"

#include <stdexcept>
#include <string>

#include "platform/core/entity.h"

namespace sl {

void InputSystem::PointerDown(glm::vec2 position, Entity* target) {
  fed_.push_back(Fed{Kind::kDown, position, Ref<Entity>(target)});
}

void InputSystem::PointerMove(glm::vec2 position) {
  fed_.push_back(Fed{Kind::kMove, position, {}});
}

void InputSystem::PointerUp(glm::vec2 position) {
  fed_.push_back(Fed{Kind::kUp, position, {}});
}

void InputSystem::SetScreenSize(int width, int height) {
  // Throws before storing anything, so the former size stays in force.
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("a screen is at least 1 x 1 pixels, got " + std::to_string(width) +
                                " x " + std::to_string(height));
  width_ = width;
  height_ = height;
}

glm::vec2 InputSystem::pointerPosition() const {
  if (position_) return *position_;
  return glm::vec2(static_cast<float>(width_) / 2, static_cast<float>(height_) / 2);
}

float InputSystem::Axis(std::string_view name) const {
  if (name == kPointerX) return delta_.x * axis_scale_;
  if (name == kPointerY) return delta_.y * axis_scale_;
  throw std::invalid_argument("no input axis \"" + std::string(name) + "\" (there are \"" +
                              std::string(kPointerX) + "\" and \"" + std::string(kPointerY) +
                              "\")");
}

void InputSystem::MoveTo(glm::vec2 position) {
  // Must precede the new position. Moves add up within a stage: 10 then 5 pixels right give 15.
  // Before any position is known, the movement counts from the screen centre.
  delta_ += position - pointerPosition();
  position_ = position;
}

void InputSystem::RunStage(double /*dt*/) {
  pressed_ = false;
  released_ = false;
  delta_ = glm::vec2(0, 0);
  // Taken over first: the picker or a drag may feed more, for the next frame.
  std::vector<Fed> fed;
  fed.swap(fed_);
  for (Fed& f : fed) {
    switch (f.kind) {
      case Kind::kDown:
        // A second press while held counts as a move; the press position and target stay those of
        // the first.
        if (held_) {
          MoveTo(f.position);
          break;
        }
        // Set without MoveTo, so the jump from the last touch to this one adds no movement.
        position_ = f.position;
        press_position_ = f.position;
        held_ = true;
        pressed_ = true;
        // The target fed with the press wins; the picker is asked only when there is none.
        target_ = f.target.get() ? f.target.get() : picker_ ? picker_(f.position) : nullptr;
        TellEdge(Edge::kPressed);
        break;
      case Kind::kMove:
        MoveTo(f.position);
        break;
      case Kind::kUp:
        MoveTo(f.position);
        if (held_) {
          held_ = false;
          released_ = true;
          // Told before the target is cleared, so the event still carries it.
          TellEdge(Edge::kReleased);
          target_ = nullptr;
        }
        break;
    }
  }
  // A press released within the same stage therefore gets no drag.
  if (held_) DeliverDrag();
}

void InputSystem::TellEdge(Edge edge) {
  if (!edge_listener_) return;
  // A copy: the listener may replace itself.
  const EdgeListener listener = edge_listener_;
  listener(edge, PointerEvent{pointerPosition(), delta_, press_position_, target_.get()});
}

void InputSystem::DeliverDrag() {
  Entity* e = target_.get();
  if (!e || !e->activeInHierarchy()) return;
  const PointerEvent event{pointerPosition(), delta_, press_position_, e};
  // A drag hook may add or remove components; those present now are called.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : e->components())
    if (c->alive() && c->AsBehaviour()) receivers.emplace_back(c.get());
  const Ref<Entity> alive(e);
  for (const Ref<Component>& r : receivers) {
    Component* c = r.get();
    // Checked again before each receiver, since an earlier OnDrag may have destroyed or
    // deactivated the target.
    if (!alive || !alive->activeInHierarchy()) return;
    if (c && c->alive()) c->AsBehaviour()->OnDrag(event);
  }
}

}  // namespace sl

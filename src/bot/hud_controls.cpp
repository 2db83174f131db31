/*
 * Finds controls by the operation names in their event bindings. Find searches the list the last
 * Scan filled, so it needs a Scan first and another when new controls appear; FindAllIn and FindIn
 * walk the scene trees afresh and use no stored list. Each search tests its candidates with Binds.
 */
#include "bot/hud_controls.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/event_binding.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/control.h"

namespace bot {
namespace {

// One binding must pass all the given filters by itself: the right operation on one binding and
// the right target on another do not add up to a match.
bool ListBinds(const sl::EventList& list, std::string_view operation, const sl::Entity* target,
               std::optional<double> arg) {
  for (const sl::EventBinding& b : list.bindings()) {
    if (!b.op || b.op->name != operation) continue;
    if (target && b.target.get() != target) continue;
    // With a number asked for, a binding whose argument is not a number is passed over; the small
    // tolerance absorbs rounding.
    if (arg && !(b.arg.IsNumber() && std::abs(b.arg.AsReal() - *arg) < 1e-9)) continue;
    return true;
  }
  return false;
}

}  // namespace

bool HudControls::Binds(const sl::Control& control, std::string_view operation,
                        const sl::Entity* target, std::optional<double> arg) {
  // A button whose click does not match still has its press and release lists tried below.
  if (const auto* button = dynamic_cast<const sl::Button*>(&control))
    if (ListBinds(button->onClick, operation, target, arg)) return true;
  return ListBinds(control.onPointerDown, operation, target, arg) ||
         ListBinds(control.onPointerUp, operation, target, arg);
}

void HudControls::Scan(sl::Engine& engine) {
  controls_.clear();
  for (sl::Control* c : engine.FindObjectsOfType<sl::Control>()) controls_.emplace_back(c);
}

sl::Control* HudControls::Find(std::string_view operation, const sl::Entity* target,
                               std::optional<double> arg) const {
  // Controls destroyed or disabled since the Scan are skipped here, so an old list can miss a
  // control but not return a dead one.
  for (const sl::Ref<sl::Control>& c : controls_)
    if (c && c->isActiveAndEnabled() && Binds(*c, operation, target, arg)) return c.get();
  return nullptr;
}

std::vector<sl::Control*> HudControls::FindAllIn(sl::Engine& engine, std::string_view operation,
                                                 const sl::Entity* target,
                                                 std::optional<double> arg) {
  std::vector<sl::Control*> found;
  // The active scene goes first, so FindIn prefers its controls to those of the kept objects.
  for (sl::Scene* scene : {&engine.activeScene(), &engine.keptObjects()})
    for (const auto& root : scene->roots())
      for (sl::Control* c : root->GetComponentsInChildren<sl::Control>(true))
        if (Binds(*c, operation, target, arg)) found.push_back(c);
  return found;
}

sl::Control* HudControls::FindIn(sl::Engine& engine, std::string_view operation,
                                 const sl::Entity* target, std::optional<double> arg) {
  const std::vector<sl::Control*> found = FindAllIn(engine, operation, target, arg);
  return found.empty() ? nullptr : found.front();
}

}  // namespace bot

/*
 * Passes the game's calls to the simulated service and carries the service's replies back to scene
 * objects. Each outgoing call is stamped with the engine's unscaled time and frame, and the
 * service works out from that stamp when a reply falls due. RunStage then lets the service send
 * what is due, which returns through the deliverer set in the constructor to SendToObject.
 */
#include "platform/android/android_activity.h"

#include <span>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace sl {

// The deliverer captures this, so the activity must stay at one address for as long as its service
// may reply.
AndroidActivity::AndroidActivity() {
  service_.SetDeliverer(
      [this](std::string_view object, std::string_view operation, std::string_view text) {
        return SendToObject(object, operation, text);
      });
}

std::optional<std::string> AndroidActivity::GetStaticText(std::string_view field) {
  return service_.ReadStaticText(field);
}

void AndroidActivity::Call(std::string_view method) {
  Record(method, std::nullopt);
}

void AndroidActivity::Call(std::string_view method, std::string_view argument) {
  Record(method, std::string(argument));
}

void AndroidActivity::Record(std::string_view method, std::optional<std::string> argument) {
  PlatformCall call;
  call.method = std::string(method);
  call.argument = std::move(argument);
  const Time& time = Engine::Get().time();
  call.unscaledTime = time.unscaledTime;
  call.frame = time.frameCount;
  service_.Receive(std::move(call));
}

bool AndroidActivity::SendToObject(std::string_view object, std::string_view operation,
                                   std::string_view text) {
  Engine& engine = Engine::Get();
  Entity* target = nullptr;
  // The open scene comes first, so its object wins over a kept one of the same name. Children are
  // not searched.
  for (Scene* scene : {&engine.activeScene(), &engine.keptObjects()}) {
    for (const auto& root : scene->roots()) {
      if (root->name() == object && root->activeInHierarchy() && !root->destroyRequested()) {
        target = root.get();
        break;
      }
    }
    if (target) break;
  }
  if (!target) return false;
  // As a message by name, to every component, enabled or not; walked by
  // reference, since a receiver may destroy the object.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : target->components()) receivers.emplace_back(c.get());
  const Value argument{std::string(text)};
  bool answered = false;
  for (const Ref<Component>& ref : receivers) {
    Component* c = ref.get();
    // A receiver called earlier in this loop may have destroyed this component, so it is checked
    // just before use.
    if (!c || !c->alive()) continue;
    const OperationInfo* op = c->GetClass().FindOperation(operation);
    // The platform side sends one text; an operation that takes anything
    // else does not hear it, as on the phone.
    if (!op || op->params.size() != 1 || op->params[0]->kind != FieldKind::Text) continue;
    op->invoke(*c, std::span<const Value>(&argument, 1));
    answered = true;
  }
  return answered;
}

void AndroidActivity::RunStage(double /*dt*/) {
  // The service needs the clock that Record stamps calls with, so dt is ignored.
  service_.SendDue(Engine::Get().time().unscaledTime);
}

}  // namespace sl

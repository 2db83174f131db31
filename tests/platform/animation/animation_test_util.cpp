/*
 * Builds controllers from JSON text through the registered asset factory and notes the animation
 * events they send. The listener's operations are found by name, and each adds an entry with the
 * game time to one shared list, in order of arrival.
 */
#include "animation_test_util.h"

#include "platform/core/value.h"

namespace sl::anim_test {

std::unique_ptr<AnimatorController> Controller(const std::string& json_text,
                                               const std::string& name) {
  const AssetFactory* factory = AssetKinds::Get().Find(AnimatorController::kKind);
  std::unique_ptr<Asset> asset = (*factory)(name, nlohmann::json::parse(json_text));
  // The cast holds because the factory was looked up by this class's kind; release() hands over
  // ownership, so the asset is not freed twice.
  return std::unique_ptr<AnimatorController>(static_cast<AnimatorController*>(asset.release()));
}

SL_DEFINE_COMPONENT(EventListener, Behaviour) {
  b.Operation("Step", &EventListener::Step);
  b.Operation("Land", &EventListener::Land);
  b.Operation("Hit", &EventListener::Hit);
}

void EventListener::Step(std::string tag) {
  heard.push_back({"Step " + tag, Engine::Get().time().time});
  // Comes after the entry is stored, so the event that switches the animator off is itself still
  // heard.
  if (disableOn == tag) entity().GetComponent<Animator>()->SetEnabled(false);
}

void EventListener::Land() {
  heard.push_back({"Land", Engine::Get().time().time});
}

void EventListener::Hit(float amount) {
  heard.push_back({"Hit " + Value(amount).ToText(), Engine::Get().time().time});
}

std::vector<std::string> EventListener::Names() const {
  std::vector<std::string> out;
  for (const auto& h : heard) out.push_back(h.what);
  return out;
}

}  // namespace sl::anim_test

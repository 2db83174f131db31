/*
 * Holds the finished state machine as plain lists and answers lookups by name. Building from JSON
 * is handed to the reader, so an instance made that way has already been checked. States and
 * parameters are referred to by their position in these lists, which no method here changes after
 * construction.
 */
#include "platform/animation/animator_controller.h"

#include "platform/animation/animator_controller_reader.h"

namespace sl {

// Stores what it is given without checking it: the default state and the indexes inside
// transitions and conditions must already fit the lists.
AnimatorController::AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorState> states,
                                       std::vector<AnimatorTransition> any_state_transitions,
                                       int default_state)
    : Asset(std::move(name)),
      parameters_(std::move(parameters)),
      states_(std::move(states)),
      any_state_(std::move(any_state_transitions)),
      default_state_(default_state) {}

std::unique_ptr<AnimatorController> AnimatorController::FromJson(const std::string& name,
                                                                 const nlohmann::json& props) {
  return AnimatorControllerReader::Read(name, props);
}

// Linear search, where the first match wins; the reader refuses duplicate state names.
int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::unique_ptr<Asset> AnimatorController::Declare(const std::string& name,
                                                   const nlohmann::json& props) {
  return FromJson(name, props);
}

}  // namespace sl

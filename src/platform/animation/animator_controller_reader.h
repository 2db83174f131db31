#pragma once
// Reads an animator controller from its properties in the asset manifest:
//
//   "AnimatorController": {
//     "Soldier": {
//       "parameters": [{"name": "Run", "type": "bool"}, {"name": "Die", "type": "trigger"},
//                      {"name": "Speed", "type": "float", "initial": 1}],
//       "defaultState": "Idle",                  // optional: the first state
//       "states": [
//         {"name": "Idle", "clip": "soldier_idle", "length": 2, "loop": true,
//          "transitions": [{"to": "Run", "conditions": [{"parameter": "Run", "is": true}],
//                           "duration": 0.2}]},
//         {"name": "Shoot", "clip": "soldier_shoot", "length": 0.5, "speed": 1,
//          "events": [{"time": 0.2, "operation": "ShootEvent"}],
//          "transitions": [{"to": "Idle", "exitTime": 1}]},
//         {"name": "Dead", "clip": "soldier_fall", "length": 1.2,
//          "pose": {"path": "Model", "rotation": [-90, 0, 0], "offset": [0, 0.2, 0]}},
//         ...
//       ],
//       "anyState": [{"to": "Dead", "conditions": [{"parameter": "Die"}]}]
//     }
//   }
//
// Parameter types: "bool", "trigger", "int", "float"; "initial" is false/true,
// an integer or a real (default false or 0). A condition names a parameter and
// one test fitting its type: bool {"is": true|false}; trigger none (it holds
// while the trigger is set); int "greater", "less", "equals" or "notEquals"
// with an integer; float "greater" or "less" with a number. A transition needs
// a condition or an exit time; any-state transitions need a condition and take
// no exit time. A transition's "duration" (seconds, default 0.15) is how long
// the window build crossfades the two states' clips; the state machine does
// not wait for it. An event's "argument" is optional: one bool, integer, real or
// text. A state's "pose" (AnimatorPose) is optional, and so is each of its
// keys: "path" (default the animator's object), "rotation" and "offset"
// (three numbers each, default 0 0 0).

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/animation/animator_controller.h"

namespace sl {

class AnimatorControllerReader {
 public:
  // Throws std::runtime_error "PLACE: REASON", PLACE inside `props`
  // ("states[1].transitions[0].to").
  static std::unique_ptr<AnimatorController> Read(const std::string& name,
                                                  const nlohmann::json& props);
};

}  // namespace sl

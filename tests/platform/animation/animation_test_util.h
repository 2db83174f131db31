#pragma once
// Shared pieces of the animation tests: a controller built from JSON the way
// the content loader builds one, a listener that notes each animation event
// with the game time it arrived at, and frame stepping at 1/60 s.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "support/frames.h"

namespace sl::anim_test {

constexpr double kFrame = 1.0 / 60;

using sl::test::StepFrames;
using sl::test::StepSeconds;

// Parses `props` with the factory the asset manifest uses.
std::unique_ptr<AnimatorController> Controller(const std::string& json_text,
                                               const std::string& name = "Test");

struct Heard {
  std::string what;  // operation, and argument if any: "Step idle0"
  double at;         // game time when it arrived
};

// Answers the animation events of the test controllers.
class EventListener : public Behaviour {
  SL_COMPONENT(EventListener, Behaviour)
  std::vector<Heard> heard;
  // When set, the listener disables its object's animator on that event.
  std::string disableOn;

  void Step(std::string tag);
  void Land();
  void Hit(float amount);
  std::vector<std::string> Names() const;
};

}  // namespace sl::anim_test

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_builder.h"
#include "platform/core/ref.h"
#include "support/demo/counter.h"

namespace sl::app::test {

using demo::Counter;

// A component with a field and an operation parameter of every kind a script
// can write, for the parser's and the runner's tests.
class ScriptProbe : public Behaviour {
  SL_COMPONENT(ScriptProbe, Behaviour)

  int whole = 0;
  std::int8_t small = 0;
  float real = 0;
  bool flag = false;
  std::string label;
  glm::vec2 flat{0.0f};
  glm::vec3 offset{0.0f};
  Ref<Entity> other;
  Ref<Counter> counter;
  std::vector<int> numbers;  // each >= 0
  int gear = 1;              // 1 to 5
  float rate = 1;            // > 0
  int pings = 0;

  void Configure(int w, float r, bool f, std::string l);
  void Place(glm::vec3 p) { offset = p; }
  void Aim(Ref<Entity> target) { other = target; }
  void Ping() { ++pings; }
  void SetTimeScale(float scale);
  void Keep();
  void Fail();
};

}  // namespace sl::app::test

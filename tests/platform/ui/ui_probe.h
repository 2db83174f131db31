#pragma once
// A behaviour whose registered operations write each call to a journal, for
// binding UI events to.

#include <string>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"

namespace sl::ui_test {

class UiProbe : public Behaviour {
  SL_COMPONENT(UiProbe, Behaviour)
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void Note(std::string word) { calls.push_back("Note " + word); }
  void SetFlag(bool on) { calls.push_back(on ? "SetFlag true" : "SetFlag false"); }
  void SetLevel(float level) { calls.push_back("SetLevel " + Value(level).ToText()); }
  void SetCount(int count) { calls.push_back("SetCount " + std::to_string(count)); }
};

}  // namespace sl::ui_test

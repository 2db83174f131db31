#pragma once
// Test behaviours that write every hook they receive to one shared journal,
// so tests can assert the exact order of the engine's calls.

#include <string>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "support/frames.h"

namespace sl::test {

std::vector<std::string>& Journal();
// Journal entries that start with `prefix`.
std::vector<std::string> JournalOf(const std::string& prefix);

// Records every lifecycle hook as "<label>.<Hook>".
class Recorder : public Behaviour {
  SL_COMPONENT(Recorder, Behaviour)
  std::string label = "r";
  int updates = 0;
  int late_updates = 0;
  int fixed_updates = 0;
  int pings = 0;
  double last_damage = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void LateUpdate() override {
    ++late_updates;
    Note("LateUpdate");
  }
  // Counted, not journalled: physics steps do not line up with frames.
  void FixedUpdate() override { ++fixed_updates; }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() {
    ++pings;
    Note("Ping");
  }
  void Damage(float amount) {
    last_damage = amount;
    Note("Damage");
  }
  void Note(const std::string& hook) { Journal().push_back(label + "." + hook); }
};

// A behaviour without per-frame hooks: it must never be put on a hook list.
class Quiet : public Behaviour {
  SL_COMPONENT(Quiet, Behaviour)
  int pings = 0;
  void Ping() { ++pings; }
};

}  // namespace sl::test

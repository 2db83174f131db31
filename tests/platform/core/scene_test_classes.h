#pragma once
// Component classes and an asset kind of the scene file tests' own, with a
// field of every kind and operations for event bindings.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/event_binding.h"
#include "platform/core/installer.h"
#include "platform/core/template_asset.h"

namespace sl::scene_test {

// A clip with a length in seconds; its manifest entry is {"length": SECONDS}.
class SfClip : public Asset {
 public:
  static constexpr std::string_view kKind = "SfClip";
  SfClip(std::string name, double length) : Asset(std::move(name)), length(length) {}
  std::string_view kind() const override { return kKind; }
  double length;
};

// Writes each call it receives, with its argument.
class SfTarget : public Behaviour {
  SL_COMPONENT(SfTarget, Behaviour)
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void SetInt(int v) { calls.push_back("SetInt " + Value(v).ToText()); }
  void SetReal(float v) { calls.push_back("SetReal " + Value(v).ToText()); }
  void SetFlag(bool v) { calls.push_back("SetFlag " + Value(v).ToText()); }
  void SetText(std::string v) { calls.push_back("SetText " + v); }
  void Pair(int, int) { calls.push_back("Pair"); }
  void SetPartner(Ref<SfTarget> t) {
    calls.push_back("SetPartner " + (t ? t->entity().name() : "none"));
  }
};

class SfLoudTarget : public SfTarget {
  SL_COMPONENT(SfLoudTarget, SfTarget)
  int volume = 0;
};

// Not a behaviour: it has no enabled flag.
class SfPlain : public Component {
  SL_COMPONENT(SfPlain, Component)
  int weight = 0;
};

// One field of every kind.
class SfAll : public Behaviour {
  SL_COMPONENT(SfAll, Behaviour)
  bool flag = false;
  int count = 0;
  float speed = 0;
  double precise = 0;
  std::string title;
  glm::vec2 v2{0};
  glm::vec3 v3{0};
  glm::vec4 v4{0};
  std::vector<int> numbers;
  std::vector<std::string> words;
  std::vector<Ref<Entity>> targets;
  Ref<Entity> other;
  Ref<SfTarget> partner;
  Ref<Component> anything;
  SfClip* clip = nullptr;
  Template* spawn = nullptr;
  EventList onPress;
  int awakes = 0;
  void Awake() override { ++awakes; }
};

// The classes and the asset kind above, for the program's main.
void InstallSceneTestClasses(Installer& in);
// The field limit tests' class.
void InstallFieldLimitTestClasses(Installer& in);
// The required wiring tests' classes.
void InstallRequiredWiringTestClasses(Installer& in);

inline const std::filesystem::path kFixtures =
    std::filesystem::path(STRIKELINE_TEST_DIR) / "fixtures";
constexpr double kFrame = 1.0 / 60;

template <class T>
T& Get(Engine& engine, std::string_view path) {
  Entity* e = engine.FindPath(path);
  if (!e) throw std::runtime_error("no object " + std::string(path));
  T* c = e->GetComponent<T>();
  if (!c) throw std::runtime_error("no component on " + std::string(path));
  return *c;
}

}  // namespace sl::scene_test

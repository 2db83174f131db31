#pragma once
// Engine modules: the engine kinds (physics, animation, audio, ...) that take
// part in the frame. A library installs each of its module types with the
// frame stage it runs in (Installer::Module); an Engine makes its own module
// of a type on first use (Engine::Module) and runs it in that stage.

#include <cstdint>
#include <map>
#include <string>
#include <typeindex>

#include "platform/core/frame_stage.h"

namespace sl {

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  // In the module's stage: once a frame with the frame's game time step, or,
  // in the physics stage, once per physics step with the step's length.
  virtual void RunStage(double /*dt*/) {}
  // After the open scene's objects were destroyed by a load.
  virtual void SceneUnloaded() {}
};

// The type's name as the source spells it ("sl::PhysicsWorld"), for faults.
std::string ReadableTypeName(std::type_index type);

// What was installed of a module type.
struct ModuleType {
  FrameStage stage;
  // Installation order across the process; modules of one stage run in it.
  int rank;
  std::string name;
};

// The module types the installed libraries declared, one table per process
// (as are the component classes and the asset kinds).
class ModuleTypes {
 public:
  static ModuleTypes& Get();
  // Harmless again with the same stage; throws std::logic_error for another
  // stage, or for a stage that is the engine's own.
  void Add(std::type_index type, std::string name, FrameStage stage);
  // Null when no library installed the type.
  const ModuleType* Find(std::type_index type) const;
  // Throws std::logic_error naming the type when no library installed it.
  const ModuleType& Require(std::type_index type) const;

 private:
  std::map<std::type_index, ModuleType> types_;
};

}  // namespace sl

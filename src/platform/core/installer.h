#pragma once
// How a program is assembled. Each library has one Install function, in its
// own install.h (platform/<kind>/install.h, src/<subsystem>/install.h), that
// installs the libraries it depends on and then lists, one line each, its
// component classes, its asset kinds and its engine modules with the frame
// stage each runs in:
//
//   void Install(Installer& in) {
//     if (!in.Begin("sl_physics")) return;
//     core::Install(in);
//     in.Module<PhysicsWorld>(FrameStage::kPhysics);
//     in.Class<Collider>();
//     in.Class<BoxCollider>();
//   }
//
// A program, and each test program, calls the Install functions of what it
// ships, in one place; what no installed library lists does not exist for it
// (a scene naming such a class is refused like any unknown class). Installing
// again is harmless. What is installed holds for the whole process: the
// component classes (ClassRegistry), the asset kinds (AssetKinds) and the
// module types (ModuleTypes).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/asset.h"
#include "platform/core/class_info.h"
#include "platform/core/engine_module.h"
#include "platform/core/frame_stage.h"

namespace sl {

class Component;

// Builds an asset of one kind from its declaration in a content file; throws
// std::runtime_error with the reason when the declaration is wrong.
using AssetDeclaration = std::unique_ptr<Asset> (*)(const std::string& name,
                                                    const nlohmann::json& props);

class Installer {
 public:
  // Marks the library installed; false when it was already, and its Install
  // then returns at once.
  bool Begin(std::string_view library);
  static bool Installed(std::string_view library);
  // In the order they were first installed.
  static std::vector<std::string> Libraries();

  template <class T>
  Installer& Class() {
    static_assert(std::is_base_of_v<Component, T>, "only component classes are installed");
    ClassRegistry::Get().Add(T::StaticClass());
    return *this;
  }

  // The kind's name is A::kKind. Throws std::logic_error when another
  // declaration function has the kind already.
  template <class A>
  Installer& AssetKind(AssetDeclaration declare) {
    return AssetKind(A::kKind, declare);
  }
  Installer& AssetKind(std::string_view kind, AssetDeclaration declare);

  // Throws std::logic_error when M was installed in another stage, or the
  // stage is one of the engine's own.
  template <class M>
  Installer& Module(FrameStage stage) {
    static_assert(std::is_base_of_v<EngineModule, M>, "only engine modules have a stage");
    ModuleTypes::Get().Add(typeid(M), ReadableTypeName(typeid(M)), stage);
    return *this;
  }
};

}  // namespace sl

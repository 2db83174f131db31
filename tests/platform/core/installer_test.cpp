// A program knows the classes, asset kinds and modules its libraries
// installed, and nothing else: using a class in code does not make scene
// files or scripts know it. Installing again changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/class_builder.h"
#include "platform/core/engine.h"
#include "platform/core/installer.h"
#include "support/scenes.h"

namespace sl::test {
namespace {

// Its library is never installed.
class Unlisted : public Behaviour {
  SL_COMPONENT(Unlisted, Behaviour)
  int count = 0;
};
// Describing the class gives it a StaticClass() with a name and fields, but does not put it in
// ClassRegistry; only an Installer call does that.
SL_DEFINE_COMPONENT(Unlisted, Behaviour) {
  b.Field("count", &Unlisted::count);
}

// Installed by the tests below.
class Listed : public Behaviour {
  SL_COMPONENT(Listed, Behaviour)
  int count = 0;
};
SL_DEFINE_COMPONENT(Listed, Behaviour) {
  b.Field("count", &Listed::count);
}

// The type is spliced into the JSON unescaped, so pass a plain class name. The class must describe
// a "count" field, which the scene sets to 2.
std::string SceneNaming(const std::string& type) {
  return R"({"objects": [{"name": "A", "components": [{"type": ")" + type +
         R"(", "fields": {"count": 2}}]}]})";
}

TEST(InstallerTest, AClassNoInstalledLibraryListsIsRefusedByScenesLikeAnyUnknownOne) {
  Engine engine;
  // Used in code, described, and still unknown by name.
  engine.CreateEntity("Coded").AddComponent<Unlisted>();
  EXPECT_EQ(Unlisted::StaticClass().name, "Unlisted");
  EXPECT_EQ(ClassRegistry::Get().Find("Unlisted"), nullptr);
  try {
    // The scene has to be refused here, while it is being added, not later when it is opened;
    // otherwise FAIL() ends the test.
    AddSceneText(engine, "Scene", SceneNaming("Unlisted"));
    FAIL() << "a scene named a class no library installed";
  } catch (const SceneError& e) {
    // The message locates the fault by scene name plus ".json" and then by the indexed path to the
    // offending value.
    EXPECT_EQ(std::string(e.what()),
              "Scene.json: objects[0].components[0].type: unknown component type \"Unlisted\"");
  }
}

TEST(InstallerTest, AnInstalledClassIsKnownByNameAndInstallingAgainChangesNothing) {
  Installer().Class<Listed>();
  const ClassInfo* found = ClassRegistry::Get().Find("Listed");
  // Comparing addresses shows that the registry hands out the very object StaticClass() returns,
  // not a copy of it.
  ASSERT_EQ(found, &Listed::StaticClass());
  // The count is taken after the first install, so classes registered by main or by other tests do
  // not matter. The repeat below covers both a new Installer and a second call on the same one.
  const std::size_t classes = ClassRegistry::Get().All().size();
  Installer().Class<Listed>().Class<Listed>();
  EXPECT_EQ(ClassRegistry::Get().Find("Listed"), found);
  EXPECT_EQ(ClassRegistry::Get().All().size(), classes);

  Engine engine;
  AddSceneText(engine, "Scene", SceneNaming("Listed"));
  OpenScene(engine, "Scene");
  ASSERT_NE(engine.FindPath("A"), nullptr);
  EXPECT_EQ(engine.FindPath("A")->GetComponent<Listed>()->count, 2);
}

TEST(InstallerTest, ALibraryBeginsOnceAndTheCoreIsInstalledByThisProgram) {
  Installer in;
  // Which libraries have begun is remembered for the whole process, not per Installer, as the
  // fresh Installer below shows. This check therefore needs a name that nothing else begins.
  EXPECT_FALSE(Installer::Installed("installer_test_library"));
  EXPECT_TRUE(in.Begin("installer_test_library"));
  EXPECT_FALSE(in.Begin("installer_test_library"));
  EXPECT_FALSE(Installer().Begin("installer_test_library"));
  EXPECT_TRUE(Installer::Installed("installer_test_library"));
  const auto libraries = Installer::Libraries();
  EXPECT_EQ(std::count(libraries.begin(), libraries.end(), "installer_test_library"), 1);
  ASSERT_FALSE(libraries.empty());
  // main installs the core before any test runs, so it stands ahead of the name added above.
  EXPECT_EQ(libraries.front(), "sl_core");
}

class Pebble : public Asset {
 public:
  static constexpr std::string_view kKind = "InstallerTestPebble";
  using Asset::Asset;
  std::string_view kind() const override { return kKind; }
  static std::unique_ptr<Asset> Declare(const std::string& name, const nlohmann::json&) {
    return std::make_unique<Pebble>(name);
  }
  // Does the same as Declare but is a separate function: a second declaration is told apart by
  // which function is passed, not by what it returns.
  static std::unique_ptr<Asset> Other(const std::string& name, const nlohmann::json&) {
    return std::make_unique<Pebble>(name);
  }
};

TEST(InstallerTest, AnAssetKindHasOneDeclarationAgainAndAgain) {
  EXPECT_EQ(AssetKinds::Get().Find(Pebble::kKind), nullptr);
  Installer().AssetKind<Pebble>(&Pebble::Declare);
  EXPECT_NO_THROW(Installer().AssetKind<Pebble>(&Pebble::Declare));
  ASSERT_NE(AssetKinds::Get().Find(Pebble::kKind), nullptr);
  // Repeating the same function is accepted, while a different one for the same kind throws. The
  // kind stays usable afterwards, as the next line shows by calling what Find points to.
  EXPECT_THROW(Installer().AssetKind<Pebble>(&Pebble::Other), std::logic_error);
  EXPECT_EQ((*AssetKinds::Get().Find(Pebble::kKind))("p", nlohmann::json::object())->name(), "p");
}

}  // namespace
}  // namespace sl::test

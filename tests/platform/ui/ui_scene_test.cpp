// UI controls, labels and render data read from a content folder: the scene
// file's bindings call the right operations with the right values, and its
// field values go through the controls' own rules.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/content.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_3d.h"
#include "platform/ui/toggle.h"
#include "ui_probe.h"

namespace sl::ui_test {
namespace {

using Calls = std::vector<std::string>;

// Every test starts from a freshly loaded "Menu" scene that has already run one frame.
class UiSceneTest : public ::testing::Test {
 protected:
  // The order matters: content must be loaded before the scene can be opened by name, and the
  // probe is part of that scene, so it can be looked up only afterwards.
  UiSceneTest() {
    Content::Load(engine, std::filesystem::path(STRIKELINE_TEST_DIR) / "fixtures" / "content");
    engine.LoadScene("Menu");
    engine.Step(1.0 / 60);
    probe = Find<UiProbe>("Menu");
  }
  // Gives null both for a missing object and for an object without the component; tests assert on
  // the result where a wrong path should stop them.
  template <class T>
  T* Find(const char* path) {
    Entity* e = engine.FindPath(path);
    return e ? e->GetComponent<T>() : nullptr;
  }
  Engine engine;
  UiProbe* probe = nullptr;
};

TEST_F(UiSceneTest, ABoundButtonCallsItsOperationsInOrder) {
  ASSERT_NE(probe, nullptr);
  auto* play = Find<Button>("Canvas/Play");
  ASSERT_NE(play, nullptr);
  auto* bar = Find<Image>("Canvas/Bar");
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1) << "3 in the file, clamped";
  EXPECT_TRUE(play->Click());
  // Click alone runs the click bindings, so "Hit", which is bound to the press, is not in the
  // journal yet. The fill of 0.25 checked next comes from a binding on the image itself, which
  // leaves no entry here.
  EXPECT_EQ(probe->calls, (Calls{"Note play", "SetCount 2"}));
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
  play->PointerDown();
  EXPECT_EQ(probe->calls.back(), "Hit");

  // A refused click returns false and runs no binding: the count stays at the two calls of the
  // click plus the one "Hit" of the press.
  EXPECT_FALSE(Find<Button>("Canvas/Locked")->Click());
  EXPECT_FALSE(Find<Button>("Canvas/Hidden")->Click());
  EXPECT_EQ(probe->calls.size(), 3u);
}

TEST_F(UiSceneTest, ToggleAndSliderStartSilentlyAndTellTheirValues) {
  auto* sound = Find<Toggle>("Canvas/Sound");
  auto* zoom = Find<Slider>("Canvas/Zoom");
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(zoom, nullptr);
  EXPECT_FALSE(sound->isOn());
  EXPECT_FLOAT_EQ(zoom->value(), 15);
  EXPECT_TRUE(probe->calls.empty()) << "loading fires no event";
  sound->SetIsOn(true);
  // The file's range starts at 9, so the 5 is raised to 9 before it is stored, and the operation
  // hears the stored value.
  zoom->SetValue(5);
  EXPECT_EQ(probe->calls, (Calls{"SetFlag true", "SetLevel 9"}));
}

// Assets are compared by pointer, so a field has to refer to the very object that the engine's
// asset table returns for that name.
TEST_F(UiSceneTest, LabelsImagesAndRenderDataComeFromTheFile) {
  EXPECT_EQ(Find<RichText>("Canvas/Cash")->text, "<b>500</b>");
  EXPECT_EQ(Find<Text>("Canvas/Count")->text, "3个剩余");
  EXPECT_EQ(Find<Text3D>("Over")->text, "75");
  EXPECT_EQ(Find<Image>("Canvas/Play")->sprite, engine.assets().Find<Sprite>("SoundOff"));
  ASSERT_NE(Camera::Main(), nullptr);
  EXPECT_FLOAT_EQ(Camera::Main()->fieldOfView, 50);

  auto* crosshair = Find<Renderer>("Crosshair");
  auto* shared = engine.assets().Find<Material>("Crosshair");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(crosshair->sharedMaterial(), shared);
  EXPECT_EQ(shared->mainTexture(), engine.assets().Find<Texture>("CrossIdle"))
      << "a texture declared after the material";
  // Writing through material() changes a material belonging to this renderer alone. The shared
  // asset, which other renderers may use, must keep its texture.
  crosshair->material()->SetMainTexture(engine.assets().Find<Texture>("CrossAim"));
  EXPECT_EQ(shared->mainTexture()->name(), "CrossIdle");
}

}  // namespace
}  // namespace sl::ui_test

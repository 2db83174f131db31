// Damage popups: one copy of the popup template per request, under the HUD
// canvas at the template's own place, showing the text, gone when its clip
// has played.

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "enemies/floating_text.h"
#include "enemies/floating_text_controller.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/engine.h"
#include "platform/core/template_asset.h"
#include "platform/ui/rich_text.h"

namespace game {
namespace {

// Frame counts in the tests rest on this step: the 0.75 s clip lasts 0.75 * 60 = 45 frames.
constexpr double kDt = 1.0 / 60;
// Non-zero in x and y, so a copy left at its parent's origin would fail the placement check.
const glm::vec3 kTemplatePlace{40, 120, 0};

class FloatingTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pop = sl::AnimatorController::FromJson("Pop", nlohmann::json::parse(R"({
      "states": [{"name": "Pop", "clip": "pop", "length": 0.75}]})"));
    auto root = std::make_unique<sl::Entity>("Popup");
    root->transform().SetLocalPosition(kTemplatePlace);
    auto* animator = root->AddComponent<sl::Animator>();
    animator->controller = pop.get();
    root->AddComponent<sl::RichText>()->text = "0";
    root->AddComponent<FloatingText>()->animator = animator;
    popup = std::make_unique<sl::Template>("Popup", std::move(root));

    // The tagged canvas is made before the controller, because the first test expects the
    // controller to hold it already once set up.
    canvas = &engine.CreateEntity("Canvas");
    canvas->SetTag("MainCanvas");
    // Away from the origin, so local and world places differ: a popup at local (40, 120, 0) lies
    // at (540, 420, 0) in the world.
    canvas->transform().SetPosition({500, 300, 0});
    controller = engine.CreateEntity("FloatingText").AddComponent<FloatingTextController>();
    controller->popupText = popup.get();
    engine.Step(kDt);
  }
  // Finds live popups only. The template's own FloatingText is not among them, as its tree is
  // handed to the Template and never adopted by the engine; one request therefore gives a list of
  // one.
  std::vector<FloatingText*> Popups() const { return engine.FindObjectsOfType<FloatingText>(); }

  sl::Engine engine;
  std::unique_ptr<sl::AnimatorController> pop;
  std::unique_ptr<sl::Template> popup;
  // Both pointers only observe; the engine owns the entities behind them.
  sl::Entity* canvas = nullptr;
  FloatingTextController* controller = nullptr;
};

TEST_F(FloatingTextTest, TheControllerRegistersItselfAndFindsTheCanvasWhenCreated) {
  EXPECT_EQ(FloatingTextController::instance.get(), controller);
  EXPECT_EQ(controller->canvas.get(), canvas);
}

TEST_F(FloatingTextTest, APopupShowsTheTextUnderTheCanvasAtTheTemplatesPlace) {
  controller->CreateFloatingText("137", {3, 1, 9});
  const auto popups = Popups();
  ASSERT_EQ(popups.size(), 1u);
  sl::Entity& shown = popups[0]->entity();
  EXPECT_EQ(shown.parent(), canvas);
  EXPECT_EQ(shown.transform().localPosition(), kTemplatePlace) << "the hit point is not used";
  EXPECT_EQ(shown.GetComponent<sl::RichText>()->text, "137");
  EXPECT_EQ(popups[0]->damageText.get(), shown.GetComponent<sl::RichText>());
}

// The hit points differ by 5 in x, yet both copies must land on the same spot. The text checks
// also rely on the popups being listed in the order they were requested.
TEST_F(FloatingTextTest, TwoPopupsOfOneFrameOverlapAtTheSamePlace) {
  controller->CreateFloatingText("31", {0, 0, 0});
  controller->CreateFloatingText("612", {5, 0, 0});
  const auto popups = Popups();
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0]->transform().position(), popups[1]->transform().position());
  EXPECT_EQ(popups[0]->damageText->text, "31");
  EXPECT_EQ(popups[1]->damageText->text, "612");
}

TEST_F(FloatingTextTest, APopupIsDestroyedWhenItsClipHasPlayed) {
  controller->CreateFloatingText("80", {0, 0, 0});
  // A Ref turns false once its entity is destroyed, so it can still be tested after the popup is
  // gone, where a plain pointer would dangle.
  const sl::Ref<sl::Entity> shown(&Popups()[0]->entity());
  // 44 frames make about 0.733 s, just short of the clip's end; the one step after the loop
  // reaches 0.75 s.
  for (int i = 0; i < 44; ++i) engine.Step(kDt);
  EXPECT_TRUE(shown) << "0.75 s is 45 frames";
  engine.Step(kDt);
  EXPECT_FALSE(shown);
}

// Builds its own engine instead of using the fixture, whose SetUp always creates a canvas.
TEST(FloatingTextControllerTest, WithoutACanvasNoPopupIsMade) {
  sl::Engine engine;
  auto root = std::make_unique<sl::Entity>("Popup");
  root->AddComponent<FloatingText>();
  sl::Template popup("Popup", std::move(root));
  auto* controller = engine.CreateEntity("FloatingText").AddComponent<FloatingTextController>();
  controller->popupText = &popup;
  controller->CreateFloatingText("5", {0, 0, 0});
  EXPECT_TRUE(engine.FindObjectsOfType<FloatingText>().empty());
}

}  // namespace
}  // namespace game

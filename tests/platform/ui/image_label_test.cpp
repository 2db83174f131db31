// Images and labels: the fill amount stays within 0..1 however it is written,
// the override sprite shows instead of the sprite, and each kind of label is
// found by its own type.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "platform/ui/text_3d.h"

namespace sl::ui_test {
namespace {

// The amount can be written through the setter or through the registered field, and both must
// clamp. Each case therefore runs twice, once by each way.
TEST(ImageTest, FillAmountIsClampedOnEveryWrite) {
  struct Case {
    float set, want;
  };
  // NaN needs its own case because every ordering comparison with it is false, so a clamp that
  // only compares against 0 and 1 would let it through. Here it must end as 0.
  const Case cases[] = {{0.75f, 0.75f}, {1.5f, 1}, {-0.2f, 0}, {0, 0}, {1, 1}, {NAN, 0}};
  Engine engine;
  auto* image = engine.CreateEntity("bar").AddComponent<Image>();
  EXPECT_FLOAT_EQ(image->fillAmount(), 1) << "full at first";
  const FieldInfo* field = Image::StaticClass().FindField("fillAmount");
  ASSERT_NE(field, nullptr);
  for (const Case& c : cases) {
    image->SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.want) << "set " << c.set;
    // No case expects 0.5, so a field write that did nothing would be caught instead of passing on
    // the setter's result.
    image->SetFillAmount(0.5f);
    field->set(*image, Value(static_cast<double>(c.set)));
    EXPECT_FLOAT_EQ(image->fillAmount(), c.want) << "field " << c.set;
  }
}

TEST(ImageTest, TheOverrideSpriteShowsInsteadOfTheSprite) {
  Engine engine;
  Sprite off("Off", {8, 8});
  Sprite on("On", {8, 8});
  auto* image = engine.CreateEntity("btn").AddComponent<Image>();
  // With neither sprite set there is nothing to show, and the result is null.
  EXPECT_EQ(image->activeSprite(), nullptr);
  image->sprite = &off;
  EXPECT_EQ(image->activeSprite(), &off);
  image->overrideSprite = &on;
  EXPECT_EQ(image->activeSprite(), &on);
  // The override leaves the sprite itself untouched.
  EXPECT_EQ(image->sprite, &off);
  EXPECT_EQ(image->color, glm::vec4(1, 1, 1, 1)) << "white and opaque at first";
}

TEST(LabelTest, EachKindIsFoundByItsOwnTypeAndKeepsItsTextAsGiven) {
  Engine engine;
  Entity& hud = engine.CreateEntity("hud");
  auto* plain = engine.CreateEntity("ammo", &hud).AddComponent<Text>();
  auto* rich = engine.CreateEntity("health", &hud).AddComponent<RichText>();
  auto* floating = engine.CreateEntity("damage").AddComponent<Text3D>();
  plain->text = "12/3";
  rich->text = "<color=#ff0000>3</color>个剩余";
  floating->text = "75";

  // Each search must return exactly one label, so none of the three kinds may derive from another.
  EXPECT_EQ(engine.FindObjectsOfType<Text>(), (std::vector<Text*>{plain}));
  EXPECT_EQ(engine.FindObjectsOfType<RichText>(), (std::vector<RichText*>{rich}));
  EXPECT_EQ(engine.FindObjectsOfType<Text3D>(), (std::vector<Text3D*>{floating}));
  // Searching by the shared base finds all three, whether they sit under the HUD or at the root.
  EXPECT_EQ(engine.FindObjectsOfType<Label>().size(), 3u);
  // The field gives back the markup unparsed, so reading the text and writing it again loses no
  // tags.
  EXPECT_EQ(rich->GetClass().FindField("text")->get(*rich),
            Value("<color=#ff0000>3</color>个剩余"));
  EXPECT_EQ(ClassRegistry::Get().Find("Label")->factory, nullptr)
      << "a label is one of the three kinds, never a bare Label";
}

}  // namespace
}  // namespace sl::ui_test

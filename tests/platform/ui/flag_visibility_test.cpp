// A flag elsewhere shows and hides an object's children: the scope's sight
// while the player's input asks for zoom.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/flag_visibility.h"

namespace sl {
namespace {

TEST(FlagVisibility, ShowsTheChildrenWhileTheFlagHoldsAndHidesThemOtherwise) {
  struct Case {
    const char* component;
    const char* field;
    bool shownWhile;
    bool flag;
    bool shown;
  };
  const Case cases[] = {
      {"Button", "interactable", true, true, true},
      {"Button", "interactable", true, false, false},
      {"Button", "interactable", false, false, true},
      {"Control", "interactable", true, true, true},  // a base class names it too
      {"Button", "onClick", true, true, false},       // not a boolean
      {"Button", "pressedFlag", true, true, false},   // no such field
      {"NoSuchClass", "interactable", true, true, false},
  };
  for (const Case& c : cases) {
    Engine engine;
    Entity& holder = engine.CreateEntity("Holder");
    auto* button = holder.AddComponent<Button>();
    button->interactable = c.flag;
    Entity& scope = engine.CreateEntity("Scope");
    auto* v = scope.AddComponent<FlagVisibility>();
    v->source = Ref<Entity>(&holder);
    v->component = c.component;
    v->field = c.field;
    v->shownWhile = c.shownWhile;
    Entity& sight = engine.CreateEntity("Sight", &scope);
    sight.SetActive(!c.shown);
    engine.Step(1.0 / 60);
    EXPECT_EQ(sight.activeSelf(), c.shown) << c.component << "." << c.field;
    EXPECT_TRUE(scope.activeSelf());
    // It follows the flag from frame to frame.
    if (c.shown && std::string(c.field) == "interactable") {
      button->interactable = !button->interactable;
      engine.Step(1.0 / 60);
      EXPECT_FALSE(sight.activeSelf()) << c.component;
    }
  }
}

}  // namespace
}  // namespace sl

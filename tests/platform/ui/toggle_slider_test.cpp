// Toggles and sliders: a change fires the event with the new value as the
// bound operation's argument, no change fires nothing, silent sets stay
// silent, and a slider's value always lies in its range.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_probe.h"

namespace sl::ui_test {
namespace {

using Calls = std::vector<std::string>;

// Bindings name the probe's entity, class and operation, so whatever an event invokes ends up as
// text in probe->calls. Each test gets its own engine and an empty journal.
class ValueControlTest : public ::testing::Test {
 protected:
  ValueControlTest() { probe = engine.CreateEntity("target").AddComponent<UiProbe>(); }
  Engine engine;
  UiProbe* probe = nullptr;
};

// Three of the writes below are changes that notify, and each runs both bindings in the order they
// were added: hence three entries in heard and six in the journal.
TEST_F(ValueControlTest, AToggleTellsItsNewStateOnlyWhenItChanges) {
  auto* toggle = engine.CreateEntity("Sound").AddComponent<Toggle>();
  toggle->onValueChanged.Add(probe->entity(), UiProbe::StaticClass(), "SetFlag");
  // A binding with a value of its own passes that value, so Note hears "changed" each time.
  // SetFlag is bound without one and gets the toggle's new state.
  toggle->onValueChanged.Add(probe->entity(), UiProbe::StaticClass(), "Note", Value("changed"));
  std::vector<bool> heard;
  // The listener keeps a reference to the local vector, so no event may fire once the test body
  // has returned.
  toggle->AddValueChangedListener([&](bool on) { heard.push_back(on); });

  EXPECT_TRUE(toggle->isOn()) << "on at first";
  toggle->SetIsOn(true);
  EXPECT_TRUE(probe->calls.empty()) << "no change, no event";
  toggle->SetIsOn(false);
  EXPECT_EQ(probe->calls, (Calls{"SetFlag false", "Note changed"}));
  // The state goes back to on unheard. That is why the next click turns it off again, and heard
  // holds false twice in a row.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(probe->calls.size(), 2u) << "a silent set is silent";
  EXPECT_TRUE(toggle->Click());
  EXPECT_FALSE(toggle->isOn());
  toggle->PointerDown();
  toggle->PointerUp();
  EXPECT_TRUE(toggle->isOn()) << "a release after a press flips it";
  EXPECT_EQ(heard, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(probe->calls, (Calls{"SetFlag false", "Note changed", "SetFlag false", "Note changed",
                                 "SetFlag true", "Note changed"}));

  toggle->interactable = false;
  EXPECT_FALSE(toggle->Click());
  EXPECT_TRUE(toggle->isOn());
  // The last value heard before this call was true, so the false found next can only come from
  // this write.
  toggle->SetIsOn(false);
  EXPECT_EQ(heard.back(), false) << "code may still set a non-interactable toggle";
}

// Setting the registered field stores the state as SetIsOnWithoutNotify does, while the registered
// operation goes through SetIsOn and notifies.
TEST_F(ValueControlTest, AToggleFieldSetIsSilent) {
  auto* toggle = engine.CreateEntity("t").AddComponent<Toggle>();
  toggle->onValueChanged.Add(probe->entity(), UiProbe::StaticClass(), "SetFlag");
  const FieldInfo* is_on = Toggle::StaticClass().FindField("isOn");
  ASSERT_NE(is_on, nullptr);
  is_on->set(*toggle, Value(false));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(is_on->get(*toggle), Value(false));
  EXPECT_TRUE(probe->calls.empty());
  // This counts as a change only because the field set above left the toggle off. Had that set
  // been lost, the toggle would still be on and nothing would fire.
  Toggle::StaticClass().FindOperation("SetIsOn")->invoke(*toggle, std::vector<Value>{true});
  EXPECT_EQ(probe->calls, (Calls{"SetFlag true"}));
}

// The value has to obey the range and the rounding whichever setter wrote it.
TEST(SliderRangeTest, TheValueIsClampedAndRoundedOnEveryWrite) {
  struct Case {
    float min, max;
    bool whole;
    float set, want;
  };
  // The clamp has the last word over rounding: in 0.5..2.5 with whole numbers, 2.6 rounds to 3 and
  // is then cut to 2.5, an end that is not whole itself. A range whose minimum is above its
  // maximum (5..1) yields the minimum, and so does a value that is not a number.
  const Case cases[] = {
      {9, 60, false, 15, 15},      {9, 60, false, 5, 9},           {9, 60, false, 70, 60},
      {0, 10, true, 3.4f, 3},      {0, 10, true, 3.5f, 4},         {0, 10, true, -0.4f, 0},
      {0.5f, 2.5f, true, 0.6f, 1}, {0.5f, 2.5f, true, 2.6f, 2.5f}, {5, 1, false, 3, 5},
      {0, 1, false, NAN, 0},
  };
  Engine engine;
  for (const Case& c : cases) {
    auto* s = engine.CreateEntity("s").AddComponent<Slider>();
    s->SetMinValue(c.min);
    s->SetMaxValue(c.max);
    s->SetWholeNumbers(c.whole);
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.want)
        << c.min << ".." << c.max << " whole " << c.whole << " set " << c.set;
    // The raw input goes in again: a silent write that skipped the rule would leave, for example,
    // 70 where 60 is wanted.
    s->SetValueWithoutNotify(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.want) << "silently too";
  }
}

// A write is compared with the held value after clamping, so what counts as a change is the stored
// result and not the argument.
TEST_F(ValueControlTest, ASliderTellsItsNewValueOnlyWhenItChanges) {
  auto* slider = engine.CreateEntity("Zoom").AddComponent<Slider>();
  slider->SetMaxValue(60);
  slider->SetMinValue(9);
  slider->onValueChanged.Add(probe->entity(), UiProbe::StaticClass(), "SetLevel");
  std::vector<float> heard;
  slider->AddValueChangedListener([&](float v) { heard.push_back(v); });

  EXPECT_FLOAT_EQ(slider->value(), 9) << "raised into the range silently";
  // Four writes give two events: 20.5 is new, its repeat is not, 100 is stored and told as 60, and
  // 61 ends at that same 60.
  slider->SetValue(20.5f);
  slider->SetValue(20.5f);
  slider->SetValue(100);
  slider->SetValue(61);  // clamps to the 60 it already holds
  EXPECT_EQ(probe->calls, (Calls{"SetLevel 20.5", "SetLevel 60"}));
  EXPECT_EQ(heard, (std::vector<float>{20.5f, 60}));
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);

  slider->SetWholeNumbers(true);
  // The held 60 now lies above the range and drops to the new maximum. It stays 30.7 although
  // whole numbers are on, and the journal keeps its two entries.
  slider->SetMaxValue(30.7f);
  EXPECT_FLOAT_EQ(slider->value(), 30.7f) << "range ends are kept as given";
  EXPECT_EQ(probe->calls.size(), 2u) << "range changes are silent";
  slider->SetValue(12.2f);
  EXPECT_EQ(probe->calls.back(), "SetLevel 12");
}

// Each field set reapplies the slider's rule to the value it holds, without an event, so loading
// does not depend on the value coming last.
TEST_F(ValueControlTest, SliderFieldsSetLikeASceneFileWhateverTheirOrder) {
  auto* slider = engine.CreateEntity("s").AddComponent<Slider>();
  slider->onValueChanged.Add(probe->entity(), UiProbe::StaticClass(), "SetLevel");
  const ClassInfo& c = Slider::StaticClass();
  // A scene file sets its fields in name order: maxValue, minValue, value, wholeNumbers.
  c.FindField("maxValue")->set(*slider, Value(20));
  c.FindField("minValue")->set(*slider, Value(10));
  c.FindField("value")->set(*slider, Value(14.6));
  // The 14.6 was stored as it is while rounding was still off; turning rounding on makes it 15.
  c.FindField("wholeNumbers")->set(*slider, Value(true));
  EXPECT_FLOAT_EQ(slider->value(), 15);
  EXPECT_TRUE(probe->calls.empty());

  // The copy's binding still points at the probe, which is outside the copied entity, so its event
  // lands in the same journal. That journal holds one entry at the end, so copying the value 15
  // fired nothing.
  Entity& copy = engine.Instantiate(slider->entity());
  auto* copied = copy.GetComponent<Slider>();
  EXPECT_FLOAT_EQ(copied->minValue(), 10);
  EXPECT_FLOAT_EQ(copied->maxValue(), 20);
  EXPECT_TRUE(copied->wholeNumbers());
  EXPECT_FLOAT_EQ(copied->value(), 15);
  copied->SetValue(11);
  EXPECT_EQ(probe->calls, (Calls{"SetLevel 11"})) << "bindings are copied";
}

// SetFlag takes a bool and the slider hands it 0.5. The conversion error is not swallowed by the
// event but reaches the caller of SetValue.
TEST_F(ValueControlTest, AValueTheBoundOperationCannotTakeFailsLoudly) {
  auto* slider = engine.CreateEntity("s").AddComponent<Slider>();
  slider->onValueChanged.Add(probe->entity(), UiProbe::StaticClass(), "SetFlag");
  EXPECT_THROW(slider->SetValue(0.5f), ValueError);
}

}  // namespace
}  // namespace sl::ui_test

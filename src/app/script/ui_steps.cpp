// The automation script's UI steps: click, down, up, toggle, slide, expect
// text, expect fill, expect number (docs/automation.md). Clicks, presses and releases are
// the finger's (ScriptFinger), at the centre of the control's rectangle.

#include <string>

#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/script_finger.h"
#include "app/script/step_context.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/rich_text_markup.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace sl::app {
namespace {

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

template <class T>
T& Require(StepContext& context, const std::string& path, const char* what) {
  Entity& e = context.FindObject(path);
  T* found = e.GetComponent<T>();
  if (!found) throw StepFailure(std::string("no ") + what + " on " + Quoted(path));
  return *found;
}

// A press or a click needs what a finger needs: a control that is shown,
// enabled and interactable.
void CheckUsable(const Control& control, const std::string& path, const char* action) {
  const std::string cannot = std::string("cannot ") + action + " " + Quoted(path) + ": ";
  if (!control.entity().activeInHierarchy())
    throw StepFailure(cannot + "it is not active in the hierarchy");
  if (!control.enabled())
    throw StepFailure(cannot + "its " + control.GetClass().name + " is disabled");
  if (!control.interactable)
    throw StepFailure(cannot + "its " + control.GetClass().name + " is not interactable");
}

// A tap at the button's centre, where it must be the topmost target.
void Click(StepContext& context, const ScriptStep& step) {
  Button& button = Require<Button>(context, step.Word(0), "Button");
  CheckUsable(button, step.Word(0), "click");
  ScriptFinger finger(context);
  const std::string cannot = "cannot click " + Quoted(step.Word(0));
  finger.CheckFree(cannot);
  finger.Tap(finger.AimAt(button.entity(), cannot));
}

void Down(StepContext& context, const ScriptStep& step) {
  Control& control = Require<Control>(context, step.Word(0), "control (Button, Toggle or Slider)");
  CheckUsable(control, step.Word(0), "press");
  ScriptFinger finger(context);
  const std::string cannot = "cannot press " + Quoted(step.Word(0));
  finger.CheckFree(cannot);
  finger.Press(finger.AimAt(control.entity(), cannot));
}

// The finger is lifted at the control's centre; the release reaches the
// control the press reached, while it is shown and enabled, as a finger
// lifted over a control that has gone does nothing. That is no failure, nor
// is a finger that was not down, since a press often hides its own control (a
// planted bomb's button).
void Up(StepContext& context, const ScriptStep& step) {
  Control& control = Require<Control>(context, step.Word(0), "control (Button, Toggle or Slider)");
  ScriptFinger finger(context);
  finger.Release(finger.CentreOf(control.entity()));
}

void SetToggle(StepContext& context, const ScriptStep& step) {
  Require<Toggle>(context, step.Word(0), "Toggle").SetIsOn(step.Word(1) == "on");
}

void Slide(StepContext& context, const ScriptStep& step) {
  Require<Slider>(context, step.Word(0), "Slider").SetValue(static_cast<float>(step.Real(1)));
}

void ExpectText(StepContext& context, const ScriptStep& step) {
  const Label& label = Require<Label>(context, step.Word(0), "label (Text, RichText or Text3D)");
  if (label.text == step.Word(1)) return;
  throw StepFailure("expected text " + Quoted(step.Word(1)) + " on " + Quoted(step.Word(0)) +
                    ", got " + Quoted(label.text));
}

// What a player reads: a rich text's markup is not part of its number.
std::string ShownText(const Label& label) {
  if (!dynamic_cast<const RichText*>(&label)) return label.text;
  std::string out;
  for (const TextRun& run : ParseRichText(label.text)) out += run.text;
  return out;
}

void ExpectNumber(StepContext& context, const ScriptStep& step) {
  const Label& label = Require<Label>(context, step.Word(0), "label (Text, RichText or Text3D)");
  const std::string shown = ShownText(label);
  const std::size_t first = shown.find_first_not_of(" \t\r\n");
  const std::string trimmed =
      first == std::string::npos
          ? ""
          : shown.substr(first, shown.find_last_not_of(" \t\r\n") - first + 1);
  double got = 0;
  const bool number = ParseRealWord(trimmed, got);
  const double min = step.Real(1), max = step.Real(2);
  if (number && got >= min && got <= max) return;
  throw StepFailure("expected the text of " + Quoted(step.Word(0)) + " to be a number from " +
                    Value(min).ToText() + " to " + Value(max).ToText() + ", got " + Quoted(shown) +
                    (number ? "" : ", which is no number"));
}

void ExpectFill(StepContext& context, const ScriptStep& step) {
  const Image& image = Require<Image>(context, step.Word(0), "Image");
  const Value want = step.Real(1);
  const Value got = static_cast<double>(image.fillAmount());
  if (got.ApproxEquals(want)) return;
  throw StepFailure("expected fill " + want.ToText() + " on " + Quoted(step.Word(0)) + ", got " +
                    got.ToText());
}

}  // namespace

void InstallUiSteps(StepTable& steps) {
  steps.SetHandler("click", Click);
  steps.SetHandler("down", Down);
  steps.SetHandler("up", Up);
  steps.SetHandler("toggle", SetToggle);
  steps.SetHandler("slide", Slide);
  steps.SetHandler("expect text", ExpectText);
  steps.SetHandler("expect fill", ExpectFill);
  steps.SetHandler("expect number", ExpectNumber);
}

}  // namespace sl::app

/*
 * Runs the script steps that need nothing beyond the engine core. Each handler reads its arguments
 * from the ScriptStep, finds its target through the StepContext, and then acts on it or compares
 * it; a normal return means the step passed, and a StepFailure carries the report. Load, Frames,
 * Seconds and Wait advance the engine by asking the context to run frames, while the other
 * handlers run none themselves. Call, Set and ExpectField also need the data that was prepared on
 * the step before it runs.
 */
#include "app/script/install.h"

#include <climits>

#include "app/script/script_error.h"
#include "app/script/script_grammar.h"
#include "app/script/script_path.h"
#include "app/script/step_context.h"
#include "platform/core/engine.h"

namespace sl::app {
namespace {

// Quotes inside the text are not escaped: the result is meant for reading in a report, not for
// parsing back.
std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Texts are quoted in reports so that an empty or spaced text reads clearly.
std::string Shown(const Value& v) {
  return v.Is<std::string>() ? Quoted(v.As<std::string>()) : v.ToText();
}

void Load(StepContext& context, const ScriptStep& step) {
  Engine& engine = context.engine();
  const std::string& word = step.Word(0);
  std::int64_t index = 0;
  std::string name = word;
  try {
    // Quoting decides how a number is read: load 3 opens build index 3, while load "3" opens the
    // scene named 3.
    if (!step.args[0].quoted && ParseIntWord(word, index)) {
      // Checked on the 64-bit value, before the cast to int: 4294967296 could otherwise narrow to
      // 0 and open the first scene. The SceneError is caught below and reported like any other bad
      // scene.
      if (index < 0 || index > INT_MAX) throw SceneError("no scene has build index " + word);
      engine.LoadScene(static_cast<int>(index));
      // Looked up after LoadScene, so a SceneError about the index leaves the block before the
      // list is indexed with it.
      name = engine.buildList()[static_cast<std::size_t>(index)];
    } else {
      engine.LoadScene(word);
    }
  } catch (const SceneError& e) {
    // Asking for a scene the build does not have is the script's fault; a
    // scene file that fails to build (while the frames run) is the content's.
    throw StepFailure(std::string("cannot load: ") + e.what());
  }
  // A load takes effect at the start of the next frame.
  context.RunFrames(1);
  // An index was turned into a name above, so both forms of the step are checked the same way.
  if (engine.activeScene().name() != name)
    throw StepFailure("expected scene " + Quoted(name) + " open, got " +
                      Quoted(engine.activeScene().name()));
}

void Frames(StepContext& context, const ScriptStep& step) {
  // The cast checks no range, so the count must not be negative here: -1 would wrap to a huge
  // number of frames.
  context.RunFrames(static_cast<std::uint64_t>(step.Int(0)));
}

void Seconds(StepContext& context, const ScriptStep& step) {
  // The time becomes a frame count once, before the first of those frames runs.
  context.RunFrames(context.FramesFor(step.Real(0)));
}

void Wait(StepContext& context, const ScriptStep& step) {
  const std::string& path = step.Word(0);
  const bool want_active = step.Word(1) == "active";
  const double seconds = step.Real(2);
  Engine& engine = context.engine();
  // An object that is destroyed while waited for counts as inactive; one
  // that is missing at the start may still be made while waiting to be active.
  if (!want_active) context.FindObject(path);
  // The path is looked up afresh at each test, since the object may be made or destroyed between
  // frames. With no object the left side is false, which satisfies a wait for inactive and keeps a
  // wait for active going.
  const bool held = context.RunUntil(
      [&] {
        Entity* e = ScriptPath::Find(engine, path);
        return (e && e->activeInHierarchy()) == want_active;
      },
      seconds);
  if (held) return;
  // Found again for the report, as the state after the last frame is what the reader needs, and
  // the object may be gone by now.
  Entity* e = ScriptPath::Find(engine, path);
  throw StepFailure("expected " + Quoted(path) + (want_active ? " active" : " inactive") +
                    " within " + Value(seconds).ToText() + " s, got " +
                    (!e                       ? "no such object"
                     : e->activeInHierarchy() ? "active"
                                              : "inactive"));
}

void Call(StepContext& context, const ScriptStep& step) {
  const auto& call = step.Prepared<OperationCall>();
  Component& target = context.FindComponent(step.Word(0), *call.type);
  std::vector<Value> args;
  // References in the arguments are resolved when the step runs, against the engine as it is then.
  // This happens outside the try block, so only errors from the operation itself get the member's
  // name put in front.
  for (const auto& a : call.args) args.push_back(a.Resolve(context.engine()));
  try {
    call.operation->invoke(target, args);
  } catch (const ValueError& e) {
    throw StepFailure(step.Word(1) + ": " + e.what());
  }
}

// Nothing is written when the limits are breached, because the check comes before the setter. A
// breach inside a list adds its index to the member's name, as in "Type.field[2]: reason". The
// setter may still refuse the value with a ValueError, which becomes a step failure too.
void Set(StepContext& context, const ScriptStep& step) {
  const auto& access = step.Prepared<FieldAccess>();
  Component& target = context.FindComponent(step.Word(0), *access.type);
  const Value value = access.value.Resolve(context.engine());
  // A script writes as a scene file would, so it keeps to the field's limits.
  if (auto breach = access.field->limits.Check(value))
    throw StepFailure(step.Word(1) +
                      (breach->item ? "[" + std::to_string(*breach->item) + "]" : "") + ": " +
                      breach->reason);
  try {
    access.field->set(target, value);
  } catch (const ValueError& e) {
    throw StepFailure(step.Word(1) + ": " + e.what());
  }
}

void Move(StepContext& context, const ScriptStep& step) {
  Entity& e = context.FindObject(step.Word(0));
  // The numbers are narrowed to floats here, so 0.1 is passed on as about 0.100000001, and a later
  // position check needs some tolerance.
  e.transform().SetPosition(glm::vec3(step.Real(1), step.Real(2), step.Real(3)));
}

void Message(StepContext& context, const ScriptStep& step) {
  Entity& e = context.FindObject(step.Word(0));
  // As in the engine, a message to an inactive object does nothing.
  if (!e.activeInHierarchy()) return;
  // Without a third argument the message carries an empty Value, which the report below tells
  // apart from a number through IsNone.
  const Value argument = step.args.size() > 2 ? Value(step.Real(2)) : Value();
  bool answered = false;
  try {
    answered = e.SendMessage(step.Word(1), argument);
  } catch (const ValueError& e) {
    throw StepFailure("message " + Quoted(step.Word(1)) + ": " + e.what());
  }
  // A message that nobody takes fails the step, so a misspelt name does not pass unnoticed.
  if (!answered)
    throw StepFailure("nothing on " + Quoted(step.Word(0)) + " answers message " +
                      Quoted(step.Word(1)) + (argument.IsNone() ? "" : " with an argument"));
}

// Tests the state in the hierarchy, so an object that is itself switched on but sits under an
// inactive parent counts as inactive.
void ExpectActive(StepContext& context, const ScriptStep& step) {
  Entity& e = context.FindObject(step.Word(0));
  const bool want = step.Word(1) == "yes";
  if (e.activeInHierarchy() == want) return;
  throw StepFailure("expected " + Quoted(step.Word(0)) + (want ? " active" : " inactive") +
                    ", got " + (want ? "inactive" : "active"));
}

void ExpectField(StepContext& context, const ScriptStep& step) {
  const auto& access = step.Prepared<FieldAccess>();
  Component& target = context.FindComponent(step.Word(0), *access.type);
  const Value want = access.value.Resolve(context.engine());
  const Value got = access.field->get(target);
  // Compared approximately, so a fraction that was rounded when stored can still match the number
  // written in the script.
  if (got.ApproxEquals(want)) return;
  throw StepFailure("expected " + step.Word(1) + " on " + Quoted(step.Word(0)) + " to be " +
                    Shown(want) + ", got " + Shown(got));
}

void ExpectScene(StepContext& context, const ScriptStep& step) {
  const std::string& open = context.engine().activeScene().name();
  if (open == step.Word(0)) return;
  throw StepFailure("expected scene " + Quoted(step.Word(0)) + ", got " + Quoted(open));
}

void ExpectTimescale(StepContext& context, const ScriptStep& step) {
  // Both numbers are wrapped in a Value to share the approximate comparison that field checks use.
  const Value got = context.engine().time().timeScale;
  const Value want = step.Real(0);
  if (got.ApproxEquals(want)) return;
  throw StepFailure("expected time scale " + want.ToText() + ", got " + got.ToText());
}

}  // namespace

// The names must be those the steps' syntax is defined under; nothing is defined here, as the
// grammar already holds that syntax.
void InstallCoreSteps(StepTable& steps) {
  steps.SetHandler("load", Load);
  steps.SetHandler("frames", Frames);
  steps.SetHandler("seconds", Seconds);
  steps.SetHandler("wait", Wait);
  steps.SetHandler("call", Call);
  steps.SetHandler("set", Set);
  steps.SetHandler("move", Move);
  steps.SetHandler("message", Message);
  steps.SetHandler("expect active", ExpectActive);
  steps.SetHandler("expect field", ExpectField);
  steps.SetHandler("expect scene", ExpectScene);
  steps.SetHandler("expect timescale", ExpectTimescale);
}

}  // namespace sl::app

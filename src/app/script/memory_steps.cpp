// The automation script's remembered values (docs/automation.md): `remember
// NAME PATH TYPE.FIELD` keeps a field's value as it is now, and `expect same
// NAME` / `expect changed NAME [OP VALUE]` read the same field again later and
// compare. Which remember step a check reads is settled when the script is
// checked (the latest one of the name before it), so these only look it up.

#include <string>

#include "app/script/install.h"
#include "app/script/script_error.h"
#include "app/script/script_grammar.h"
#include "app/script/step_context.h"
#include "app/script/step_words.h"
#include "platform/core/engine.h"

namespace sl::app {
namespace {

std::string KeyOf(const std::string& name) {
  return "remember " + name;
}

// Texts are quoted so that an empty or spaced one reads clearly.
std::string Shown(const Value& v) {
  return v.Is<std::string>() ? Quoted(v.As<std::string>()) : v.ToText();
}

Value Read(StepContext& context, const std::string& path, const RememberedField& source) {
  return source.field->get(context.FindComponent(path, *source.type));
}

void Remember(StepContext& context, const ScriptStep& step) {
  const auto& source = step.Prepared<RememberedField>();
  context.kept()[KeyOf(step.Word(0))] = Read(context, step.Word(1), source);
}

// The value the check's remember step kept, and the field as it is now.
struct Then {
  Value kept;
  Value now;
  std::string what;  // Weapon.ammo on "Player/Weapons/2Pistol"
  std::string since;
};

Then Compare(StepContext& context, const ScriptStep& step) {
  const auto& check = step.Prepared<RememberedCheck>();
  const auto it = context.kept().find(KeyOf(step.Word(0)));
  // The grammar found the remember step on an earlier line, and it has run.
  if (it == context.kept().end())
    throw StepFailure("nothing was remembered as " + Quoted(step.Word(0)));
  Then then;
  then.kept = std::any_cast<const Value&>(it->second);
  then.now = Read(context, check.path, check.source);
  then.what = check.member + " on " + Quoted(check.path);
  then.since = "remembered as " + Quoted(step.Word(0)) + " on line " + std::to_string(check.line);
  return then;
}

void ExpectSame(StepContext& context, const ScriptStep& step) {
  const Then then = Compare(context, step);
  if (then.now.ApproxEquals(then.kept)) return;
  throw StepFailure("expected " + then.what + " to be " + Shown(then.kept) + " as " + then.since +
                    ", got " + Shown(then.now));
}

void ExpectChanged(StepContext& context, const ScriptStep& step) {
  const auto& check = step.Prepared<RememberedCheck>();
  const Then then = Compare(context, step);
  if (check.op.empty()) {
    if (!then.now.ApproxEquals(then.kept)) return;
    throw StepFailure("expected " + then.what + " to have changed since it was " + then.since +
                      ", got " + Shown(then.now) + " still");
  }
  const double change = then.now.AsReal() - then.kept.AsReal();
  if (Compares(check.op, change, check.by)) return;
  throw StepFailure("expected " + then.what + " to have changed by " + check.op + " " +
                    ShownNumber(check.by) + " since it was " + then.since + " (" +
                    Shown(then.kept) + "), got " + Shown(then.now) + " (a change of " +
                    ShownNumber(change) + ")");
}

}  // namespace

void InstallMemorySteps(StepTable& steps) {
  steps.SetHandler("remember", Remember);
  steps.SetHandler("expect same", ExpectSame);
  steps.SetHandler("expect changed", ExpectChanged);
}

}  // namespace sl::app

#include "app/script/script_grammar.h"

#include <cstdint>

#include "app/script/script_error.h"

namespace sl::app {
namespace {

const char* const kUi = "the UI";
const char* const kStore = "the store";
const char* const kAdverts = "the advert bridge";

StepArg Path() {
  return {"PATH", ArgForm::Path, {}};
}
StepArg Word(const char* name) {
  return {name, ArgForm::Word, {}};
}
StepArg Real(const char* name) {
  return {name, ArgForm::Real, {}};
}
StepArg Choice(std::vector<std::string> choices) {
  return {"", ArgForm::Choice, std::move(choices)};
}

StepSyntax Step(const char* name, std::vector<StepArg> args, const char* needs = "") {
  StepSyntax s;
  s.name = name;
  s.args = std::move(args);
  s.needs = needs;
  return s;
}

const ClassInfo& FindClass(const std::string& name) {
  const ClassInfo* type = ClassRegistry::Get().Find(name);
  if (!type) throw ScriptError("no component class \"" + name + "\"");
  return *type;
}

std::pair<std::string, std::string> SplitMember(const std::string& word) {
  const auto dot = word.find('.');
  return {word.substr(0, dot), word.substr(dot + 1)};
}

std::string ParamList(const OperationInfo& op) {
  if (op.params.empty()) return "no arguments";
  std::string out;
  for (std::size_t i = 0; i < op.params.size(); ++i)
    out += (i ? ", " : "") + op.params[i]->Describe();
  return std::to_string(op.params.size()) + " argument" + (op.params.size() == 1 ? "" : "s") +
         " (" + out + ")";
}

std::any PrepareCall(const ScriptStep& step) {
  auto [type_name, op_name] = SplitMember(step.Word(1));
  OperationCall call;
  call.type = &FindClass(type_name);
  call.operation = call.type->FindOperation(op_name);
  if (!call.operation) throw ScriptError(type_name + " has no operation \"" + op_name + "\"");
  const std::string member = step.Word(1);
  std::size_t pos = 2;
  const auto& params = call.operation->params;
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (pos >= step.args.size())
      throw ScriptError(member + " takes " + ParamList(*call.operation) + ", got " +
                        std::to_string(i));
    call.args.push_back(ScriptValue::Read(*params[i], step.args, pos, i + 1 == params.size(),
                                          "argument " + std::to_string(i + 1) + " of " + member));
  }
  if (pos < step.args.size())
    throw ScriptError(member + " takes " + ParamList(*call.operation) + "; \"" + step.Word(pos) +
                      "\" is one too many");
  return call;
}

std::any PrepareField(const ScriptStep& step) {
  auto [type_name, field_name] = SplitMember(step.Word(1));
  FieldAccess access;
  access.type = &FindClass(type_name);
  access.field = access.type->FindField(field_name);
  if (!access.field) throw ScriptError(type_name + " has no field \"" + field_name + "\"");
  const std::string member = step.Word(1);
  std::size_t pos = 2;
  access.value = ScriptValue::Read(*access.field->type, step.args, pos, true, member);
  if (pos < step.args.size())
    throw ScriptError(member + " takes one value (" + access.field->type->Describe() + "); \"" +
                      step.Word(pos) + "\" is one too many");
  return access;
}

std::any PrepareMessage(const ScriptStep& step) {
  const std::string& name = step.Word(1);
  for (const ClassInfo* type : ClassRegistry::Get().All())
    for (const auto& op : type->operations)
      if (op.name == name) return {};
  throw ScriptError("no component class has an operation \"" + name + "\" to receive the message");
}

// A stored integer is 32-bit; a quoted word is text, even "5".
bool ReadStoredInt(const ScriptWord& word, std::int32_t& out) {
  std::int64_t v = 0;
  if (word.quoted || !ParseIntWord(word.text, v)) return false;
  if (v < INT32_MIN || v > INT32_MAX)
    throw ScriptError("a stored integer is from -2147483648 to 2147483647, got \"" + word.text +
                      "\"");
  out = static_cast<std::int32_t>(v);
  return true;
}

std::any PreparePref(const ScriptStep& step) {
  PrefValue value;
  value.is_int = step.Word(0) == "int";
  if (!value.is_int) {
    value.text = step.Word(2);
  } else if (!ReadStoredInt(step.args[2], value.number)) {
    throw ScriptError("an int preference needs an integer, got \"" + step.Word(2) + "\"");
  }
  return value;
}

// An integer word compares the key's integer entry, anything else its text.
std::any PrepareExpectPref(const ScriptStep& step) {
  PrefValue value;
  value.is_int = ReadStoredInt(step.args[1], value.number);
  if (!value.is_int) value.text = step.Word(1);
  return value;
}

}  // namespace

StepTable ScriptGrammar::Standard() {
  StepTable t;
  t.Define(Step("load", {Word("SCENE")}));
  t.Define(Step("frames", {{"N", ArgForm::Count, {}}}));
  t.Define(Step("seconds", {{"S", ArgForm::Seconds, {}}}));
  t.Define(Step("wait", {Path(), Choice({"active", "inactive"}), {"S", ArgForm::Seconds, {}}}));
  t.Define(Step("click", {Path()}, kUi));
  t.Define(Step("down", {Path()}, kUi));
  t.Define(Step("up", {Path()}, kUi));
  t.Define(Step("toggle", {Path(), Choice({"on", "off"})}, kUi));
  t.Define(Step("slide", {Path(), Real("VALUE")}, kUi));

  StepSyntax call = Step("call", {Path(), {"TYPE.OPERATION", ArgForm::Member, {}}});
  call.more = "[ARG ...]";
  call.prepare = PrepareCall;
  t.Define(call);

  StepSyntax set = Step("set", {Path(), {"TYPE.FIELD", ArgForm::Member, {}}});
  set.more = "VALUE";
  set.prepare = PrepareField;
  t.Define(set);

  StepSyntax pref = Step("pref", {Choice({"int", "text"}), Word("KEY"), Word("VALUE")}, kStore);
  pref.prepare = PreparePref;
  t.Define(pref);

  t.Define(Step("move", {Path(), Real("X"), Real("Y"), Real("Z")}));

  StepSyntax message = Step("message", {Path(), Word("NAME"), Real("REAL")});
  message.optional = 1;
  message.prepare = PrepareMessage;
  t.Define(message);

  t.Define(Step("reply", {Word("TEXT")}, kAdverts));
  t.Define(Step("expect active", {Path(), Choice({"yes", "no"})}));
  t.Define(Step("expect text", {Path(), Word("TEXT")}, kUi));
  t.Define(Step("expect fill", {Path(), Real("VALUE")}, kUi));
  StepSyntax expect_pref = Step("expect pref", {Word("KEY"), Word("VALUE")}, kStore);
  expect_pref.prepare = PrepareExpectPref;
  t.Define(expect_pref);

  StepSyntax field = Step("expect field", {Path(), {"TYPE.FIELD", ArgForm::Member, {}}});
  field.more = "VALUE";
  field.prepare = PrepareField;
  t.Define(field);

  t.Define(Step("expect scene", {Word("NAME")}));
  t.Define(Step("expect timescale", {Real("VALUE")}));

  StepSyntax platform_call = Step("expect platform-call", {Word("METHOD"), Word("ARG")}, kAdverts);
  platform_call.optional = 1;
  t.Define(platform_call);
  return t;
}

}  // namespace sl::app

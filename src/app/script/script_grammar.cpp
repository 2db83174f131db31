/*
 * Builds the table that says which steps a script may hold, what words they take and which checks
 * run on them at parse time. The parser runs a step's Check, then its prepare hook, then its link
 * hook, so prepare hooks index the declared arguments without counting them again. A prepare hook
 * resolves names and words into one of the header's structs and returns it in a std::any, kept as
 * `step.prepared`; whoever reads it back must name the exact stored type. A link hook also sees
 * the earlier steps. Errors are ScriptErrors holding the reason alone, to which the parser adds
 * file and line.
 */
#include "app/script/script_grammar.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "app/script/script_error.h"
#include "platform/core/behaviour.h"

namespace sl::app {
namespace {

// These go into a step's `needs`, naming the part of the program the step depends on. Steps
// defined without one leave it empty.
const char* const kUi = "the UI";
const char* const kWindow = "a window";
const char* const kStore = "the store";
const char* const kAdverts = "the advert bridge";
const char* const kAudio = "the audio";
const char* const kAnimation = "the animation";
const char* const kPlayer = "the first-person framework";
const char* const kRendering = "the rendering";
const char* const kNavigation = "the navigation";

// Used both as a declared choice and by PrepareChanged, which checks its operator by hand, so an
// operator added here is accepted in both places.
const std::vector<std::string> kComparisons = {"<", "<=", ">", ">=", "=="};
constexpr std::int64_t kLastLayer = 31;

StepArg Path() {
  return {"PATH", ArgForm::Path, {}};
}
StepArg Word(const char* name) {
  return {name, ArgForm::Word, {}};
}
StepArg Real(const char* name) {
  return {name, ArgForm::Real, {}};
}
StepArg AtLeastZero(const char* name) {
  return {name, ArgForm::NonNegative, {}};
}
StepArg Count(const char* name) {
  return {name, ArgForm::Count, {}};
}
StepArg Choice(std::vector<std::string> choices) {
  return {"", ArgForm::Choice, std::move(choices)};
}

// Fills only what most steps share. Callers set `optional`, `more`, `prepare` and `link` on the
// returned copy, and must do so before passing it to Define.
StepSyntax Step(const char* name, std::vector<StepArg> args, const char* needs = "") {
  StepSyntax s;
  s.name = name;
  s.args = std::move(args);
  s.needs = needs;
  return s;
}

// Never returns null: an unknown name ends the parse. Callers keep the address in the prepared
// step, so the registry's entries must outlive the script.
const ClassInfo& FindClass(const std::string& name) {
  const ClassInfo* type = ClassRegistry::Get().Find(name);
  if (!type) throw ScriptError("no component class \"" + name + "\"");
  return *type;
}

// Cuts at the first dot, so "Door.Open" gives "Door" and "Open". A word with no dot would come
// back whole as both halves, because npos + 1 wraps to 0; the callers' words are declared with the
// Member form.
std::pair<std::string, std::string> SplitMember(const std::string& word) {
  const auto dot = word.find('.');
  return {word.substr(0, dot), word.substr(dot + 1)};
}

// Error text only: "no arguments", or the count and then each description, as in "2 arguments (A,
// B)".
std::string ParamList(const OperationInfo& op) {
  if (op.params.empty()) return "no arguments";
  std::string out;
  for (std::size_t i = 0; i < op.params.size(); ++i)
    out += (i ? ", " : "") + op.params[i]->Describe();
  return std::to_string(op.params.size()) + " argument" + (op.params.size() == 1 ? "" : "s") +
         " (" + out + ")";
}

// Words 0 and 1 are the path and TYPE.OPERATION, so values start at word 2. One parameter may use
// up several words: `pos` moves through the words while `i` counts parameters, and the two must
// not be mixed up.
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
    // Tested before each read, so Read starts on a word that exists. The number reported is of
    // parameters already filled, not of words.
    if (pos >= step.args.size())
      throw ScriptError(member + " takes " + ParamList(*call.operation) + ", got " +
                        std::to_string(i));
    call.args.push_back(ScriptValue::Read(*params[i], step.args, pos, i + 1 == params.size(),
                                          "argument " + std::to_string(i + 1) + " of " + member));
  }
  // Also catches a word given to an operation without parameters: the loop does not run, `pos`
  // stays 2, and a third word is one too many.
  if (pos < step.args.size())
    throw ScriptError(member + " takes " + ParamList(*call.operation) + "; \"" + step.Word(pos) +
                      "\" is one too many");
  return call;
}

// Shared by `set` and `expect field`, which take the same words. The single value is read as the
// last one, and a word left after it is refused.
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

// The receiving object is not known yet, so it is enough that some registered class has an
// operation of this name. Nothing is kept for the run, hence the empty result.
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
  // Parsing in 64 bits first lets 3000000000 be reported as out of range, where returning false
  // would make `expect pref` take it for text.
  if (v < INT32_MIN || v > INT32_MAX)
    throw ScriptError("a stored integer is from -2147483648 to 2147483647, got \"" + word.text +
                      "\"");
  out = static_cast<std::int32_t>(v);
  return true;
}

// Here the script states the kind: `pref text KEY 5` stores the text "5", while `pref int KEY "5"`
// is refused because a quoted word is never an integer.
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
  // This step has no int or text word, so quoting decides: 5 checks the integer entry and "5" the
  // text entry.
  PrefValue value;
  value.is_int = ReadStoredInt(step.args[1], value.number);
  if (!value.is_int) value.text = step.Word(1);
  return value;
}

// A behaviour's own flag, or a boolean field "enabled" (a collider's).
std::any PrepareEnabledFlag(const ScriptStep& step) {
  EnabledFlag flag;
  flag.type = &FindClass(step.Word(1));
  // The behaviour test comes first, and leaving `field` null is what marks the flag as the
  // behaviour's own. Below this line a field must be found.
  if (flag.type->IsA(Behaviour::StaticClass())) return flag;
  flag.field = flag.type->FindField("enabled");
  if (!flag.field || flag.field->type->kind != FieldKind::Bool)
    throw ScriptError(step.Word(1) + " has no enabled flag (it is no behaviour)");
  return flag;
}

// Tries the narrowest reading first. 3 gives is_whole with number 3.0, and 2.5 gives the number
// alone. Were reals tried before integers, 3 would pass as a real and lose is_whole. Quoted words
// match no branch and are refused.
std::any PrepareAnimatorValue(const ScriptStep& step) {
  const ScriptWord& word = step.args[2];
  AnimatorValue value;
  std::int64_t whole = 0;
  if (!word.quoted && (word.text == "true" || word.text == "false")) {
    value.is_bool = true;
    value.flag = word.text == "true";
  } else if (!word.quoted && ParseIntWord(word.text, whole)) {
    value.is_whole = true;
    value.number = static_cast<double>(whole);
  } else if (word.quoted || !ParseRealWord(word.text, value.number)) {
    throw ScriptError("an animator parameter's value is true, false or a number, got \"" +
                      word.text + "\"");
  }
  return value;
}

// As --print-hash writes it: 16 hexadecimal digits.
std::any PrepareHash(const ScriptStep& step) {
  const std::string& word = step.Word(0);
  std::uint64_t hash = 0;
  const char* end = word.data() + word.size();
  auto [ptr, error] = std::from_chars(word.data(), end, hash, 16);
  // from_chars stops quietly at the first character that is no digit, so `ptr` must have reached
  // the end. The length test refuses a hash whose leading zeros were dropped; 16 digits fill 64
  // bits exactly, so a word that passes cannot overflow.
  if (word.size() != 16 || error != std::errc() || ptr != end)
    throw ScriptError("a state hash is 16 hexadecimal digits, got \"" + word + "\"");
  return hash;
}

// Only the upper end is checked here: 31 passes and 32 is refused.
std::any PrepareLayer(const ScriptStep& step) {
  if (step.Int(1) > kLastLayer)
    throw ScriptError("a layer is a whole number from 0 to " + std::to_string(kLastLayer) +
                      ", got \"" + step.Word(1) + "\"");
  return {};
}

// The std::any holds a `const ClassInfo*`, and a cast that leaves out the const would fail.
std::any PrepareComponentClass(const ScriptStep& step) {
  return &FindClass(step.Word(1));
}

// Equal bounds are allowed and ask for exactly that number.
std::any PrepareNumberRange(const ScriptStep& step) {
  if (step.Real(1) > step.Real(2))
    throw ScriptError("MIN must not be above MAX, got " + step.Word(1) + " and " + step.Word(2));
  return {};
}

// Object and component references are left out: the object may be gone by
// the time the value is compared, and its memory with it.
bool Keepable(const FieldType& type) {
  switch (type.kind) {
    case FieldKind::Entity:
    case FieldKind::Component:
    case FieldKind::Events:
      return false;
    case FieldKind::List:
      // A list is as keepable as its elements, so a list of objects is refused, and so is a list
      // of such lists.
      return Keepable(*type.element);
    // A kind added to FieldKind lands here and counts as keepable; one that refers to objects must
    // join the cases above.
    default:
      return true;
  }
}

// Resolves the field but reads no value, as objects are looked at only when the step runs.
// LinkRemembered later takes this RememberedField out of the step by type.
std::any PrepareRemember(const ScriptStep& step) {
  auto [type_name, field_name] = SplitMember(step.Word(2));
  RememberedField kept;
  kept.type = &FindClass(type_name);
  kept.field = kept.type->FindField(field_name);
  if (!kept.field) throw ScriptError(type_name + " has no field \"" + field_name + "\"");
  if (!Keepable(*kept.field->type))
    throw ScriptError(step.Word(2) + " is " + kept.field->type->Describe() +
                      ", which remember cannot keep (it keeps numbers, flags, texts, vectors, "
                      "assets and lists of them)");
  return kept;
}

// The empty check is still needed: LinkRemembered casts `prepared` to a RememberedCheck and fills
// it in place.
std::any PrepareSame(const ScriptStep&) {
  return RememberedCheck{};
}

// `expect changed NAME [OP VALUE]`: the comparison, when given, is both words.
std::any PrepareChanged(const ScriptStep& step) {
  RememberedCheck check;
  const std::size_t got = step.args.size();
  // The syntax declares NAME alone and leaves the rest to `more`, so the count is settled here.
  // Two arguments would be an operator without its value.
  if (got != 1 && got != 3)
    throw ScriptError(
        "step \"expect changed\" takes 1 or 3 arguments (expect changed NAME [OP "
        "VALUE]), got " +
        std::to_string(got));
  if (got == 1) return check;
  check.op = step.Word(1);
  // Words under `more` have no declared form, so the operator and the number are checked by hand.
  // An empty `op` means no comparison was asked for.
  if (std::find(kComparisons.begin(), kComparisons.end(), check.op) == kComparisons.end())
    throw ScriptError("expected < or <= or > or >= or ==, got \"" + check.op + "\"");
  if (!ParseRealWord(step.Word(2), check.by))
    throw ScriptError("VALUE must be a number, got \"" + step.Word(2) + "\"");
  return check;
}

// The remember step of the name, the latest before this line: a script runs
// straight through, so that one has run by the time this one does.
void LinkRemembered(ScriptStep& step, const std::vector<ScriptStep>& earlier) {
  auto& check = std::any_cast<RememberedCheck&>(step.prepared);
  const std::string& name = step.Word(0);
  for (auto it = earlier.rbegin(); it != earlier.rend(); ++it) {
    if (it->kind != "remember" || it->Word(0) != name) continue;
    // Copied rather than pointed to: `earlier` is the script's own step list, which is still
    // growing and may move its elements.
    check.line = it->line;
    check.path = it->Word(1);
    check.member = it->Word(2);
    check.source = it->Prepared<RememberedField>();
    const FieldKind kind = check.source.field->type->kind;
    // Only a comparison needs a numeric field; without an operator, any field that remember can
    // keep will do.
    if (!check.op.empty() && kind != FieldKind::Int && kind != FieldKind::Real)
      throw ScriptError("\"" + name + "\" (remembered on line " + std::to_string(check.line) +
                        ") is " + check.member + ", " + check.source.field->type->Describe() +
                        ": a change compared by " + check.op + " needs an integer or a real field");
    return;
  }
  throw ScriptError("nothing was remembered as \"" + name + "\" on an earlier line");
}

// The steps that look at what the others do not reach: materials, layers,
// components, copies that share a name, a label's text as a number, an
// agent's destination, and values remembered to compare with later.
void DefineLooks(StepTable& t) {
  t.Define(Step("expect material",
                {Path(), Count("INDEX"), Word("PROPERTY"), Choice(kComparisons), Real("VALUE")},
                kRendering));
  t.Define(
      Step("expect texture", {Path(), Count("INDEX"), Word("PROPERTY"), Word("NAME")}, kRendering));
  t.Define(Step("expect effect",
                {Word("NAME"), Choice({"alive", "played"}), Choice(kComparisons), Count("N")},
                kRendering));
  StepSyntax layer = Step("expect layer", {Path(), Count("N")});
  layer.prepare = PrepareLayer;
  t.Define(layer);
  StepSyntax component = Step("expect component", {Path(), Word("TYPE"), Choice({"yes", "no"})});
  component.prepare = PrepareComponentClass;
  t.Define(component);
  t.Define(Step("expect count", {Path(), Count("N")}));
  StepSyntax number = Step("expect number", {Path(), Real("MIN"), Real("MAX")}, kUi);
  number.prepare = PrepareNumberRange;
  t.Define(number);
  StepSyntax destination =
      Step("expect destination",
           {Path(), Real("X"), Real("Y"), Real("Z"), AtLeastZero("TOLERANCE")}, kNavigation);
  // TOLERANCE may be left out.
  destination.optional = 1;
  t.Define(destination);

  StepSyntax remember =
      Step("remember", {Word("NAME"), Path(), {"TYPE.FIELD", ArgForm::Member, {}}});
  remember.prepare = PrepareRemember;
  t.Define(remember);
  StepSyntax same = Step("expect same", {Word("NAME")});
  same.prepare = PrepareSame;
  same.link = LinkRemembered;
  t.Define(same);
  StepSyntax changed = Step("expect changed", {Word("NAME")});
  // Shown to the reader as the words that may follow NAME; PrepareChanged does the checking.
  changed.more = "[OP VALUE]";
  changed.prepare = PrepareChanged;
  changed.link = LinkRemembered;
  t.Define(changed);
}

// The steps that read and change objects, sounds, the log, the player and the
// pointer beyond the first set.
void DefineInspection(StepTable& t) {
  // Both steps take the same words, so one definition serves the two names.
  for (const char* what : {"expect position", "expect rotation"}) {
    StepSyntax placed =
        Step(what, {Path(), Real("X"), Real("Y"), Real("Z"), AtLeastZero("TOLERANCE")});
    placed.optional = 1;
    t.Define(placed);
  }
  t.Define(Step("expect distance", {Path(), Path(), Choice(kComparisons), Real("VALUE")}));
  StepSyntax expect_enabled = Step("expect enabled", {Path(), Word("TYPE"), Choice({"yes", "no"})});
  expect_enabled.prepare = PrepareEnabledFlag;
  t.Define(expect_enabled);
  StepSyntax enable = Step("enable", {Path(), Word("TYPE"), Choice({"on", "off"})});
  enable.prepare = PrepareEnabledFlag;
  t.Define(enable);
  t.Define(Step("show", {Path()}));
  t.Define(Step("hide", {Path()}));
  t.Define(Step("expect absent", {Path()}));
  t.Define(Step("timescale", {AtLeastZero("VALUE")}));

  StepSyntax animator =
      Step("expect animator", {Path(), Word("PARAMETER"), Word("VALUE")}, kAnimation);
  animator.prepare = PrepareAnimatorValue;
  t.Define(animator);
  t.Define(Step("expect animator-state", {Path(), Word("NAME")}, kAnimation));

  StepSyntax sound = Step("expect sound", {Word("CLIP"), Count("N")}, kAudio);
  sound.optional = 1;
  t.Define(sound);
  t.Define(Step("expect no-sound", {Word("CLIP")}, kAudio));
  StepSyntax log = Step("expect log", {Word("TEXT"), Count("N")});
  log.optional = 1;
  t.Define(log);
  t.Define(Step("expect no-log", {Word("TEXT")}));
  t.Define(Step("expect platform-calls", {Word("METHOD"), Count("N")}, kAdverts));

  t.Define(Step("expect activity", {Choice(kActivityNames), Choice({"yes", "no"})}, kPlayer));
  t.Define(Step("expect item", {Word("NAME"), Count("N")}, kPlayer));

  t.Define(Step("press", {Real("X"), Real("Y")}, kUi));
  t.Define(Step("release", {Real("X"), Real("Y")}, kUi));
  t.Define(Step("drag",
                {Real("X"), Real("Y"), Real("DX"), Real("DY"), {"SECONDS", ArgForm::Seconds, {}}},
                kUi));

  // PATH here is a file to write, so it is a plain Word and not checked as an object path.
  t.Define(Step("screenshot", {Word("PATH")}, kWindow));

  StepSyntax hash = Step("expect hash", {Word("VALUE")});
  hash.prepare = PrepareHash;
  t.Define(hash);
  DefineLooks(t);
}

}  // namespace

// Handlers are attached later by step name, as InstallScreenSteps does for "screenshot", so
// renaming a step here means renaming it there too.
StepTable ScriptGrammar::Standard() {
  StepTable t;
  t.Define(Step("load", {Word("SCENE")}));
  t.Define(Step("frames", {{"N", ArgForm::Frames, {}}}));
  t.Define(Step("seconds", {{"S", ArgForm::Seconds, {}}}));
  t.Define(Step("wait", {Path(), Choice({"active", "inactive"}), {"S", ArgForm::Seconds, {}}}));
  t.Define(Step("click", {Path()}, kUi));
  t.Define(Step("down", {Path()}, kUi));
  t.Define(Step("up", {Path()}, kUi));
  t.Define(Step("toggle", {Path(), Choice({"on", "off"})}, kUi));
  t.Define(Step("slide", {Path(), Real("VALUE")}, kUi));

  StepSyntax call = Step("call", {Path(), {"TYPE.OPERATION", ArgForm::Member, {}}});
  // Only the path and member are declared; how many words follow depends on the operation, which
  // PrepareCall looks up.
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
  DefineInspection(t);
  return t;
}

}  // namespace sl::app

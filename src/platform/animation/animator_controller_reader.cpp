/*
 * Turns one controller's JSON properties into an AnimatorController, or throws at the first thing
 * wrong. Read goes through the parameters, then the states, then the transitions, since a
 * condition stores a parameter's index and a transition a state's index, and both are looked up by
 * name in vectors that must be complete by then. The small typed readers take a value together
 * with the Where it stands at, so a failed check can name its place. Keys left out keep the
 * defaults of the structs being filled.
 */
#include "platform/animation/animator_controller_reader.h"

#include "platform/core/json_place.h"
#include "platform/core/stable_sort.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace sl {

using nlohmann::json;

namespace {

// A place inside the controller's properties, for error lines.
class Where {
 public:
  // The root place: its path is empty, so Fail prints the reason alone and the first key gets no
  // leading dot.
  Where() = default;
  // Returns a longer place and leaves this one unchanged, so one Where serves all the keys beside
  // each other. Key("to") on "states[1]" gives "states[1].to".
  Where Key(std::string_view key) const {
    return Where(path_.empty() ? std::string(key) : path_ + "." + std::string(key));
  }
  // Joins without a dot and counts from 0, like the vectors being filled.
  Where Index(std::size_t i) const { return Where(path_ + "[" + std::to_string(i) + "]"); }
  [[noreturn]] void Fail(const std::string& reason) const {
    throw std::runtime_error(path_.empty() ? reason : path_ + ": " + reason);
  }

 private:
  // Private, so that outside this class a place can only grow from the root through Key and Index.
  explicit Where(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

// Refuses keys outside `allowed`, so a misspelt optional key is an error instead of a default
// quietly used. It also proves that `j` is an object, which the later find and size calls on it
// rely on.
void ExpectKeys(const json& j, const Where& at, std::initializer_list<std::string_view> allowed) {
  // Has to come before the loop, because key() on an iterator throws the JSON library's own error,
  // without a place, when the value is not an object.
  if (!j.is_object()) at.Fail(std::string("expected an object, got ") + JsonKindName(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
    std::string keys;
    for (std::string_view k : allowed) keys += (keys.empty() ? "" : ", ") + std::string(k);
    at.Key(it.key()).Fail("unknown key (expected one of: " + keys + ")");
  }
}

// The reference points into `j`, so it lasts as long as the properties do. Check the kind with
// ExpectKeys first: find on a value that is not an object returns end, which would be reported as
// a missing key.
const json& Member(const json& j, std::string_view key, const Where& at) {
  auto it = j.find(key);
  if (it == j.end()) at.Fail("missing \"" + std::string(key) + "\"");
  return *it;
}

// Refuses "" as well as other kinds, so names, clips and operations are never empty. Returns a
// reference into the JSON; callers copy it when they store it.
const std::string& Text(const json& j, const Where& at) {
  if (!j.is_string()) at.Fail(std::string("expected a text, got ") + JsonKindName(j));
  const std::string& s = j.get_ref<const std::string&>();
  if (s.empty()) at.Fail("cannot be empty");
  return s;
}

bool Bool(const json& j, const Where& at) {
  if (!j.is_boolean()) at.Fail(std::string("expected a boolean, got ") + JsonKindName(j));
  return j.get<bool>();
}

// Takes integers and reals alike. The finite check matters to the range checks in the callers: a
// NaN would pass a test such as `exit < 0`.
double Number(const json& j, const Where& at) {
  if (!j.is_number()) at.Fail(std::string("expected a number, got ") + JsonKindName(j));
  const double d = j.get<double>();
  if (!std::isfinite(d)) at.Fail("expected a finite number");
  return d;
}

// Goes by how the JSON holds the number, not by its value: 2 passes, 2.0 is a real and is refused.
// The result is a double because initial values and thresholds are stored as doubles.
double Integer(const json& j, const Where& at) {
  if (!j.is_number_integer()) at.Fail(std::string("expected an integer, got ") + JsonKindName(j));
  return static_cast<double>(j.get<std::int64_t>());
}

// Hands back the same value once it is known to be an array, so a caller can check and bind it in
// one line.
const json& List(const json& j, const Where& at) {
  if (!j.is_array()) at.Fail(std::string("expected a list, got ") + JsonKindName(j));
  return j;
}

// Needs no return at the end, as Fail is [[noreturn]].
AnimatorParameterType ParameterType(const json& j, const Where& at) {
  const std::string& type = Text(j, at);
  if (type == "bool") return AnimatorParameterType::kBool;
  if (type == "trigger") return AnimatorParameterType::kTrigger;
  if (type == "int") return AnimatorParameterType::kInt;
  if (type == "float") return AnimatorParameterType::kFloat;
  at.Fail("unknown parameter type \"" + type + "\" (expected bool, trigger, int or float)");
}

// The list may be left out, which gives no parameters; any condition then fails on its parameter's
// name. The order of the list is kept, and positions in it become the indices that conditions
// store.
std::vector<AnimatorParameter> ReadParameters(const json& props, const Where& top) {
  std::vector<AnimatorParameter> out;
  auto it = props.find("parameters");
  if (it == props.end()) return out;
  const Where list_at = top.Key("parameters");
  const json& list = List(*it, list_at);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Where at = list_at.Index(i);
    ExpectKeys(list[i], at, {"name", "type", "initial"});
    AnimatorParameter p;
    p.name = Text(Member(list[i], "name", at), at.Key("name"));
    // Names must be unique because ParameterIndex stops at the first match, so a second parameter
    // of the same name could not be reached by a condition.
    for (const auto& other : out)
      if (other.name == p.name)
        at.Key("name").Fail("parameter \"" + p.name + "\" is declared twice");
    // Read before "initial", since the type decides which kind of value that key may hold.
    p.type = ParameterType(Member(list[i], "type", at), at.Key("type"));
    if (auto initial = list[i].find("initial"); initial != list[i].end()) {
      const Where initial_at = at.Key("initial");
      switch (p.type) {
        case AnimatorParameterType::kBool:
        case AnimatorParameterType::kTrigger:
          // Written as true or false and stored as 1 or 0; a number here is refused by Bool.
          p.initial = Bool(*initial, initial_at) ? 1 : 0;
          break;
        case AnimatorParameterType::kInt:
          p.initial = Integer(*initial, initial_at);
          break;
        case AnimatorParameterType::kFloat:
          p.initial = Number(*initial, initial_at);
          break;
      }
    }
    out.push_back(std::move(p));
  }
  return out;
}

// Returns -1 for an unknown name, which the caller must turn into an error before it indexes with
// the result.
int ParameterIndex(const std::vector<AnimatorParameter>& parameters, const std::string& name) {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// Works by counting keys: ExpectKeys has limited them to the known ones and Member has proved
// "parameter" is there, so the others are tests. The parameter's type then decides which test is
// accepted.
AnimatorCondition ReadCondition(const json& j, const Where& at,
                                const std::vector<AnimatorParameter>& parameters) {
  ExpectKeys(j, at, {"parameter", "is", "greater", "less", "equals", "notEquals"});
  const std::string& name = Text(Member(j, "parameter", at), at.Key("parameter"));
  AnimatorCondition c;
  c.parameter = ParameterIndex(parameters, name);
  if (c.parameter < 0) at.Key("parameter").Fail("no parameter named \"" + name + "\"");
  const AnimatorParameterType type = parameters[c.parameter].type;
  // {"parameter", "greater", "less"} has size 3 and fails here, so a range has to be written as
  // two conditions.
  if (j.size() > 2) at.Fail("a condition has one test");
  if (type == AnimatorParameterType::kTrigger) {
    if (j.size() != 1)
      at.Fail("a trigger condition has no test: it holds while \"" + name + "\" is set");
    c.test = ConditionTest::kTriggerSet;
    return c;
  }
  // From here on there is exactly one test key, though it may not fit the parameter's type.
  if (j.size() != 2) at.Fail("missing the test of parameter \"" + name + "\"");
  if (type == AnimatorParameterType::kBool) {
    auto is = j.find("is");
    if (is == j.end()) at.Fail("a bool condition tests with \"is\": true or false");
    // "is": false is a test in its own right and gives kIsFalse; it is not the same as leaving the
    // key out.
    c.test = Bool(*is, at.Key("is")) ? ConditionTest::kIsTrue : ConditionTest::kIsFalse;
    return c;
  }
  const bool integer = type == AnimatorParameterType::kInt;
  // One row for each comparison; `int_only` marks the equality tests, which a float parameter may
  // not use.
  struct Test {
    const char* key;
    ConditionTest test;
    bool int_only;
  };
  static constexpr Test kTests[] = {{"greater", ConditionTest::kGreater, false},
                                    {"less", ConditionTest::kLess, false},
                                    {"equals", ConditionTest::kEquals, true},
                                    {"notEquals", ConditionTest::kNotEquals, true}};
  // With a single test key present at most one row can match, so the order of the rows does not
  // affect the result.
  for (const Test& t : kTests) {
    auto it = j.find(t.key);
    if (it == j.end()) continue;
    if (t.int_only && !integer)
      at.Key(t.key).Fail("a float condition tests with \"greater\" or \"less\"");
    c.test = t.test;
    // The threshold follows the parameter's type: "greater": 1.5 is accepted for a float and
    // refused for an int.
    c.threshold = integer ? Integer(*it, at.Key(t.key)) : Number(*it, at.Key(t.key));
    return c;
  }
  // Reached when the one test key is "is", which belongs to bools.
  at.Fail(integer ? "an int condition tests with \"greater\", \"less\", \"equals\" or \"notEquals\""
                  : "a float condition tests with \"greater\" or \"less\"");
}

// `parameters` and `states` must be complete, as the indices stored here point into them.
// `any_state` forbids the exit time and so makes a condition compulsory.
AnimatorTransition ReadTransition(const json& j, const Where& at, bool any_state,
                                  const std::vector<AnimatorParameter>& parameters,
                                  const std::vector<AnimatorState>& states) {
  ExpectKeys(j, at, {"to", "conditions", "exitTime", "duration"});
  AnimatorTransition t;
  const std::string& to = Text(Member(j, "to", at), at.Key("to"));
  // Replaces the struct's default of 0, which would pass for the first state when the name is not
  // found.
  t.target = -1;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == to) t.target = static_cast<int>(i);
  if (t.target < 0) at.Key("to").Fail("no state named \"" + to + "\"");
  if (auto it = j.find("conditions"); it != j.end()) {
    const Where list_at = at.Key("conditions");
    const json& list = List(*it, list_at);
    for (std::size_t i = 0; i < list.size(); ++i)
      t.conditions.push_back(ReadCondition(list[i], list_at.Index(i), parameters));
  }
  if (auto it = j.find("exitTime"); it != j.end()) {
    if (any_state) at.Key("exitTime").Fail("an any-state transition has no exit time");
    // There is no upper limit: 2.5 means halfway through the third play.
    const double exit = Number(*it, at.Key("exitTime"));
    if (exit < 0) at.Key("exitTime").Fail("an exit time is 0 or more (in clip lengths)");
    t.exitTime = exit;
  }
  if (auto it = j.find("duration"); it != j.end()) {
    t.duration = Number(*it, at.Key("duration"));
    if (t.duration < 0) at.Key("duration").Fail("a crossfade lasts 0 seconds or more");
  }
  // Tests whether an exit time was given, not its value, so "exitTime": 0 is enough without
  // conditions. An empty "conditions" list counts the same as none.
  if (t.conditions.empty() && !t.exitTime)
    at.Fail(any_state ? "an any-state transition needs a condition"
                      : "a transition needs a condition or an exit time");
  return t;
}

// Keeps the JSON's own kind: 3 becomes an integer and 3.0 a real. Unlike Text it accepts an empty
// text; null, lists and objects are refused.
Value ReadArgument(const json& j, const Where& at) {
  switch (j.type()) {
    case json::value_t::boolean:
      return j.get<bool>();
    // The JSON parser holds non-negative integers as unsigned and negative ones as signed, so both
    // cases are needed.
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return j.get<std::int64_t>();
    case json::value_t::number_float:
      return Number(j, at);
    case json::value_t::string:
      return j.get<std::string>();
    default:
      at.Fail(std::string("an event argument is a bool, an integer, a real or a text, got ") +
              JsonKindName(j));
  }
}

// Each number is checked at its own index, so [0, "x", 0] under "rotation" fails at "rotation[1]".
glm::vec3 Vector3(const json& j, const Where& at) {
  if (!j.is_array() || j.size() != 3)
    at.Fail(std::string("expected 3 numbers, got ") + JsonKindName(j));
  return {static_cast<float>(Number(j[0], at.Index(0))),
          static_cast<float>(Number(j[1], at.Index(1))),
          static_cast<float>(Number(j[2], at.Index(2)))};
}

// An empty object is a valid pose with every default. To mean the animator's own object leave
// "path" out, since Text refuses "".
AnimatorPose ReadPose(const json& j, const Where& at) {
  ExpectKeys(j, at, {"path", "rotation", "offset"});
  AnimatorPose pose;
  if (auto it = j.find("path"); it != j.end()) pose.path = Text(*it, at.Key("path"));
  if (auto it = j.find("rotation"); it != j.end()) pose.rotation = Vector3(*it, at.Key("rotation"));
  if (auto it = j.find("offset"); it != j.end()) pose.offset = Vector3(*it, at.Key("offset"));
  return pose;
}

// Allows the key "transitions" but does not read it: the target states may not exist yet, so Read
// fills them in later.
AnimatorState ReadState(const json& j, const Where& at) {
  ExpectKeys(j, at, {"name", "clip", "length", "loop", "speed", "events", "transitions", "pose"});
  AnimatorState s;
  s.name = Text(Member(j, "name", at), at.Key("name"));
  s.clip = Text(Member(j, "clip", at), at.Key("clip"));
  // Must be read before the events, whose times are checked against it.
  s.length = Number(Member(j, "length", at), at.Key("length"));
  if (s.length <= 0) at.Key("length").Fail("a clip length is more than 0 seconds");
  if (auto it = j.find("loop"); it != j.end()) s.loop = Bool(*it, at.Key("loop"));
  if (auto it = j.find("speed"); it != j.end()) {
    s.speed = Number(*it, at.Key("speed"));
    // 0 is allowed and stops the state's time from advancing.
    if (s.speed < 0) at.Key("speed").Fail("a state's speed is 0 or more");
  }
  if (auto it = j.find("pose"); it != j.end()) s.pose = ReadPose(*it, at.Key("pose"));
  if (auto it = j.find("events"); it != j.end()) {
    const Where list_at = at.Key("events");
    const json& list = List(*it, list_at);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Where e_at = list_at.Index(i);
      ExpectKeys(list[i], e_at, {"time", "operation", "argument"});
      AnimationEvent e;
      e.time = Number(Member(list[i], "time", e_at), e_at.Key("time"));
      // Both ends are included: in a clip of 0.5 seconds, 0 and 0.5 pass and 0.6 fails.
      if (e.time < 0 || e.time > s.length)
        e_at.Key("time").Fail("an event's time lies within its clip (0 to " +
                              Value(s.length).ToText() + " seconds)");
      e.operation = Text(Member(list[i], "operation", e_at), e_at.Key("operation"));
      if (auto arg = list[i].find("argument"); arg != list[i].end())
        e.argument = ReadArgument(*arg, e_at.Key("argument"));
      s.events.push_back(std::move(e));
    }
    // Sorted only after the whole list is read, so error places use the index as written. Times
    // 0.4, 0.1, 0.4 come out as the second, first and third event; a sort that is not stable could
    // swap the two at 0.4.
    StableSort(s.events,
               [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return s;
}

}  // namespace

// `name` is only handed to the controller; error places start inside the properties and do not
// contain it.
std::unique_ptr<AnimatorController> AnimatorControllerReader::Read(const std::string& name,
                                                                   const json& props) {
  const Where top;
  ExpectKeys(props, top, {"parameters", "defaultState", "states", "anyState"});
  std::vector<AnimatorParameter> parameters = ReadParameters(props, top);

  const Where states_at = top.Key("states");
  const json& list = List(Member(props, "states", top), states_at);
  // Makes index 0 a valid default state further down.
  if (list.empty()) states_at.Fail("a controller needs at least one state");
  std::vector<AnimatorState> states;
  for (std::size_t i = 0; i < list.size(); ++i) {
    AnimatorState s = ReadState(list[i], states_at.Index(i));
    // Transitions and "defaultState" find states by name, so a name must mean one state.
    for (const auto& other : states)
      if (other.name == s.name)
        states_at.Index(i).Key("name").Fail("state \"" + s.name + "\" is declared twice");
    // Appended in list order with none skipped, so states[i] comes from list[i]; the next loop
    // depends on that.
    states.push_back(std::move(s));
  }
  // Transitions second, so they may lead to states declared after them.
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto it = list[i].find("transitions");
    if (it == list[i].end()) continue;
    const Where list_at = states_at.Index(i).Key("transitions");
    const json& transitions = List(*it, list_at);
    for (std::size_t k = 0; k < transitions.size(); ++k)
      states[i].transitions.push_back(
          ReadTransition(transitions[k], list_at.Index(k), false, parameters, states));
  }
  std::vector<AnimatorTransition> any_state;
  if (auto it = props.find("anyState"); it != props.end()) {
    const Where list_at = top.Key("anyState");
    const json& transitions = List(*it, list_at);
    for (std::size_t k = 0; k < transitions.size(); ++k)
      any_state.push_back(
          ReadTransition(transitions[k], list_at.Index(k), true, parameters, states));
  }
  // Without the key the first state is the default. With it the index starts at -1, so an unknown
  // name is caught.
  int default_state = 0;
  if (auto it = props.find("defaultState"); it != props.end()) {
    const std::string& wanted = Text(*it, top.Key("defaultState"));
    default_state = -1;
    for (std::size_t i = 0; i < states.size(); ++i)
      if (states[i].name == wanted) default_state = static_cast<int>(i);
    if (default_state < 0) top.Key("defaultState").Fail("no state named \"" + wanted + "\"");
  }
  // The vectors are moved only now, after the last lookup by name.
  return std::make_unique<AnimatorController>(name, std::move(parameters), std::move(states),
                                              std::move(any_state), default_state);
}

}  // namespace sl

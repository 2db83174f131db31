// Reading controllers: a full declaration lands as declared (events in time
// order, exit times, conditions), and each kind of mistake is refused with the
// place inside the declaration and the reason.

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "animation_test_util.h"

namespace sl::anim_test {
namespace {

// Walk is the name of both a state and a parameter here, which is allowed because the two are
// looked up separately. The events are written out of time order and the default state is not the
// first one, so neither result can come from simply keeping the order of the text.
TEST(AnimatorControllerReaderTest, ADeclarationLandsAsDeclared) {
  auto c = Controller(R"({
    "parameters": [{"name": "Walk", "type": "trigger"}, {"name": "Hp", "type": "int", "initial": 3},
                   {"name": "Aim", "type": "float", "initial": 0.5}, {"name": "On", "type": "bool"}],
    "defaultState": "Idle",
    "states": [
      {"name": "Walk", "clip": "walk", "length": 0.8, "loop": true, "speed": 2,
       "events": [{"time": 0.6, "operation": "B"}, {"time": 0.2, "operation": "A", "argument": 7},
                  {"time": 0.6, "operation": "C", "argument": "x"}],
       "transitions": [{"to": "Idle", "exitTime": 2.5, "duration": 0.3,
                        "conditions": [{"parameter": "Hp", "less": 1}]}]},
      {"name": "Idle", "clip": "idle", "length": 1}
    ],
    "anyState": [{"to": "Walk", "conditions": [{"parameter": "Walk"}, {"parameter": "On", "is": false},
                                               {"parameter": "Aim", "greater": 0.25}]}]
  })");
  EXPECT_EQ(c->name(), "Test");
  EXPECT_EQ(c->kind(), "AnimatorController");
  // States are known by their index in declaration order: Walk is 0 and Idle is 1, while a name
  // that is not found gives -1.
  EXPECT_EQ(c->defaultState(), 1);
  EXPECT_EQ(c->FindState("Walk"), 0);
  EXPECT_EQ(c->FindState("Run"), -1);
  ASSERT_EQ(c->parameters().size(), 4u);
  EXPECT_EQ(c->parameters()[1].type, AnimatorParameterType::kInt);
  // An int parameter's initial value is compared as a double, like the float's below.
  EXPECT_DOUBLE_EQ(c->parameters()[1].initial, 3);
  EXPECT_DOUBLE_EQ(c->parameters()[2].initial, 0.5);

  const AnimatorState& walk = c->states()[0];
  EXPECT_EQ(walk.clip, "walk");
  EXPECT_DOUBLE_EQ(walk.length, 0.8);
  EXPECT_TRUE(walk.loop);
  EXPECT_DOUBLE_EQ(walk.speed, 2);
  ASSERT_EQ(walk.events.size(), 3u);
  // Sorted by time, A at 0.2 comes first; B and C both sit at 0.6, so only a stable sort leaves B
  // ahead of C.
  EXPECT_EQ(walk.events[0].operation, "A");
  EXPECT_EQ(walk.events[0].argument, Value(7));
  EXPECT_EQ(walk.events[1].operation, "B");  // ties keep their order
  // An event declared without an argument holds None, which differs from an empty text or a zero.
  EXPECT_TRUE(walk.events[1].argument.IsNone());
  EXPECT_EQ(walk.events[2].argument, Value("x"));
  ASSERT_EQ(walk.transitions.size(), 1u);
  // The name in "to" has become an index. Idle is declared after Walk, so a transition may point
  // forward to a state that comes later in the list.
  EXPECT_EQ(walk.transitions[0].target, 1);
  // Counted in clip lengths, not seconds, and it may exceed 1 on a looping state: 2.5 lengths of a
  // 0.8 s clip is 2 s of clip time.
  EXPECT_EQ(walk.transitions[0].exitTime, 2.5);
  EXPECT_DOUBLE_EQ(walk.transitions[0].duration, 0.3);
  EXPECT_EQ(walk.transitions[0].conditions[0].test, ConditionTest::kLess);

  ASSERT_EQ(c->anyStateTransitions().size(), 1u);
  const auto& any = c->anyStateTransitions()[0];
  EXPECT_DOUBLE_EQ(any.duration, 0.15) << "a crossfade's length when none is given";
  // The kind of test follows from the parameter's type and the key used: a bare trigger means "is
  // set", "is": false on a bool means kIsFalse, and "greater" on a float keeps its number as the
  // threshold.
  EXPECT_EQ(any.conditions[0].test, ConditionTest::kTriggerSet);
  EXPECT_EQ(any.conditions[1].test, ConditionTest::kIsFalse);
  EXPECT_EQ(any.conditions[2].test, ConditionTest::kGreater);
  EXPECT_DOUBLE_EQ(any.conditions[2].threshold, 0.25);
  EXPECT_EQ(c->states()[1].transitions.size(), 0u);
  EXPECT_FALSE(c->states()[1].loop);
}

// With no "defaultState" the order of declaration decides, not the alphabet: B is listed before A
// and gets index 0.
TEST(AnimatorControllerReaderTest, TheDefaultStateIsTheFirstUnlessNamed) {
  auto c = Controller(R"({"states": [{"name": "B", "clip": "b", "length": 1},
                                     {"name": "A", "clip": "a", "length": 1}]})");
  EXPECT_EQ(c->defaultState(), 0);
}

// Each case holds one mistake and the full message expected for it. Messages start with the path
// to the faulty value, with indices from zero, so states[1] is the second state; a mistake at the
// top level has no path in front. The file and asset names are not part of these texts, since the
// declaration is parsed here without a manifest around it.
TEST(AnimatorControllerReaderTest, MistakesAreRefusedWithPlaceAndReason) {
  // A valid state that is pasted into many cases, so that the mistake under test is the only thing
  // to refuse.
  const std::string state = R"({"name": "S", "clip": "s", "length": 1})";
  struct Case {
    std::string props;
    std::string error;
  };
  // The cases run from the whole declaration down to single values. Limits are checked from the
  // refused side: a length of 0, a speed of -1, an event at 1.5 s in a 1 s clip. Numbers are not
  // bent to fit, so 1.5 for an int is an error and not 1. Which tests a condition may use depends
  // on its parameter: a bool takes "is", a float "greater" or "less", a trigger none, and no
  // condition takes two. A new rule in the reader needs its own row here.
  const Case cases[] = {
      {"[]", "expected an object, got a list"},
      {"{}", "missing \"states\""},
      {R"({"states": []})", "states: a controller needs at least one state"},
      {R"({"states": [)" + state + R"(], "layers": 2})",
       "layers: unknown key (expected one of: parameters, defaultState, states, anyState)"},
      {R"({"states": [)" + state + "," + state + "]}",
       "states[1].name: state \"S\" is declared twice"},
      {R"({"states": [{"name": "S", "length": 1}]})", "states[0]: missing \"clip\""},
      {R"({"states": [{"name": "S", "clip": "s", "length": 0}]})",
       "states[0].length: a clip length is more than 0 seconds"},
      {R"({"states": [{"name": "S", "clip": "s", "length": 1, "speed": -1}]})",
       "states[0].speed: a state's speed is 0 or more"},
      {R"({"states": [{"name": "", "clip": "s", "length": 1}]})",
       "states[0].name: cannot be empty"},
      {R"({"states": [)" + state + R"(], "defaultState": "T"})",
       "defaultState: no state named \"T\""},
      {R"({"parameters": [{"name": "P", "type": "vector"}], "states": [)" + state + "]}",
       "parameters[0].type: unknown parameter type \"vector\" (expected bool, trigger, int or "
       "float)"},
      {R"({"parameters": [{"name": "P", "type": "int"}, {"name": "P", "type": "bool"}], "states": [)" +
           state + "]}",
       "parameters[1].name: parameter \"P\" is declared twice"},
      {R"({"parameters": [{"name": "P", "type": "int", "initial": 1.5}], "states": [)" + state +
           "]}",
       "parameters[0].initial: expected an integer, got a real"},
      {R"({"states": [{"name": "S", "clip": "s", "length": 1,
          "events": [{"time": 1.5, "operation": "Hit"}]}]})",
       "states[0].events[0].time: an event's time lies within its clip (0 to 1 seconds)"},
      {R"({"states": [{"name": "S", "clip": "s", "length": 1,
          "events": [{"time": 0.5, "operation": "Hit", "argument": [1]}]}]})",
       "states[0].events[0].argument: an event argument is a bool, an integer, a real or a text, "
       "got a list"},
      {R"({"states": [{"name": "S", "clip": "s", "length": 1, "transitions": [{"to": "S"}]}]})",
       "states[0].transitions[0]: a transition needs a condition or an exit time"},
      {R"({"states": [{"name": "S", "clip": "s", "length": 1,
          "transitions": [{"to": "S", "exitTime": -1}]}]})",
       "states[0].transitions[0].exitTime: an exit time is 0 or more (in clip lengths)"},
      {R"({"states": [)" + state + R"(], "anyState": [{"to": "S", "exitTime": 1}]})",
       "anyState[0].exitTime: an any-state transition has no exit time"},
      {R"({"states": [{"name": "S", "clip": "s", "length": 1,
          "transitions": [{"to": "S", "exitTime": 1, "duration": -0.1}]}]})",
       "states[0].transitions[0].duration: a crossfade lasts 0 seconds or more"},
      {R"({"states": [{"name": "S", "clip": "s", "length": 1,
          "transitions": [{"to": "S", "exitTime": 1, "duration": "short"}]}]})",
       "states[0].transitions[0].duration: expected a number, got a text"},
      {R"({"parameters": [{"name": "T", "type": "trigger"}], "states": [)" + state +
           R"(], "anyState": [{"to": "S", "conditions": [{"parameter": "T", "is": true}]}]})",
       "anyState[0].conditions[0]: a trigger condition has no test: it holds while \"T\" is set"},
      {R"({"parameters": [{"name": "B", "type": "bool"}], "states": [)" + state +
           R"(], "anyState": [{"to": "S", "conditions": [{"parameter": "B", "greater": 1}]}]})",
       "anyState[0].conditions[0]: a bool condition tests with \"is\": true or false"},
      {R"({"parameters": [{"name": "F", "type": "float"}], "states": [)" + state +
           R"(], "anyState": [{"to": "S", "conditions": [{"parameter": "F", "equals": 1}]}]})",
       "anyState[0].conditions[0].equals: a float condition tests with \"greater\" or \"less\""},
      {R"({"parameters": [{"name": "I", "type": "int"}], "states": [)" + state +
           R"(], "anyState": [{"to": "S", "conditions": [{"parameter": "I", "less": 1, "equals": 2}]}]})",
       "anyState[0].conditions[0]: a condition has one test"},
      {R"({"states": [)" + state +
           R"(], "anyState": [{"to": "S", "conditions": [{"parameter": "Ghost"}]}]})",
       "anyState[0].conditions[0].parameter: no parameter named \"Ghost\""},
      {R"({"states": [{"name": "S", "clip": "s", "length": 1, "pose": {"turn": [1, 2, 3]}}]})",
       "states[0].pose.turn: unknown key (expected one of: path, rotation, offset)"},
      {R"({"states": [{"name": "S", "clip": "s", "length": 1, "pose": {"rotation": [90, 0]}}]})",
       "states[0].pose.rotation: expected 3 numbers, got a list"},
      {R"({"states": [{"name": "S", "clip": "s", "length": 1, "pose": {"offset": [0, "up", 0]}}]})",
       "states[0].pose.offset[1]: expected a number, got a text"},
      {R"({"states": [{"name": "S", "clip": "s", "length": 1, "pose": {"path": ""}}]})",
       "states[0].pose.path: cannot be empty"},
  };
  // A failed case does not end the loop, so one run reports every wrong message along with the
  // declaration that caused it.
  for (const Case& c : cases) {
    try {
      Controller(c.props);
      // Reached only when the reader threw nothing, which means a faulty declaration was taken as
      // good.
      ADD_FAILURE() << "accepted: " << c.props;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.props;
    }
  }
}

}  // namespace
}  // namespace sl::anim_test

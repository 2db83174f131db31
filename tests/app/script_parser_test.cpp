/*
 * Checks how script text becomes steps and how bad text is refused, all at parse time and without
 * running a step. One-line scripts go through a shared helper, and the resulting step's kind, line
 * and words are compared with a table of accepted forms. A second table holds scripts that must
 * throw a ScriptError, each with its full message. Separate tests cover line numbering, the typed
 * call that parsing prepares, and script paths that cannot be opened. The messages are compared
 * character for character, so rewording an error in the parser or grammar means changing its rows
 * here.
 */
#include "app/script/script_parser.h"

#include <gtest/gtest.h>

#include "app/script/script_error.h"
#include "app/script/script_grammar.h"
#include "app/support/script_probe.h"
#include "platform/core/engine.h"

namespace sl::app {
namespace {

// Parses text as if it came from a file named t.script. That name is stored in Script::file and
// opens the error lines, which is why the expected messages below begin with "t.script:1:" and the
// like. No engine is passed in, so a path such as World/Door is checked for its form here and not
// looked up in a scene.
Script Parse(std::string_view text) {
  // Built on the first call and then shared by the table cases run in this process, so the grammar
  // is not rebuilt for each one. Being static, it also outlives the Script that is returned.
  static const StepTable steps = ScriptGrammar::Standard();
  return ScriptParser(steps).Parse("t.script", text);
}

// One accepted line and the step it must give. The line has to hold a single step, because the
// test checks the step count before it looks at anything else.
struct FormCase {
  const char* line;
  // For an expectation the kind is both leading words, and the arguments start after them: "expect
  // active World/Door no" has the kind "expect active" and the arguments World/Door and no.
  const char* kind;
  // The words as written, after quotes are taken off but before any conversion to numbers. So
  // 3.1536e8 stays "3.1536e8", while a quoted "a b" is one argument, a b, with its space kept.
  std::vector<std::string> args;
};

// An empty fixture that carries the table row to the test through GetParam. It needs a suite name
// of its own, since GoogleTest does not let plain TEST cases share a suite with TEST_P ones.
class ParserAccepts : public ::testing::TestWithParam<FormCase> {};

TEST_P(ParserAccepts, EveryStepForm) {
  const Script script = Parse(GetParam().line);
  // An assertion rather than an expectation: the next line takes a reference to steps[0], which
  // would be out of bounds if nothing had been parsed.
  ASSERT_EQ(script.steps.size(), 1u);
  const ScriptStep& step = script.steps[0];
  EXPECT_EQ(step.kind, GetParam().kind);
  // Lines count from 1, as in the error messages.
  EXPECT_EQ(step.line, 1);
  // A parsed argument is an object with a text member, so the texts are gathered into a plain list
  // that can be compared with the row in one go, count and order included.
  std::vector<std::string> args;
  for (const auto& w : step.args) args.push_back(w.text);
  EXPECT_EQ(args, GetParam().args);
}

// Rows cover the step forms and the edges of their ranges. Ten years is 10 x 365 x 86400 =
// 315360000 seconds, and at 1000 frames a second 315360000000 frames; both limits are themselves
// allowed, and 3.1536e8 is the same limit written another way. Likewise -128 is the lowest value
// ScriptProbe.small takes, and 3e38 still fits a float. Members decide how many words they use:
// ScriptProbe.Place takes three for one vector, and ScriptProbe.numbers takes a list. The refusing
// table holds the values just outside several of these ranges.
INSTANTIATE_TEST_SUITE_P(
    Steps, ParserAccepts,
    ::testing::Values(
        FormCase{"load Demo", "load", {"Demo"}}, FormCase{"load 2", "load", {"2"}},
        FormCase{"frames 0", "frames", {"0"}}, FormCase{"seconds 1.5", "seconds", {"1.5"}},
        // The longest runs a step may ask for: ten years (at 1000 fps for frames).
        FormCase{"frames 315360000000", "frames", {"315360000000"}},
        FormCase{"seconds 315360000", "seconds", {"315360000"}},
        FormCase{"wait World/Door active 3.1536e8", "wait", {"World/Door", "active", "3.1536e8"}},
        FormCase{"set World/Probe ScriptProbe.small -128",
                 "set",
                 {"World/Probe", "ScriptProbe.small", "-128"}},
        FormCase{"move World/Probe 3e38 -3e38 0", "move", {"World/Probe", "3e38", "-3e38", "0"}},
        FormCase{"wait World/Door active 2", "wait", {"World/Door", "active", "2"}},
        FormCase{"wait World/Door inactive 0.5", "wait", {"World/Door", "inactive", "0.5"}},
        FormCase{"click Canvas/Play", "click", {"Canvas/Play"}},
        FormCase{"down Canvas/Fire", "down", {"Canvas/Fire"}},
        FormCase{"up Canvas/Fire", "up", {"Canvas/Fire"}},
        FormCase{"toggle Canvas/Sound off", "toggle", {"Canvas/Sound", "off"}},
        FormCase{"slide Canvas/Volume 0.25", "slide", {"Canvas/Volume", "0.25"}},
        FormCase{"call World/Probe Counter.Reset", "call", {"World/Probe", "Counter.Reset"}},
        FormCase{"call World/Probe ScriptProbe.Configure 3 2 true \"a b\"",
                 "call",
                 {"World/Probe", "ScriptProbe.Configure", "3", "2", "true", "a b"}},
        FormCase{"call World/Probe ScriptProbe.Place 1 -2 3.5",
                 "call",
                 {"World/Probe", "ScriptProbe.Place", "1", "-2", "3.5"}},
        FormCase{"call World/Probe ScriptProbe.Aim World/Door",
                 "call",
                 {"World/Probe", "ScriptProbe.Aim", "World/Door"}},
        FormCase{"set World/Probe ScriptProbe.offset 1 2 3",
                 "set",
                 {"World/Probe", "ScriptProbe.offset", "1", "2", "3"}},
        FormCase{"set World/Probe ScriptProbe.numbers 4 5 6 7",
                 "set",
                 {"World/Probe", "ScriptProbe.numbers", "4", "5", "6", "7"}},
        FormCase{"set World/Probe ScriptProbe.other none",
                 "set",
                 {"World/Probe", "ScriptProbe.other", "none"}},
        FormCase{"pref int coins 300", "pref", {"int", "coins", "300"}},
        FormCase{"pref text name \"Ann Lee\"", "pref", {"text", "name", "Ann Lee"}},
        FormCase{"move World/Probe 1 -2 3.5", "move", {"World/Probe", "1", "-2", "3.5"}},
        FormCase{"message World/Probe Ping", "message", {"World/Probe", "Ping"}},
        FormCase{"message World/Probe Hit 2.5", "message", {"World/Probe", "Hit", "2.5"}},
        FormCase{"reply \"reward granted\"", "reply", {"reward granted"}},
        FormCase{"expect active World/Door no", "expect active", {"World/Door", "no"}},
        FormCase{"expect text Canvas/Label \"Hello there\"",
                 "expect text",
                 {"Canvas/Label", "Hello there"}},
        FormCase{"expect fill Canvas/Bar 0.25", "expect fill", {"Canvas/Bar", "0.25"}},
        FormCase{"expect pref coins 300", "expect pref", {"coins", "300"}},
        FormCase{"expect field World/Probe Counter.count 3",
                 "expect field",
                 {"World/Probe", "Counter.count", "3"}},
        FormCase{"expect scene \"Main Menu\"", "expect scene", {"Main Menu"}},
        FormCase{"expect timescale 0", "expect timescale", {"0"}},
        FormCase{"expect platform-call ShowAd", "expect platform-call", {"ShowAd"}},
        FormCase{
            "expect platform-call ShowAd reward", "expect platform-call", {"ShowAd", "reward"}}));

TEST(Parser, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
  // The last hex escape ends at '#' because that is no hex digit. Text starting with a digit or a
  // letter from a to f would be swallowed into the escape, so it would need a string literal of
  // its own.
  const Script script =
      Parse("\xEF\xBB\xBF# a demo\n\nframes 1\r\n   # indented comment\nseconds 2 # two\n");
  ASSERT_EQ(script.steps.size(), 2u);
  EXPECT_EQ(script.file, "t.script");
  EXPECT_EQ(script.steps[0].line, 3);
  EXPECT_EQ(script.steps[1].line, 5);
  // Reads the argument as a number, which also shows that neither the trailing comment nor the
  // line end became part of it.
  EXPECT_EQ(script.steps[1].Real(0), 2.0);
}

// Besides keeping the words, parsing a call finds the class and the operation and turns the words
// into typed arguments. That is how a misspelt operation or a wrong argument can be refused before
// the script runs.
TEST(Parser, ConvertsCallArgumentsToTheParameterKinds) {
  const Script script = Parse("call World/Probe ScriptProbe.Configure 3 2 true \"a b\"");
  const auto& call = script.steps[0].Prepared<OperationCall>();
  // Compared by address: the call must point at the class's one StaticClass object, not at a
  // description equal to it.
  EXPECT_EQ(call.type, &test::ScriptProbe::StaticClass());
  EXPECT_EQ(call.operation->name, "Configure");
  ASSERT_EQ(call.args.size(), 4u);
  // Resolve asks for an engine, which parsing does not have. These four arguments are plain
  // values, so a fresh engine with no scene loaded is enough.
  Engine engine;
  EXPECT_EQ(call.args[0].Resolve(engine), Value(3));
  EXPECT_EQ(call.args[1].Resolve(engine), Value(2.0));  // an int word for a real
  EXPECT_EQ(call.args[2].Resolve(engine), Value(true));
  EXPECT_EQ(call.args[3].Resolve(engine), Value("a b"));
}

// A script that must be refused and the message it must give. The script may have several lines;
// the number in the message then says which one was at fault.
struct MalformedCase {
  const char* script;
  const char* error;  // the whole line
};

class ParserRefuses : public ::testing::TestWithParam<MalformedCase> {};

// The test passes just when Parse throws a ScriptError with the expected text. An exception of
// another type is not caught here, and GoogleTest reports it as a failure.
TEST_P(ParserRefuses, WithFileLineAndReason) {
  try {
    Parse(GetParam().script);
    // Without this, a script that is wrongly accepted would leave the try block with nothing
    // checked and the test would pass. FAIL returns from the test and does not throw, so the
    // handler below is not entered. The script is printed because the row's type has no printer of
    // its own.
    FAIL() << "accepted: " << GetParam().script;
  } catch (const ScriptError& e) {
    // Made a std::string so that the texts are compared; two C strings in EXPECT_EQ would be
    // compared by address.
    EXPECT_EQ(std::string(e.what()), GetParam().error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ParserRefuses,
    ::testing::Values(
        MalformedCase{"dance 3", "t.script:1: unknown step \"dance\""},
        MalformedCase{"\"frames\" 3", "t.script:1: a step's name cannot be quoted (\"frames\")"},
        MalformedCase{"frames", "t.script:1: step \"frames\" takes 1 argument (frames N), got 0"},
        MalformedCase{"frames 1 2",
                      "t.script:1: step \"frames\" takes 1 argument (frames N), got 2"},
        MalformedCase{"frames -1",
                      "t.script:1: N must be a whole number from 0 to 315360000000 (ten years at "
                      "1000 fps), got \"-1\""},
        MalformedCase{"frames 1.5",
                      "t.script:1: N must be a whole number from 0 to 315360000000 (ten years at "
                      "1000 fps), got \"1.5\""},
        MalformedCase{"seconds soon",
                      "t.script:1: S must be a number of seconds from 0 to 315360000 (ten years), "
                      "got \"soon\""},
        MalformedCase{"seconds -2",
                      "t.script:1: S must be a number of seconds from 0 to 315360000 (ten years), "
                      "got \"-2\""},
        MalformedCase{"wait World/Door open 1",
                      "t.script:1: expected active or inactive, got \"open\""},
        MalformedCase{"wait World//Door active 1",
                      "t.script:1: object path \"World//Door\" has an empty name in it"},
        MalformedCase{"click /Canvas",
                      "t.script:1: object path \"/Canvas\" has an empty name in it"},
        MalformedCase{"click \"\"", "t.script:1: an object path cannot be empty"},
        MalformedCase{"toggle Canvas/Sound maybe", "t.script:1: expected on or off, got \"maybe\""},
        MalformedCase{"slide Canvas/Volume loud",
                      "t.script:1: VALUE must be a number, got \"loud\""},
        MalformedCase{"call World/Probe Counter",
                      "t.script:1: expected TYPE.OPERATION (a class and a member joined by '.'), "
                      "got \"Counter\""},
        MalformedCase{"call World/Probe Nope.Add 1", "t.script:1: no component class \"Nope\""},
        MalformedCase{"call World/Probe Counter.Jump",
                      "t.script:1: Counter has no operation \"Jump\""},
        MalformedCase{"call World/Probe Counter.Add",
                      "t.script:1: Counter.Add takes 1 argument (an integer), got 0"},
        MalformedCase{"call World/Probe Counter.Add 1 2",
                      "t.script:1: Counter.Add takes 1 argument (an integer); \"2\" is one too "
                      "many"},
        MalformedCase{"call World/Probe Counter.Add 1.5",
                      "t.script:1: argument 1 of Counter.Add needs an integer, got \"1.5\""},
        MalformedCase{"call World/Probe ScriptProbe.Configure 1 2 maybe x",
                      "t.script:1: argument 3 of ScriptProbe.Configure needs true or false, got "
                      "\"maybe\""},
        MalformedCase{"call World/Probe ScriptProbe.Place 1 2",
                      "t.script:1: argument 1 of ScriptProbe.Place needs a 3-vector (3 numbers), "
                      "got only 2"},
        MalformedCase{"set World/Probe Counter.count",
                      "t.script:1: step \"set\" takes at least 3 arguments (set PATH TYPE.FIELD "
                      "VALUE), got 2"},
        MalformedCase{"set World/Probe Counter.total 1",
                      "t.script:1: Counter has no field \"total\""},
        MalformedCase{"set World/Probe ScriptProbe.whole 1 2",
                      "t.script:1: ScriptProbe.whole takes one value (an integer); \"2\" is one "
                      "too many"},
        MalformedCase{"set World/Probe ScriptProbe.real fast",
                      "t.script:1: ScriptProbe.real needs a real, got \"fast\""},
        MalformedCase{"set World/Probe ScriptProbe.numbers 1 two",
                      "t.script:1: ScriptProbe.numbers element needs an integer, got \"two\""},
        MalformedCase{"pref int coins many",
                      "t.script:1: an int preference needs an integer, got \"many\""},
        MalformedCase{"pref real coins 1", "t.script:1: expected int or text, got \"real\""},
        MalformedCase{"pref int coins 1.5",
                      "t.script:1: an int preference needs an integer, got \"1.5\""},
        MalformedCase{"pref int coins \"5\"",
                      "t.script:1: an int preference needs an integer, got \"5\""},
        MalformedCase{"pref int coins 2147483648",
                      "t.script:1: a stored integer is from -2147483648 to 2147483647, got "
                      "\"2147483648\""},
        MalformedCase{"pref text name",
                      "t.script:1: step \"pref\" takes 3 arguments (pref int|text KEY VALUE), got "
                      "2"},
        MalformedCase{"expect pref coins -2147483649",
                      "t.script:1: a stored integer is from -2147483648 to 2147483647, got "
                      "\"-2147483649\""},
        MalformedCase{"expect pref coins 1 2",
                      "t.script:1: step \"expect pref\" takes 2 arguments (expect pref KEY "
                      "VALUE), got 3"},
        MalformedCase{"move World/Probe 1 2",
                      "t.script:1: step \"move\" takes 4 arguments (move PATH X Y Z), got 3"},
        MalformedCase{"move World/Probe 1 2 up", "t.script:1: Z must be a number, got \"up\""},
        MalformedCase{"message World/Probe Dance",
                      "t.script:1: no component class has an operation \"Dance\" to receive the "
                      "message"},
        MalformedCase{"message World/Probe Hit lots",
                      "t.script:1: REAL must be a number, got \"lots\""},
        MalformedCase{"message World/Probe",
                      "t.script:1: step \"message\" takes 2 to 3 arguments (message PATH NAME "
                      "[REAL]), got 1"},
        MalformedCase{"expect",
                      "t.script:1: \"expect\" needs what to expect: absent, active, activity, "
                      "animator, animator-state, changed, component, count, destination, "
                      "distance, effect, enabled, field, fill, hash, item, layer, log, material, "
                      "no-log, no-sound, number, platform-call, platform-calls, position, pref, rotation, "
                      "same, scene, sound, text, texture, timescale"},
        MalformedCase{"expect colour Canvas red",
                      "t.script:1: unknown expectation \"colour\" (known: absent, active, "
                      "activity, animator, animator-state, changed, component, count, "
                      "destination, distance, effect, enabled, field, fill, hash, item, layer, "
                      "log, material, no-log, no-sound, number, platform-call, platform-calls, "
                      "position, pref, rotation, same, scene, sound, text, texture, timescale)"},
        MalformedCase{"expect active World/Door maybe",
                      "t.script:1: expected yes or no, got \"maybe\""},
        MalformedCase{"expect timescale fast", "t.script:1: VALUE must be a number, got \"fast\""},
        MalformedCase{"expect field World/Probe ScriptProbe.flag yes",
                      "t.script:1: ScriptProbe.flag needs true or false, got \"yes\""},
        MalformedCase{"expect platform-call Show a b",
                      "t.script:1: step \"expect platform-call\" takes 1 to 2 arguments (expect "
                      "platform-call METHOD [ARG]), got 3"},
        MalformedCase{"reply \"unclosed", "t.script:1: the quote opened at column 7 is not closed"},
        // Numbers past what they become: frame counts past 64 bits once wrapped to
        // nothing run, reals past a float's range to infinity.
        MalformedCase{"seconds 1e19",
                      "t.script:1: S must be a number of seconds from 0 to 315360000 (ten "
                      "years), got \"1e19\""},
        MalformedCase{"seconds 315360000.5",
                      "t.script:1: S must be a number of seconds from 0 to 315360000 (ten "
                      "years), got \"315360000.5\""},
        MalformedCase{"wait World/Door active 1e300",
                      "t.script:1: S must be a number of seconds from 0 to 315360000 (ten "
                      "years), got \"1e300\""},
        MalformedCase{"frames 315360000001",
                      "t.script:1: N must be a whole number from 0 to 315360000000 (ten years at "
                      "1000 fps), got \"315360000001\""},
        MalformedCase{"frames 99999999999999999999",
                      "t.script:1: N must be a whole number from 0 to 315360000000 (ten years at "
                      "1000 fps), got \"99999999999999999999\""},
        MalformedCase{"set World/Probe ScriptProbe.small 300",
                      "t.script:1: ScriptProbe.small needs an integer from -128 to 127, got "
                      "\"300\""},
        MalformedCase{"call World/Probe Counter.Add 2147483648",
                      "t.script:1: argument 1 of Counter.Add needs an integer from -2147483648 to "
                      "2147483647, got \"2147483648\""},
        MalformedCase{"set World/Probe ScriptProbe.numbers 1 -2147483649",
                      "t.script:1: ScriptProbe.numbers element needs an integer from -2147483648 "
                      "to 2147483647, got \"-2147483649\""},
        MalformedCase{"move World/Probe 1e39 0 0", "t.script:1: X must be a number, got \"1e39\""},
        MalformedCase{"set World/Probe ScriptProbe.real -4e38",
                      "t.script:1: ScriptProbe.real needs a real, got \"-4e38\""},
        // A word the error line echoes keeps the line one line.
        MalformedCase{"frames 1\nframes x\x7f",
                      "t.script:2: N must be a whole number from 0 to 315360000000 (ten years at "
                      "1000 fps), got \"x\\x7f\""},
        MalformedCase{"frames 1\n\n# fine so far\nframes x\nframes y",
                      "t.script:4: N must be a whole number from 0 to 315360000000 (ten years at "
                      "1000 fps), got \"x\""}));

// On Linux a directory can be opened for reading and the failure comes with the first read, so a
// parser that checked just the opening could take it for an empty script. The refusal has to be
// explicit.
TEST(Parser, RefusesADirectoryAsAScript) {
  const StepTable steps = ScriptGrammar::Standard();
  // The file tests call ParseFile directly instead of the Parse helper, so they need a step table
  // of their own.
  const std::string dir = ::testing::TempDir();
  try {
    ScriptParser(steps).ParseFile(dir);
    FAIL() << "accepted the directory " << dir;
  } catch (const ScriptError& e) {
    // The path is repeated exactly as it was given, including any slash at its end. No line number
    // follows it, since no line was read.
    EXPECT_EQ(std::string(e.what()), dir + ": cannot open the script: Is a directory");
  }
}

// The system's own reason ends the message, so a missing file can be told from a directory, which
// the test above expects to be reported in the same form.
TEST(Parser, ReportsAFileItCannotOpen) {
  const StepTable steps = ScriptGrammar::Standard();
  try {
    ScriptParser(steps).ParseFile("/nonexistent/x.script");
    FAIL();
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()),
              "/nonexistent/x.script: cannot open the script: No such file or directory");
  }
}

}  // namespace
}  // namespace sl::app

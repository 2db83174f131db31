// The steps that look at what the first set of steps does not reach, on the
// Range scene: a renderer's material floats and textures, an object's layer
// and components, copies that share a name (paths with an index, counts),
// a label's text read as a number, a navigation agent's destination, log
// lines counted, and values remembered to compare with later. Each passes in
// its forms and fails with its one line; the forms a script cannot run are
// refused before the run (check_steps_grammar_test.cpp has the single-line
// ones).

#include <gtest/gtest.h>

#include "app/exit_code.h"
#include "app/support/range_run.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace sl::app::test {
namespace {

TEST(LookSteps, MaterialFloatsCompareByTheirOperator) {
  RunCases({
      {"expect material Statue 0 _Progress == 0.5", kExitPassed, ""},
      {"expect material Statue 0 _Progress < 0.6\nexpect material Statue 0 _Progress >= 0.5\n"
       "expect material Statue 0 _Glossiness <= 0.2",
       kExitPassed, ""},
      {"expect material Statue 0 _Progress > 0.5", kExitFailed,
       "t.script:1: expected float \"_Progress\" of material 0 (\"Stone\") on \"Statue\" to be > "
       "0.5, got 0.5"},
      {"expect material Statue 0 _Glossiness == 0.3", kExitFailed,
       "t.script:1: expected float \"_Glossiness\" of material 0 (\"Stone\") on \"Statue\" to be "
       "== 0.3, got 0.2"},
      // The renderer's own copy is what it draws with, and what is read.
      {"call Statue RangeProbe.Dissolve 0.25\nexpect material Statue 0 _Progress == 0.25",
       kExitPassed, ""},
      {"call Statue RangeProbe.Dissolve 0.25\nexpect material Statue 0 _Progress == 0.5",
       kExitFailed,
       "t.script:2: expected float \"_Progress\" of material 0 (\"Stone (Instance)\") on "
       "\"Statue\" to be == 0.5, got 0.25"},
      {"expect material Statue 0 _Progres == 1", kExitFailed,
       "t.script:1: material 0 (\"Stone\") on \"Statue\" has no float \"_Progres\" (it has: "
       "_Glossiness, _Progress)"},
      {"expect material Statue 2 _Progress == 1", kExitFailed,
       "t.script:1: material 2 (\"Bare\") on \"Statue\" has no float \"_Progress\" (it has: "
       "none)"},
      {"expect material Statue 1 _Progress == 1", kExitFailed,
       "t.script:1: the Renderer on \"Statue\" has no material at index 1 (the slot is empty)"},
      {"expect material Statue 3 _Progress == 1", kExitFailed,
       "t.script:1: the Renderer on \"Statue\" has 3 materials, none at index 3"},
      {"expect material Base 0 _Progress == 1", kExitFailed, "t.script:1: no Renderer on \"Base\""},
  });
}

// Reading a renderer's look must not give it a copy of its own: a copy would
// no longer follow a change to the shared material (a boss's dissolve).
TEST(LookSteps, ReadingAMaterialLeavesTheRendererOnTheSharedOne) {
  RangeRun run;
  ASSERT_EQ(run.Run("expect material Statue 0 _Progress == 0.5\n"
                    "expect texture Statue 0 _MainTex grain"),
            kExitPassed)
      << run.err.str();
  const auto* renderer = run.engine.FindPath("Statue")->GetComponent<Renderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->sharedMaterials()[0], nullptr);
  EXPECT_FALSE(renderer->sharedMaterials()[0]->isInstance());
}

TEST(LookSteps, TexturesAreNamedOrNone) {
  RunCases({
      {"expect texture Statue 0 _MainTex grain\nexpect texture Statue 0 _DetailTex none",
       kExitPassed, ""},
      {"expect texture Statue 0 _MainTex moss", kExitFailed,
       "t.script:1: expected texture \"_MainTex\" of material 0 (\"Stone\") on \"Statue\" to be "
       "\"moss\", got \"grain\""},
      {"expect texture Statue 0 _MainTex none", kExitFailed,
       "t.script:1: expected texture \"_MainTex\" of material 0 (\"Stone\") on \"Statue\" to be "
       "none, got \"grain\""},
      {"expect texture Statue 0 _DetailTex grain", kExitFailed,
       "t.script:1: expected texture \"_DetailTex\" of material 0 (\"Stone\") on \"Statue\" to "
       "be \"grain\", got none"},
      {"expect texture Statue 0 _MainTex gravel", kExitFailed,
       "t.script:1: no texture \"gravel\" in the content"},
      // Quoted, "none" is a texture's name.
      {"expect texture Statue 0 _DetailTex \"none\"", kExitFailed,
       "t.script:1: no texture \"none\" in the content"},
      {"expect texture Statue 2 _MainTex none", kExitFailed,
       "t.script:1: material 2 (\"Bare\") on \"Statue\" has no texture \"_MainTex\""},
      {"expect texture Statue 5 _MainTex grain", kExitFailed,
       "t.script:1: the Renderer on \"Statue\" has 3 materials, none at index 5"},
  });
}

TEST(LookSteps, LayersAndComponents) {
  RunCases({
      {"expect layer Statue 8\nexpect layer Base 0", kExitPassed, ""},
      {"expect layer Statue 0", kExitFailed, "t.script:1: expected \"Statue\" on layer 0, got 8"},
      {"expect layer Ghost 0", kExitFailed,
       "t.script:1: no object \"Ghost\" in the open scene or the kept objects"},
      // A class built on the one named counts, as for every step that finds a component.
      {"expect component Probe RangeProbe yes\nexpect component Probe Behaviour yes\n"
       "expect component Base Counter no\nexpect component Crate Counter yes",
       kExitPassed, ""},
      {"expect component Crate Counter no", kExitFailed,
       "t.script:1: expected no Counter on \"Crate\", got one (Counter)"},
      {"expect component Probe Behaviour no", kExitFailed,
       "t.script:1: expected no Behaviour on \"Probe\", got one (RangeProbe)"},
      {"expect component Base Counter yes", kExitFailed,
       "t.script:1: expected a Counter on \"Base\", got none"},
  });
}

TEST(LookSteps, PathsPickOneOfTheCopiesThatShareAName) {
  RunCases({
      // Counting from 0, the second Slot is the inactive one.
      {"expect active Rack/Slot[0] yes\nexpect active Rack/Slot[1] no\n"
       "expect active Rack/Slot[2] yes\nexpect absent Rack/Slot[3]",
       kExitPassed, ""},
      // Without an index, the first of the name below a root, as the engine's
      // paths take it: the first Slot has no Peg.
      {"expect absent Rack/Slot/Peg\nexpect active Rack/Slot[2]/Peg yes", kExitPassed, ""},
      // Among roots, a plain name takes the first under which the rest exists.
      {"expect active Twin/Arm yes\nexpect absent Twin[0]/Arm\nexpect active Twin[1]/Arm yes",
       kExitPassed, ""},
      {"expect active Rack/Slot[1] yes", kExitFailed,
       "t.script:1: expected \"Rack/Slot[1]\" active, got inactive"},
      {"show Rack/Slot[4]", kExitFailed,
       "t.script:1: no object \"Rack/Slot[4]\" in the open scene or the kept objects"},
      // An object destroyed between frames takes no index: the next one moves up.
      {"call Rack/Slot[0] RangeProbe.Vanish\nexpect active Rack/Slot[0] no\n"
       "expect count Rack/Slot 2\nframes 1\nexpect count Rack/Slot 2\nexpect absent Rack/Slot[2]",
       kExitPassed, ""},
  });
}

TEST(LookSteps, CountsAreOfEveryObjectAPathNames) {
  RunCases({
      {"expect count Rack/Slot 3\nexpect count Twin 2\nexpect count Twin/Arm 1\n"
       "expect count Rack/Slot/Peg 1\nexpect count Rack/Slot[1] 1\nexpect count Rack/Slot[5] 0\n"
       "expect count Ghost 0\nexpect count Base 1",
       kExitPassed, ""},
      {"expect count Rack/Slot 2", kExitFailed,
       "t.script:1: expected 2 objects at \"Rack/Slot\", got 3"},
      {"expect count Twin 1", kExitFailed, "t.script:1: expected 1 object at \"Twin\", got 2"},
      {"expect count Twin[0]/Arm 1", kExitFailed,
       "t.script:1: expected 1 object at \"Twin[0]/Arm\", got 0"},
  });
}

TEST(LookSteps, ALabelsTextReadAsANumber) {
  RunCases({
      {"expect number Board/Score 700 800\nexpect number Board/Score 750 750\n"
       "expect number Board/Score -1e3 1e3",
       kExitPassed, ""},
      // A rich text's markup is no part of the number; spaces round it are none either.
      {"expect number Board/Popup 30 249", kExitPassed, ""},
      {"expect number Board/Score 500 700", kExitFailed,
       "t.script:1: expected the text of \"Board/Score\" to be a number from 500 to 700, got "
       "\"750\""},
      {"expect number Board/Popup 500 999", kExitFailed,
       "t.script:1: expected the text of \"Board/Popup\" to be a number from 500 to 999, got \" "
       "245 \""},
      {"expect number Board/Word 0 1", kExitFailed,
       "t.script:1: expected the text of \"Board/Word\" to be a number from 0 to 1, got \"abc\", "
       "which is no number"},
      {"expect number Base 0 1", kExitFailed,
       "t.script:1: no label (Text, RichText or Text3D) on \"Base\""},
  });
}

TEST(LookSteps, WhereANavigationAgentIsBoundFor) {
  RunCases({
      // The destination is the mesh point it was snapped to, 0.1 m over the ground.
      {"call Walker NavigationAgent.SetDestination 3 0 -5\nexpect destination Walker 3 0.1 -5\n"
       "expect destination Walker 3 0 -5 0.2\nframes 1\nexpect destination Walker 3 0.1 -5",
       kExitPassed, ""},
      {"call Walker NavigationAgent.SetDestination 3 0 -5\nexpect destination Walker 3 0 -5",
       kExitFailed,
       "t.script:2: expected the NavigationAgent on \"Walker\" bound for 3 0 -5 (within 0.001), "
       "got 3 0.1 -5 (0.1 away)"},
      {"expect destination Walker 0 0 -5", kExitFailed,
       "t.script:1: expected the NavigationAgent on \"Walker\" bound for 0 0 -5 (within 0.001), "
       "got no destination (no path: it arrived, was stopped or had none)"},
      {"call Walker NavigationAgent.SetDestination 1 0 -5\nseconds 3\n"
       "expect destination Walker 1 0.1 -5 0.5",
       kExitFailed,
       "t.script:3: expected the NavigationAgent on \"Walker\" bound for 1 0.1 -5 (within 0.5), "
       "got no destination (no path: it arrived, was stopped or had none)"},
      {"call Walker NavigationAgent.SetDestination 3 0 -5\nenable Walker NavigationAgent off\n"
       "expect destination Walker 3 0.1 -5",
       kExitFailed,
       "t.script:3: expected the NavigationAgent on \"Walker\" bound for 3 0.1 -5 (within "
       "0.001), got no destination (the agent is off)"},
      {"expect destination Base 0 0 0", kExitFailed, "t.script:1: no NavigationAgent on \"Base\""},
  });
}

TEST(LookSteps, LogLinesCountedSinceTheLastLogCheck) {
  RunCases({
      {"call Probe RangeProbe.Say a\ncall Probe RangeProbe.Say b\ncall Probe RangeProbe.Say a\n"
       "expect log a 2\nexpect log a 0\ncall Probe RangeProbe.Say a\nexpect log a 1",
       kExitPassed, ""},
      {"expect log a 0", kExitPassed, ""},
      {"call Probe RangeProbe.Say a\ncall Probe RangeProbe.Say b\ncall Probe RangeProbe.Say a\n"
       "expect log a 1",
       kExitFailed,
       "t.script:4: expected log line \"a\" 1 time since the last log check, got 2 (of 3 lines)"},
      {"call Probe RangeProbe.Say a\nexpect log a 0", kExitFailed,
       "t.script:2: expected log line \"a\" 0 times since the last log check, got 1 (of 1 line)"},
      // Pass or fail, the next log check starts after this one.
      {"call Probe RangeProbe.Say a\nexpect log a 3\n", kExitFailed,
       "t.script:2: expected log line \"a\" 3 times since the last log check, got 1 (of 1 line)"},
  });
}

TEST(LookSteps, RememberedValuesAreComparedWithTheFieldLater) {
  RunCases({
      {"remember c Crate Counter.count\nexpect same c\ncall Crate Counter.Add 2\n"
       "expect changed c\nexpect changed c == 2\nexpect changed c > 0\nexpect changed c <= 2",
       kExitPassed, ""},
      // A later remember of the name replaces the value.
      {"remember c Crate Counter.count\ncall Crate Counter.Add 2\nremember c Crate Counter.count\n"
       "expect same c",
       kExitPassed, ""},
      {"remember t Board/Score Text.text\nexpect same t", kExitPassed, ""},
      {"remember c Crate Counter.count\ncall Crate Counter.Add 2\nexpect same c", kExitFailed,
       "t.script:3: expected Counter.count on \"Crate\" to be 0 as remembered as \"c\" on line 1, "
       "got 2"},
      {"remember c Crate Counter.count\nexpect changed c", kExitFailed,
       "t.script:2: expected Counter.count on \"Crate\" to have changed since it was remembered "
       "as \"c\" on line 1, got 0 still"},
      {"remember c Crate Counter.count\ncall Crate Counter.Add 2\nexpect changed c < 0",
       kExitFailed,
       "t.script:3: expected Counter.count on \"Crate\" to have changed by < 0 since it was "
       "remembered as \"c\" on line 1 (0), got 2 (a change of 2)"},
      {"remember t Board/Score Text.text\nset Board/Score Text.text \"\"\nexpect same t",
       kExitFailed,
       "t.script:3: expected Text.text on \"Board/Score\" to be \"750\" as remembered as \"t\" on "
       "line 1, got \"\""},
      // The field is read again where it was: an object gone since fails the check.
      {"remember k Tower RangeProbe.chime\ncall Tower RangeProbe.Vanish\nframes 1\nexpect same k",
       kExitFailed, "t.script:4: no object \"Tower\" in the open scene or the kept objects"},
      {"remember c Ghost Counter.count", kExitFailed,
       "t.script:1: no object \"Ghost\" in the open scene or the kept objects"},
  });
}

// Which remember step a check reads is settled before the run: the latest of
// its name on an earlier line, and it must have a number for a change to be
// compared with one.
TEST(LookSteps, ARememberedNameMustBeRememberedEarlier) {
  RunCases({
      {"frames 1\nexpect same c", kExitMalformed,
       "t.script:2: nothing was remembered as \"c\" on an earlier line"},
      {"expect changed c\nremember c Crate Counter.count", kExitMalformed,
       "t.script:1: nothing was remembered as \"c\" on an earlier line"},
      {"remember d Crate Counter.count\nexpect same c", kExitMalformed,
       "t.script:2: nothing was remembered as \"c\" on an earlier line"},
      {"remember t Board/Score Text.text\nexpect changed t > 0", kExitMalformed,
       "t.script:2: \"t\" (remembered on line 1) is Text.text, a text: a change compared by > "
       "needs an integer or a real field"},
      {"remember t Board/Score Text.text\nremember t Crate Counter.count\nexpect changed t >= 0",
       kExitPassed, ""},
  });
}

}  // namespace
}  // namespace sl::app::test

// Hostile input fed to the real program: scene files, scripts, profiles and
// command lines that once crashed it, hung it or passed as success, and
// damaged copies of the shipped content and scripts. Whatever comes in, the
// program ends by itself with 0, 1 or 2, never by a signal (in the sanitizer
// build a sanitizer's report is a signal too), and a refusal is one line.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/exit_code.h"
#include "app/support/mutations.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace sl::app::test {
namespace {

namespace fs = std::filesystem;
using sl::test::ProgramRun;
using sl::test::ReadBytes;
using sl::test::RunFixtures;
using sl::test::TempDir;
using sl::test::WriteBytes;

// The game's content and the fixture scenes, which the test build of the
// program plays together: every run here goes through that build, which has
// every class the game has.
const fs::path kContent = STRIKELINE_CONTENT_DIR;
// ScriptPath looks here when the game has no such script, and CopyPlayableContent lays these
// scenes and templates over the game's.
const fs::path kFixtureContent = STRIKELINE_FIXTURE_CONTENT_DIR;

// A shipped script, the game's or the fixtures'.
std::string ScriptPath(const std::string& file) {
  // The game's script wins when both folders have the name. The fallback path is returned without
  // a check that it exists.
  const fs::path game = kContent / "scripts" / file;
  return (fs::exists(game) ? game : kFixtureContent / "scripts" / file).string();
}

// The scene names of a build.json (comments allowed, as the loader allows).
std::vector<std::string> BuildList(const fs::path& file) {
  std::string text = ReadBytes(file);
  // Dropping everything before the first '[' keeps the quotes of the "scenes" key, and of any
  // comment ahead of the list, from being taken for names. The file must hold a '[', since substr
  // throws when given npos.
  text = text.substr(text.find('['));
  std::vector<std::string> names;
  // Each pass takes one quoted name and goes on behind its closing quote. In ["A", "B"] the first
  // quote is at 1 and the closing one at 3, so substr(2, 1) gives A and the search resumes at 4.
  for (std::size_t at = 0; (at = text.find('"', at)) != std::string::npos;) {
    const std::size_t end = text.find('"', at + 1);
    names.push_back(text.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return names;
}

// One content folder with the game's content and the fixture scenes, in the
// test build's order.
void CopyPlayableContent(const fs::path& to) {
  // The game's content goes first because the fixture files are then copied over it, replacing any
  // file of the same name.
  CopyContent(kContent, to);
  for (const char* folder : {"scenes", "templates"})
    for (const auto& entry : fs::directory_iterator(kFixtureContent / folder))
      fs::copy_file(entry.path(), to / folder / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
  // The merged list is built by hand, the game's scenes before the fixtures'. The second loop
  // writes a comma before every name, so it relies on the game's list having at least one.
  std::string list;
  for (const auto& name : BuildList(kContent / "build.json"))
    list += (list.empty() ? "\"" : ", \"") + name + "\"";
  for (const auto& name : BuildList(kFixtureContent / "build.json")) list += ", \"" + name + "\"";
  // This replaces the build.json that came with the game's content, which lists none of the scenes
  // added from the fixtures.
  WriteBytes(to / "build.json", "{\"scenes\": [" + list + "]}");
}
constexpr int kAnyExit = -1;  // 0, 1 or 2, whichever the input earns
// Far above any run here, even under the sanitizers: a run that takes it hangs.
constexpr int kTimeLimit = 120;

// The arguments pass through a shell, and single quotes keep spaces and special characters in a
// path from being split or expanded. The word itself must hold no single quote.
std::string Quoted(const std::string& word) {
  return "'" + word + "'";
}

std::string Repeat(const std::string& text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// A content folder of one scene, S.
std::string OneScene(const TempDir& dir, const std::string& scene) {
  fs::create_directories(dir.path() / "content" / "scenes");
  // The list names just S, so the hostile scene is the one the program opens at its start.
  WriteBytes(dir / "content/build.json", R"({"scenes": ["S"]})");
  WriteBytes(dir / "content/scenes/S.json", scene);
  // The short --seconds ends the run soon if the scene is accepted after all.
  return "--seconds 0.1 --content " + Quoted((dir / "content").string());
}

// The shipped content with `change` made to one file of it.
std::string ChangedContent(const TempDir& dir, const std::string& file,
                           const std::function<std::string(const std::string&)>& change) {
  // Every case damages a fresh copy in its own directory, so the source content stays as it is for
  // the other cases.
  CopyPlayableContent(dir.path() / "content");
  // The old text is read in full and changed before WriteBytes is called, so reading and writing
  // the same path do not collide.
  WriteBytes(dir / ("content/" + file), change(ReadBytes(dir / ("content/" + file))));
  return "--content " + Quoted((dir / "content").string());
}

std::string Script(const TempDir& dir, const std::string& text, const std::string& options = "") {
  // The file name is fixed, so the expected messages can begin with "t.script:1:". A second call
  // on the same directory replaces the first script, which the profile cases use to run one script
  // and then another.
  WriteBytes(dir / "t.script", text);
  return options + " --script " + Quoted((dir / "t.script").string());
}

// A case only describes a run. Its input function is called inside the test, so listing the cases
// writes no files and starts no program.
struct HostileCase {
  std::string name;
  // Makes the input's files in the directory; returns the program's arguments.
  std::function<std::string(const TempDir&)> input;
  // kAnyExit here drops the comparison with one code, but the run must still end with 0, 1 or 2.
  int exit_code;
  std::string says;  // the last line of the run's report holds this
};

// GoogleTest finds this function through the namespace of HostileCase and prints the case by its
// name. Without it a failure would show the parameter as raw bytes.
void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.name;
}

// The text is taken by value because the trailing line breaks are cut off it first. "a\nb\n\n"
// gives "b", and a text without a line break comes back whole.
std::string LastLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  const auto start = text.rfind('\n');
  return start == std::string::npos ? text : text.substr(start + 1);
}

// The fixture holds no state. The four suites below feed their cases to the one test body that
// follows.
class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, EndsByItselfWithZeroOneOrTwo) {
  const HostileCase& c = GetParam();
  TempDir dir;
  // The input function writes its files into dir and may run the program itself to prepare a
  // profile. dir stays in scope to the end of the test because the arguments name files inside it.
  std::string args = c.input(dir);
  // Repeatable runs, unless the case is about the seed.
  if (args.find("--seed") == std::string::npos) args = "--seed 1 " + args;
  const ProgramRun run = RunFixtures(args, "", "", kTimeLimit);
  // A crash or a hang stops the test here, since the exit code and last line compared below mean
  // nothing for a program that did not end by itself.
  ASSERT_TRUE(run.exit_code == 0 || run.exit_code == 1 || run.exit_code == 2)
      << "exit " << run.exit_code << " (137: killed after " << kTimeLimit
      << " s; above 128: a signal)\n"
      << run.err.substr(0, 4000);
  if (c.exit_code != kAnyExit) {
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err.substr(0, 4000);
  }
  // A passed run reports on standard output; a failed or refused one ends
  // standard error with its line.
  const std::string last = LastLine(run.exit_code == kExitPassed ? run.out : run.err);
  EXPECT_NE(last.find(c.says), std::string::npos) << run.out << run.err.substr(0, 4000);
  // Refused input must leave standard output empty, so that a caller who reads only that stream
  // cannot take part of a report for a result.
  if (run.exit_code == kExitMalformed) {
    EXPECT_EQ(run.out, "");
  }
}

// ---------------------------------------------------------------- found by fuzzing

std::vector<HostileCase> FoundCases() {
  // Each template holds ten copies of the one before it. T1 makes 11 objects, T4 makes 11,111 and
  // T5 already 111,111, past the limit of 100000; T10 would make 11,111,111,111 from a text of
  // eleven short entries.
  const std::string tenfold = [] {
    std::string t = R"("T0": {"name": "x"})";
    for (int i = 1; i <= 10; ++i) {
      t += ", \"T" + std::to_string(i) + "\": {\"name\": \"x\", \"children\": [";
      for (int k = 0; k < 10; ++k)
        t += (k ? ", {\"template\": \"T" : "{\"template\": \"T") + std::to_string(i - 1) + "\"}";
      t += "]}";
    }
    return t;
  }();
  return {
      {"LevelSceneFromAScriptWithoutAChoiceHolder",
       [](const TempDir& d) { return Script(d, "load LevelFixture\nframes 3\n"); }, kExitPassed,
       " steps passed"},
      {"LevelSceneAsTheFirstScene",
       [](const TempDir& d) {
         // The change ignores the old list and returns a new one with LevelFixture in front, so
         // the level opens without the consent, splash and menu scenes having run before it.
         return "--seconds 0.5 " + ChangedContent(d, "build.json", [](const std::string&) {
                  return R"({"scenes": ["LevelFixture", "Consent", "Splash", "MainMenu", "1_scifi1", "2_scifi2", "3_scifi3"]})";
                });
       },
       kExitPassed, "open scene \"LevelFixture\""},
      {"LowestLevelNumber",
       [](const TempDir& d) {
         // This is the lowest 32-bit integer, so subtracting even one from it, as when turning a
         // number into an index, would overflow. It is set before the load so that the level scene
         // starts with it.
         return Script(d,
                       "set MainDataHolder UserStatsHolder.selectedLevelID -2147483648\n"
                       "load LevelFixture\nframes 3\n");
       },
       kExitPassed, " steps passed"},
      {"LevelNumberZero",
       [](const TempDir& d) {
         return Script(d,
                       "set MainDataHolder UserStatsHolder.selectedLevelID 0\n"
                       "load LevelFixture\nframes 3\n");
       },
       kExitPassed, " steps passed"},
      {"LevelNumberPastTheTables",
       [](const TempDir& d) {
         // Unlike the two integer limits, 5 overflows no arithmetic, so this case is about lookups
         // by level number alone.
         return Script(d,
                       "set MainDataHolder UserStatsHolder.selectedLevelID 5\n"
                       "load LevelFixture\nframes 3\n");
       },
       kExitPassed, " steps passed"},
      {"NextLevelAtTheIntLimit",
       [](const TempDir& d) {
         // One more than this value does not fit a 32-bit int, and signed overflow is undefined
         // behaviour, which a sanitizer can report. The ten frames after the button call give
         // whatever it started time to run.
         return Script(d,
                       "set MainDataHolder UserStatsHolder.selectedLevelID 2147483647\n"
                       "load LevelFixture\ncall LevelManager LevelManagerScript.BtnNextLevel\n"
                       "frames 10\n");
       },
       kExitPassed, " steps passed"},
      {"NumberPastEveryKind",
       [](const TempDir& d) {
         // 1e400 is beyond the largest double, about 1.8e308, so the number is refused while it is
         // being parsed, before it could be checked as a layer.
         return OneScene(d, R"({"objects": [{"name": "A", "layer": 1e400}]})");
       },
       kExitMalformed, "S.json: objects[0].layer: number overflow parsing '1e400'"},
      {"ChildrenAHundredThousandDeep",
       [](const TempDir& d) {
         // The openings and closings match, so the text is well-formed JSON and depth is the only
         // ground for refusal. Each child adds two levels, an object and a list, and a reader that
         // recursed without a limit could exhaust the stack.
         return OneScene(d, "{\"objects\": [" +
                                Repeat("{\"name\": \"c\", \"children\": [", 100'000) +
                                "{\"name\": \"leaf\"}" + Repeat("]}", 100'000) + "]}");
       },
       kExitMalformed, "nested deeper than 256 levels of objects and lists"},
      {"TenfoldTemplates",
       [tenfold](const TempDir& d) {
         return OneScene(d, "{\"templates\": {" + tenfold +
                                "}, \"objects\": [{\"template\": "
                                "\"T10\"}]}");
       },
       kExitMalformed, "may hold at most 100000 objects together"},
      {"ProfileCutByItsLastByte",
       [](const TempDir& d) {
         // The first run creates a sound profile with one preference in it. The Script call after
         // the cut overwrites t.script with a step that reads the preference back.
         RunFixtures(Script(d, "pref text weaponOne 2Pistol\n",
                            "--profile " + Quoted((d / "p.db").string())));
         // An SQLite file is made of whole pages and begins with its header. Losing the last byte
         // leaves the header readable but the last page short, so the refusal says damaged and not
         // that the file is no profile.
         fs::resize_file(d / "p.db", fs::file_size(d / "p.db") - 1);
         return Script(d, "expect pref weaponOne 2Pistol\n",
                       "--profile " + Quoted((d / "p.db").string()));
       },
       kExitProfileFailed, "p.db: the profile is damaged: "},
      {"SecondsPast64BitsOfFrames", [](const TempDir& d) { return Script(d, "seconds 1e19\n"); },
       kExitMalformed, "t.script:1: S must be a number of seconds from 0 to 315360000"},
      {"WaitPast64BitsOfFrames",
       [](const TempDir& d) { return Script(d, "wait Canvas active 1e300\n"); }, kExitMalformed,
       "t.script:1: S must be a number of seconds"},
      {"FramesPast64Bits",
       [](const TempDir& d) { return Script(d, "frames 99999999999999999999\n"); }, kExitMalformed,
       "t.script:1: N must be a whole number from 0 to 315360000000"},
      {"HeadlessSecondsPast64BitsOfFrames", [](const TempDir&) { return "--seconds 1e20"; },
       kExitMalformed, "strikeline: --seconds: \"1e20\" is not a number of seconds"},
      {"ScriptThatIsADirectory",
       [](const TempDir& d) { return "--script " + Quoted(d.path().string()); }, kExitMalformed,
       ": cannot open the script: Is a directory"},
      {"EmptySeed", [](const TempDir&) { return "--seconds 0 --seed ''"; }, kExitMalformed,
       "strikeline: --seed: \"\" is not a whole number"},
      {"LineBreakInAJsonString",
       [](const TempDir& d) {
         // In this raw string \n is a backslash and an n, which the JSON reader turns into a real
         // line break. The message must write it as an escape again, or the refusal would take two
         // lines.
         return OneScene(d, R"({"objects": [{"name": "A", "components": [{"type": "No\npe"}]}]})");
       },
       kExitMalformed, "unknown component type \"No\\npe\""},
      {"LineBreakInAProfilePath",
       [](const TempDir& d) {
         // Here the C++ compiler makes a real line break, so the file on disk has one in its name.
         // The argument below sends a backslash and an n instead, and the shell's printf turns
         // them into the same break.
         WriteBytes(d / "bad\nname.db", "not a profile");
         return Script(d, "frames 1\n",
                       "--profile \"$(printf '" + d.path().string() + "/bad\\nname.db')\"");
       },
       kExitProfileFailed, "bad\\nname.db: not a profile: not an SQLite database"},
      {"LineBreakInAScriptPath",
       [](const TempDir& d) {
         // No such file is made, so the refusal comes from opening the script, and its message
         // must still show the line break in the path as an escape.
         return "--script \"$(printf '" + d.path().string() + "/no\\nscript')\"";
       },
       kExitMalformed, "no\\nscript: cannot open the script"},
  };
}

// The case name becomes part of the test's name, so GoogleTest needs it to be unique in its suite
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Found, HostileInput, ::testing::ValuesIn(FoundCases()),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- more hostile input

std::vector<HostileCase> MoreCases() {
  // The first case gives its length because a string built from a literal alone would end at the
  // first zero byte. The 13 bytes are nine for the first line, three zeros and the last line
  // break.
  return {
      {"ScriptOfZeroBytes",
       [](const TempDir& d) { return Script(d, std::string("frames 1\n\0\0\0\n", 13)); },
       kExitMalformed, "t.script:2: control character 0 in a word"},
      {"EmptyScript", [](const TempDir& d) { return Script(d, ""); }, kExitPassed,
       "0 steps passed"},
      {"SceneIndexPast64Bits",
       [](const TempDir& d) { return Script(d, "load 99999999999999999999\n"); }, kExitFailed,
       "t.script:1: cannot load"},
      {"IntegerPastItsField",
       [](const TempDir& d) {
         // This is one more than the largest 32-bit integer. It must be refused, because a silent
         // wrap would store -2147483648 instead.
         return Script(d, "set MainDataHolder UserStatsHolder.selectedLevelID 2147483648\n");
       },
       kExitMalformed, "needs an integer from -2147483648 to 2147483647"},
      {"PositionPastAFloat",
       [](const TempDir& d) { return Script(d, "move MainDataHolder 1e39 0 0\n"); }, kExitMalformed,
       "X must be a number, got \"1e39\""},
      {"FrameRatePast64Bits", [](const TempDir&) { return "--fps 99999999999999999999"; },
       kExitMalformed, "strikeline: --fps:"},
      {"ProfileOfRandomBytes",
       [](const TempDir& d) {
         std::string bytes;
         // The bytes come from a formula, so every run gets the same ones. The first is 13, so the
         // file cannot begin with the text that opens every SQLite database.
         for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919 + 13) & 0xFF);
         WriteBytes(d / "p.db", bytes);
         return Script(d, "frames 1\n", "--profile " + Quoted((d / "p.db").string()));
       },
       kExitProfileFailed, "p.db: not a profile"},
      {"ProfileCutInHalf",
       [](const TempDir& d) {
         // 300 values of 100 characters make some 30,000 bytes, so the database spans several
         // pages. Cutting it in half then loses whole pages, where the earlier case shortens just
         // the last one.
         std::string steps;
         for (int i = 0; i < 300; ++i)
           steps += "pref text key" + std::to_string(i) + " " + Repeat("v", 100) + "\n";
         RunFixtures(Script(d, steps, "--profile " + Quoted((d / "p.db").string())));
         fs::resize_file(d / "p.db", fs::file_size(d / "p.db") / 2);
         return Script(d, "frames 1\n", "--profile " + Quoted((d / "p.db").string()));
       },
       kExitProfileFailed, "p.db: the profile is damaged"},
      {"TemplateCopiesNestedPastTheLimit",
       [](const TempDir& d) {
         // Each template nests 20 objects around one copy of the one before, so D19 reaches 19 *
         // 20 + 1 = 381 deep. No single template comes near 256 and the total is far below 100000
         // objects, so the depth must be counted through the copies.
         std::string templates = R"("D0": {"name": "x"})";
         for (int i = 1; i < 20; ++i)
           templates += ", \"D" + std::to_string(i) +
                        "\": " + Repeat("{\"name\": \"c\", \"children\": [", 20) +
                        "{\"template\": \"D" + std::to_string(i - 1) + "\"}" + Repeat("]}", 20);
         return OneScene(
             d, "{\"templates\": {" + templates + "}, \"objects\": [{\"template\": \"D19\"}]}");
       },
       kExitMalformed, "objects may nest at most 256 deep, template copies included"},
  };
}

INSTANTIATE_TEST_SUITE_P(More, HostileInput, ::testing::ValuesIn(MoreCases()),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- damaged shipped files

// Which shipped script walks each scene.
const std::vector<std::pair<std::string, std::string>> kSceneScripts = {
    {"Consent", "first_run.script"},
    {"Splash", "first_run.script"},
    {"MainMenu", "first_run.script"},
    {"LevelFixture", "level_play.script"},
    {"Demo", "demo.script"},
    {"Sandbox", "demo.script"},
    {"AdvertFixture", "advert_reward.script"},
};

// Each entry pairs a name, which ends the test's name, with a change to the whole text. Cutting
// breaks the syntax; the others aim at the values, so the damage can get past the JSON parser to
// the code that uses them.
const std::vector<std::pair<std::string, std::function<std::string(const std::string&)>>>
    kJsonDamage = {
        {"CutInHalf", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
        {"NumbersZero",
         [](const std::string& t) {
           return ReplaceJsonNumbers(t, [](const std::string&) { return "0"; });
         }},
        {"NumbersNegated",
         [](const std::string& t) {
           // 3 becomes -3 and -3 becomes 3. A 0 becomes -0, which is still a valid JSON number.
           return ReplaceJsonNumbers(
               t, [](const std::string& n) { return n[0] == '-' ? n.substr(1) : "-" + n; });
         }},
        {"NumbersHuge",
         [](const std::string& t) {
           // 2 becomes 2e30, past any 64-bit integer but still within a float. A number that
           // already has an exponent turns into text that is no number at all.
           return ReplaceJsonNumbers(t, [](const std::string& n) { return n + "e30"; });
         }},
        {"BooleansSwapped", SwapJsonBooleans},
};

std::vector<HostileCase> DamagedContent() {
  // Seven scenes with five kinds of damage make 35 cases, and the manifest adds five more. No
  // outcome is foretold for them, so the test asks only that the program ends by itself.
  std::vector<HostileCase> cases;
  for (const auto& [scene, script] : kSceneScripts) {
    for (const auto& [damage, change] : kJsonDamage) {
      // The lambda captures plain copies because structured bindings cannot be captured before
      // C++20. Captured by value, they also outlive this loop, as the cases run much later.
      const std::string file = "scenes/" + scene + ".json";
      const std::string run = script;
      auto how = change;
      cases.push_back(
          {scene + damage,
           [file, run, how](const TempDir& d) {
             const std::string ads = run == "advert_reward.script" ? " --ads manual" : "";
             // The script is the shipped one, unchanged, so the damaged scene file is the only
             // thing wrong with the run.
             return ChangedContent(d, file, how) + ads + " --script " + Quoted(ScriptPath(run));
           },
           kAnyExit, ""});
    }
  }
  // The asset manifest belongs to no single scene, so its damage is tried with the one script that
  // plays a level.
  for (const auto& [damage, change] : kJsonDamage) {
    auto how = change;
    cases.push_back({"Manifest" + damage,
                     [how](const TempDir& d) {
                       return ChangedContent(d, "assets.json", how) + " --script " +
                              Quoted(ScriptPath("level_play.script"));
                     },
                     kAnyExit, ""});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Damaged, HostileInput, ::testing::ValuesIn(DamagedContent()),
                         [](const auto& info) { return info.param.name; });

const std::vector<std::pair<std::string, std::function<std::string(const std::string&)>>>
    kScriptDamage = {
        {"CutInHalf", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
        {"NumbersZero",
         [](const std::string& t) {
           // A step such as "frames 3" becomes "frames 0", which is within the accepted range and
           // moves the run on by nothing.
           return ReplaceScriptNumbers(t, [](const std::string&) { return "0"; });
         }},
        {"NumbersNegated",
         [](const std::string& t) {
           // "frames 3" becomes "frames -3", below the 0 at which the accepted range starts, so
           // such a step must be refused.
           return ReplaceScriptNumbers(
               t, [](const std::string& n) { return n[0] == '-' ? n.substr(1) : "-" + n; });
         }},
        {"NumbersHuge",
         [](const std::string& t) {
           // "seconds 1" becomes "seconds 1e30", far above the 315360000 that a script may ask
           // for.
           return ReplaceScriptNumbers(t, [](const std::string& n) { return n + "e30"; });
         }},
        {"LinesReversed",
         [](const std::string& t) {
           std::vector<std::string> lines;
           std::size_t start = 0;
           // Every line keeps its own line break, so "a\nb\n" turns into "b\na\n". Text after the
           // last break is left out. The steps stay well formed, but each now comes before the
           // ones that prepared for it.
           for (std::size_t end; (end = t.find('\n', start)) != std::string::npos; start = end + 1)
             lines.push_back(t.substr(start, end - start + 1));
           std::reverse(lines.begin(), lines.end());
           std::string out;
           for (const auto& line : lines) out += line;
           return out;
         }},
};

std::vector<HostileCase> DamagedScripts() {
  // Five scripts with five kinds of damage make 25 cases.
  std::vector<HostileCase> cases;
  for (const char* script : {"first_run", "level_fixture", "level_play", "demo", "advert_reward"}) {
    for (const auto& [damage, change] : kScriptDamage) {
      const std::string name = script;
      auto how = change;
      cases.push_back({name + damage,
                       [name, how](const TempDir& d) {
                         const std::string ads = name == "advert_reward" ? "--ads manual" : "";
                         // The damaged text is written as t.script in the temporary directory. No
                         // --content is passed, so here the script is damaged and the content is
                         // not.
                         return Script(d, how(ReadBytes(ScriptPath(name + ".script"))), ads);
                       },
                       kAnyExit, ""});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(DamagedScripts, HostileInput, ::testing::ValuesIn(DamagedScripts()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sl::app::test

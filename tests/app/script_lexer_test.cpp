/*
 * Splits single script lines into words and compares the text and the quoted flag of each, or the
 * reason in the ScriptError when a line cannot be split. The lexer sees one line at a time, so its
 * reasons give a column at most; file name and line number are not part of them.
 */
#include "app/script/script_lexer.h"

#include <gtest/gtest.h>

#include "app/script/script_error.h"

namespace sl::app {
namespace {

// The flag is kept apart from the text because the quotes are stripped: without it, a quoted "10"
// would look like a plain 10.
struct LexCase {
  const char* line;
  std::vector<std::pair<std::string, bool>> words;  // text, quoted
};

class LexerSplits : public ::testing::TestWithParam<LexCase> {};

TEST_P(LexerSplits, IntoWords) {
  const auto words = ScriptLexer::Split(GetParam().line);
  // Stops on a wrong count, as the loop below indexes both lists by the same number.
  ASSERT_EQ(words.size(), GetParam().words.size()) << GetParam().line;
  for (std::size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(words[i].text, GetParam().words[i].first) << GetParam().line;
    EXPECT_EQ(words[i].quoted, GetParam().words[i].second) << GetParam().line;
  }
}

// A # outside quotes starts a comment even in the middle of a word, so "10#ten" gives 10; inside
// quotes it is text. A carriage return at the end counts as blank.
INSTANTIATE_TEST_SUITE_P(
    Lines, LexerSplits,
    ::testing::Values(
        LexCase{"", {}}, LexCase{"   \t ", {}}, LexCase{"# only a comment", {}},
        LexCase{"frames 10", {{"frames", false}, {"10", false}}},
        LexCase{"  frames\t\t10  ", {{"frames", false}, {"10", false}}},
        LexCase{"frames 10 # ten of them", {{"frames", false}, {"10", false}}},
        LexCase{"frames 10#ten", {{"frames", false}, {"10", false}}},
        LexCase{"frames 10\r", {{"frames", false}, {"10", false}}},
        LexCase{"reply \"two words\"", {{"reply", false}, {"two words", true}}},
        LexCase{"reply \"# not a comment\"", {{"reply", false}, {"# not a comment", true}}},
        LexCase{"reply \"\"", {{"reply", false}, {"", true}}},
        LexCase{"reply \"say \\\"hi\\\" \\\\ bye\"",
                {{"reply", false}, {"say \"hi\" \\ bye", true}}},
        LexCase{"reply \"a\"# after", {{"reply", false}, {"a", true}}},
        LexCase{"expect text Canvas/Title \"关卡 1\"",
                {{"expect", false}, {"text", false}, {"Canvas/Title", false}, {"关卡 1", true}}}));

class LexerRefuses : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(LexerRefuses, WithTheReason) {
  try {
    ScriptLexer::Split(GetParam().first);
    FAIL() << "accepted " << GetParam().first;
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().second);
  }
}

// Columns count from 1: in the first line "reply" takes 1 to 5 and the space 6, so the quote is at
// 7. In the third, column 10 is the closing quote, not the letter after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, LexerRefuses,
    ::testing::Values(std::pair{"reply \"open", "the quote opened at column 7 is not closed"},
                      std::pair{"reply ab\"c\"",
                                "a quote inside a word (column 9); quote the whole word"},
                      std::pair{"reply \"ab\"c", "a closing quote must end its word (column 10)"},
                      std::pair{"reply a\x01", "control character 1 in a word"}));

}  // namespace
}  // namespace sl::app

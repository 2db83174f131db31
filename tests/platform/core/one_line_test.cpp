// Error lines stay one line whatever text they echo.

#include "platform/core/one_line.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"

namespace sl {
namespace {

struct EscapeCase {
  std::string text;
  std::string line;
};

class OneLineTest : public ::testing::TestWithParam<EscapeCase> {};

// Backslashes and quotes pass through unchanged. Escaping backslashes as well would make a second
// pass double them and break the repeat check.
TEST_P(OneLineTest, WritesControlCharactersAsEscapesAndNothingElse) {
  EXPECT_EQ(OneLine(GetParam().text), GetParam().line);
  // Escaping an escaped line again changes nothing.
  EXPECT_EQ(OneLine(OneLine(GetParam().text)), GetParam().line);
}

// The text with a NUL needs its explicit length of 9, or the string would end after "nul". Bytes
// above 0x7f are kept as they are, even 0xFF, so UTF-8 text survives.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneLineTest,
    ::testing::Values(EscapeCase{"plain: \"quoted\" \\ back", "plain: \"quoted\" \\ back"},
                      EscapeCase{"two\nlines\r\n", "two\\nlines\\r\\n"},
                      EscapeCase{"tab\there", "tab\\there"},
                      EscapeCase{std::string("nul\0bell\a", 9), "nul\\x00bell\\x07"},
                      EscapeCase{"esc\x1b[2J del\x7f", "esc\\x1b[2J del\\x7f"},
                      EscapeCase{"\xE5\xA4\xB1\xE8\xB4\xA5 \xFF",
                                 "\xE5\xA4\xB1\xE8\xB4\xA5 \xFF"}));

// The exception escapes its own message, so code that throws it can echo raw names from a file.
TEST(OneLineTest, SceneErrorsAreOneLine) {
  EXPECT_STREQ(SceneError("a.json: objects[0].name: \"A\nB\"").what(),
               "a.json: objects[0].name: \"A\\nB\"");
}

}  // namespace
}  // namespace sl

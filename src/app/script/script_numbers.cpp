/*
 * Parses numbers with std::from_chars and accepts a word only if the number reaches its last
 * character. On false `out` may already have changed: "12x" leaves 12 in it.
 */
#include "app/script/script_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace sl::app {
namespace {

// from_chars takes no leading plus, so it is dropped here. "+-3" and a lone "+" keep theirs and
// are refused.
std::string_view WithoutPlus(std::string_view word) {
  if (word.size() > 1 && word[0] == '+' && word[1] != '-') word.remove_prefix(1);
  return word;
}

}  // namespace

bool ParseIntWord(std::string_view word, std::int64_t& out) {
  word = WithoutPlus(word);
  if (word.empty()) return false;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
  return error == std::errc() && end == word.data() + word.size();
}

bool ParseRealWord(std::string_view word, double& out) {
  word = WithoutPlus(word);
  if (word.empty()) return false;
  // from_chars also reads "inf" and "nan", hence the test for finite values below.
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
  // The game's reals are floats: a larger number would become infinity there.
  return error == std::errc() && end == word.data() + word.size() && std::isfinite(out) &&
         std::fabs(out) <= std::numeric_limits<float>::max();
}

}  // namespace sl::app

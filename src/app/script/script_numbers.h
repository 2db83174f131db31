#pragma once
// Numbers as a script writes them: whole words only, in the C locale.

#include <cstdint>
#include <string_view>

namespace sl::app {

// "12", "-3", "+7". False for anything else, or out of the 64-bit range.
bool ParseIntWord(std::string_view word, std::int64_t& out);
// Integers, "2.5", "-0.25", ".5", "1e-3". False for anything else, for
// non-finite values and for values beyond a float's range (about 3.4e38).
bool ParseRealWord(std::string_view word, double& out);

}  // namespace sl::app

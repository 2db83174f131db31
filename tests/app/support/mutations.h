#pragma once
// Damaged copies of the shipped content and scripts, made the same way on
// every run, for feeding hostile input to the program.

#include <filesystem>
#include <functional>
#include <string>

namespace sl::app::test {

// Every number of a JSON text (outside strings and comments) given to
// `change`, which returns the text to put in its place.
std::string ReplaceJsonNumbers(const std::string& json,
                               const std::function<std::string(const std::string&)>& change);
// Every word of a script that reads as a number, likewise.
std::string ReplaceScriptNumbers(const std::string& script,
                                 const std::function<std::string(const std::string&)>& change);
// Every `true` of a JSON text made `false` and every `false` `true`.
std::string SwapJsonBooleans(const std::string& json);

// Copies the content folder `from` to `to`.
void CopyContent(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace sl::app::test

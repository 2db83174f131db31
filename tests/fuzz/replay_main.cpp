// Runs a fuzz target over files, as libFuzzer runs its corpus once: every
// file named, and every file in every folder named (sorted, so runs repeat).
// `--folder DIR` runs it once on the content folder DIR packed into one input
// (fuzz_support.h, PackFolder), so that a folder target replays the shipped
// folders as they stand; `--pack DIR` prints that input instead, for a
// libFuzzer run to seed itself with (.ci/fuzz). A crash, a sanitizer report
// or a finding ends the program; otherwise it says how many inputs ran and
// exits 0.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void RunOn(const std::string& what, const std::string& bytes) {
  std::fprintf(stderr, "%s\n", what.c_str());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

bool IsFolder(const std::filesystem::path& path) {
  if (std::filesystem::is_directory(path)) return true;
  std::fprintf(stderr, "%s: not a folder\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> inputs;
  std::vector<std::filesystem::path> folders;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--folder" || arg == "--pack") && i + 1 < argc) {
      const std::filesystem::path folder = argv[++i];
      if (!IsFolder(folder)) return 1;
      if (arg == "--pack") {
        const std::string packed = sl::fuzz::PackFolder(folder);
        std::fwrite(packed.data(), 1, packed.size(), stdout);
        return std::ferror(stdout) ? 1 : 0;
      }
      folders.push_back(folder);
      continue;
    }
    const std::filesystem::path named = argv[i];
    if (!std::filesystem::exists(named)) {
      std::fprintf(stderr, "%s: no such file or folder\n", named.c_str());
      return 1;
    }
    if (std::filesystem::is_directory(named)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(named))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    } else {
      inputs.push_back(named);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty() && folders.empty()) {
    std::fprintf(stderr, "no inputs\n");
    return 1;
  }
  for (const auto& input : inputs) RunOn(input.string(), sl::fuzz::ReadBytes(input));
  for (const auto& folder : folders)
    RunOn("--folder " + folder.string(), sl::fuzz::PackFolder(folder));
  std::printf("%zu inputs ran\n", inputs.size() + folders.size());
  return 0;
}

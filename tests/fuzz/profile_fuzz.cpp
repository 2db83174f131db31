// The profile opener on a file of any bytes: it either opens as the run's
// profile, which then reads and writes, or is refused with one StoreError
// line, the file byte for byte as it was and nothing new beside it.

#include <cstdint>
#include <set>
#include <string>

#include "app/options.h"
#include "app/profile_opener.h"
#include "fuzz/fuzz_support.h"
#include "platform/store/store_error.h"

namespace {

std::set<std::string> Entries(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sl::fuzz::InstallTheGame();
  const std::filesystem::path dir = sl::fuzz::FreshScratch();
  const std::filesystem::path path = dir / "profile.db";
  const std::string bytes(sl::fuzz::Text(data, size));
  sl::fuzz::WriteBytes(path, bytes);
  sl::app::Options options;
  options.script = "fuzz.script";
  options.profile = path.string();
  std::unique_ptr<sl::KeyValueStore> store;
  try {
    store = sl::app::ProfileOpener::Open(options);
  } catch (const sl::StoreError& e) {
    const std::string line = e.what();
    if (line.find('\n') != std::string::npos)
      sl::fuzz::Finding("a refusal of more than one line: " + line);
    if (sl::fuzz::ReadBytes(path) != bytes) sl::fuzz::Finding("a refused file changed: " + line);
    if (Entries(dir) != std::set<std::string>{"profile.db"})
      sl::fuzz::Finding("a refused file left company beside it: " + line);
    return 0;
  }
  // Accepted: the game's first reads and a write.
  try {
    store->ReadInt("currentCash");
    store->ReadText("weaponOne");
    store->WriteInt("currentCash", 100);
    store->WriteText("weaponOne", "2Pistol");
    store->ReadText("weaponOne");
  } catch (const sl::StoreError& e) {
    if (std::string(e.what()).find('\n') != std::string::npos)
      sl::fuzz::Finding(std::string("a failure of more than one line: ") + e.what());
  }
  return 0;
}

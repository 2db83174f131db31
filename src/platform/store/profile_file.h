#pragma once
// The profile file's format and the checks that run before the store writes a
// single byte to it.
//
// A profile is an SQLite database in WAL mode whose header carries
// kApplicationId and whose user_version is kSchemaVersion, with two tables
// (an integer and a text entry of one key are separate rows):
//   int_entries(key TEXT PRIMARY KEY, value INTEGER)
//   text_entries(key TEXT PRIMARY KEY, value TEXT)

#include <cstdint>
#include <filesystem>

namespace sl {

class ProfileFile {
 public:
  // "SLPF", in the database header's application id field (offset 68).
  static constexpr std::uint32_t kApplicationId = 0x534C5046;
  static constexpr int kSchemaVersion = 1;

  // False when nothing exists at `path`. Otherwise returns true if the file is
  // a sound profile, and throws StoreError if it is anything else (a directory,
  // a foreign or damaged file, unreadable). Only reads: on refusal the file is
  // left as it was, and nothing is left beside it that was not there before.
  static bool CheckExisting(const std::filesystem::path& path, int busy_timeout_ms);

  // The files SQLite may keep beside a profile: its write-ahead log and the
  // log's shared index.
  struct Companions {
    bool log = false;    // PATH-wal
    bool index = false;  // PATH-shm
  };
  static Companions CompanionsOf(const std::filesystem::path& path);
  // Removes what a refused open left beside `path` that was not there
  // `before`: the index, and the log while it is empty (a log with content is
  // someone's writes).
  static void RemoveNewCompanions(const std::filesystem::path& path, const Companions& before);

  // Creates an empty profile at `path` (and its parent directories) such that
  // a kill at any moment leaves either no file or a complete one: the profile
  // is built under a temporary name and linked into place, never replacing a
  // file another process created meanwhile. A kill during creation can leave
  // a "PATH.new-PID-N" file beside the profile, which nothing reads. Throws
  // StoreError.
  static void Create(const std::filesystem::path& path);
};

}  // namespace sl

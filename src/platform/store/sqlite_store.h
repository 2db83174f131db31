#pragma once
// The profile store on disk: an SQLite database (format in profile_file.h).
//
// Durability: a write outside a StoreTransaction is its own transaction; the
// writes inside one are a single transaction, taken with the write lock when
// the scope begins. Either is committed, in a write-ahead log, before the call
// (or the scope) ends. With the default settings a commit survives the process
// being killed at any moment, and a kill before it leaves none of its writes
// (the file is never left damaged); with durable_writes (the app's
// --durable-writes) each commit is also flushed to the disk, so a power cut
// loses nothing either, at the price of one flush per commit.
//
// Several stores, in one process or in several, may share a profile: each
// read sees every write committed before it and nothing of a transaction
// still open, and a write or a transaction that finds the profile locked
// waits up to busy_timeout_ms before it fails.
//
// Errors: opening throws StoreError when the file is not a profile, is
// damaged, or cannot be opened or written; the file is then left exactly as it
// was. A missing file is created with its parent directories. A read or write
// that fails later throws StoreError (see key_value_store.h).

#include <filesystem>
#include <memory>
#include <utility>

#include "platform/store/key_value_store.h"

struct sqlite3_stmt;

namespace sl {

class SqliteConnection;

class SqliteStore : public KeyValueStore {
 public:
  struct Options {
    // False: synchronous=NORMAL, survives a process kill. True: synchronous=FULL,
    // survives a power cut as well.
    bool durable_writes = false;
    // How long a read or write waits for another connection's lock, in
    // milliseconds [Limits: >= 0].
    int busy_timeout_ms = 5000;
  };

  explicit SqliteStore(std::filesystem::path path) : SqliteStore(std::move(path), Options{}) {}
  SqliteStore(std::filesystem::path path, Options options);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::int32_t ReadInt(std::string_view key) override;
  void WriteInt(std::string_view key, std::int32_t value) override;
  std::string ReadText(std::string_view key) override;
  void WriteText(std::string_view key, std::string_view value) override;

  const std::filesystem::path& path() const { return path_; }
  const Options& options() const { return options_; }

 protected:
  void BeginScope(int outer) override;
  void EndScope(int outer) override;
  void UndoScope(int outer) noexcept override;

 private:
  // Opens the checked profile for writing and prepares the statements.
  void Open();
  // Steps a write statement to its end and resets it; throws on failure.
  void RunWrite(sqlite3_stmt* stmt, const char* kind, std::string_view key);
  [[noreturn]] void FailAccess(const char* verb, const char* kind, std::string_view key);
  // True when a transaction the store opened is gone: a failure inside it made
  // SQLite roll it back.
  bool TransactionLost() const;

  struct Finalize {
    void operator()(sqlite3_stmt* stmt) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

  std::filesystem::path path_;
  Options options_;
  // Declared before the statements, so they are finalized before it closes,
  // also when the constructor throws half-way.
  std::unique_ptr<SqliteConnection> db_;
  Statement read_int_;
  Statement write_int_;
  Statement read_text_;
  Statement write_text_;
};

}  // namespace sl

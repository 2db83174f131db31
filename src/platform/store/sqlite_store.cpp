#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include "platform/store/profile_file.h"
#include "platform/store/sqlite_connection.h"
#include "platform/store/store_error.h"

namespace sl {
namespace {

// Keys are always bound, never spliced into SQL text. SQLITE_STATIC: the bytes
// stay valid for the one step that uses them, and every use binds afresh.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // A null pointer would bind SQL NULL, and an empty view may carry one.
  sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                      SQLITE_UTF8);
}

// Ends the statement's read so that it holds no snapshot between calls: the
// next read must see writes other connections committed meanwhile.
struct ResetOnExit {
  sqlite3_stmt* stmt;
  ~ResetOnExit() { sqlite3_reset(stmt); }
};

// Keys are short in practice; a long one is cut so the error line stays readable.
std::string Quoted(std::string_view key) {
  constexpr std::size_t kShown = 80;
  if (key.size() > kShown) return "\"" + std::string(key.substr(0, kShown)) + "...\"";
  return "\"" + std::string(key) + "\"";
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path path, Options options)
    : path_(std::move(path)), options_(options) {
  if (!ProfileFile::CheckExisting(path_, options_.busy_timeout_ms)) {
    ProfileFile::Create(path_);
    if (!ProfileFile::CheckExisting(path_, options_.busy_timeout_ms))
      throw StoreError(path_,
                       "cannot create the profile: the new file vanished (is the path a dangling "
                       "symbolic link?)");
  }
  // A refusal from here on (a read-only file, a lock held too long) may come
  // after SQLite made its log and index beside the file: they go with it.
  const ProfileFile::Companions before = ProfileFile::CompanionsOf(path_);
  try {
    Open();
  } catch (const StoreError&) {
    read_int_.reset();
    write_int_.reset();
    read_text_.reset();
    write_text_.reset();
    db_.reset();
    ProfileFile::RemoveNewCompanions(path_, before);
    throw;
  }
}

void SqliteStore::Open() {
  // Only now, with the file known to be a sound profile, may anything write.
  db_ = std::make_unique<SqliteConnection>(path_, SQLITE_OPEN_READWRITE);
  sqlite3* db = db_->get();
  sqlite3_busy_timeout(db, options_.busy_timeout_ms);
  // SQLite quietly falls back to read-only when the OS refuses writing.
  if (sqlite3_db_readonly(db, "main") == 1)
    throw StoreError(path_, "cannot write the profile: the file is read-only");
  if (db_->QueryText("PRAGMA journal_mode = WAL", "cannot write the profile") != "wal")
    throw StoreError(path_, "cannot write the profile: no write-ahead log on this file system");
  db_->Exec(options_.durable_writes ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL",
            "cannot write the profile");
  // Takes the write lock once, so a directory or lock that refuses writing is
  // reported now rather than at the first write of a game.
  db_->Exec("BEGIN IMMEDIATE", "cannot write the profile");
  db_->Exec("ROLLBACK", "cannot write the profile");

  const char* what = "cannot use the profile";
  read_int_.reset(db_->Prepare("SELECT value FROM int_entries WHERE key = ?1", what));
  write_int_.reset(
      db_->Prepare("INSERT OR REPLACE INTO int_entries (key, value) VALUES (?1, ?2)", what));
  read_text_.reset(db_->Prepare("SELECT value FROM text_entries WHERE key = ?1", what));
  write_text_.reset(
      db_->Prepare("INSERT OR REPLACE INTO text_entries (key, value) VALUES (?1, ?2)", what));
}

SqliteStore::~SqliteStore() = default;

void SqliteStore::Finalize::operator()(sqlite3_stmt* stmt) const {
  sqlite3_finalize(stmt);
}

std::int32_t SqliteStore::ReadInt(std::string_view key) {
  sqlite3_stmt* stmt = read_int_.get();
  ResetOnExit reset{stmt};
  BindText(stmt, 1, key);
  int rc = sqlite3_step(stmt);
  // A value written by another program outside 32 bits reads as its low 32 bits.
  if (rc == SQLITE_ROW) return sqlite3_column_int(stmt, 0);
  if (rc != SQLITE_DONE) FailAccess("read", "integer", key);
  return 0;
}

void SqliteStore::WriteInt(std::string_view key, std::int32_t value) {
  sqlite3_stmt* stmt = write_int_.get();
  BindText(stmt, 1, key);
  sqlite3_bind_int(stmt, 2, value);
  RunWrite(stmt, "integer", key);
}

std::string SqliteStore::ReadText(std::string_view key) {
  sqlite3_stmt* stmt = read_text_.get();
  ResetOnExit reset{stmt};
  BindText(stmt, 1, key);
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0));
    return text ? std::string(text, size) : std::string();
  }
  if (rc != SQLITE_DONE) FailAccess("read", "text", key);
  return {};
}

void SqliteStore::WriteText(std::string_view key, std::string_view value) {
  sqlite3_stmt* stmt = write_text_.get();
  BindText(stmt, 1, key);
  BindText(stmt, 2, value);
  RunWrite(stmt, "text", key);
}

void SqliteStore::RunWrite(sqlite3_stmt* stmt, const char* kind, std::string_view key) {
  ResetOnExit reset{stmt};
  // Written on after SQLite dropped the event's transaction, this would be a
  // transaction of its own: half an event on the disk.
  if (TransactionLost())
    throw StoreError(path_, std::string("cannot write ") + kind + " " + Quoted(key) +
                                ": an earlier failure undid the writes it belongs with");
  // Outside a transaction the statement is a whole one, committed (and, when
  // durable, flushed) before step returns SQLITE_DONE; inside one it waits
  // for the scope's end.
  if (sqlite3_step(stmt) != SQLITE_DONE) FailAccess("write", kind, key);
}

bool SqliteStore::TransactionLost() const {
  return InTransaction() && sqlite3_get_autocommit(db_->get()) != 0;
}

void SqliteStore::BeginScope(int outer) {
  // IMMEDIATE: the write lock is taken at once, so no other writer comes
  // between a read of the event and its writes, and the commit never finds
  // the profile busy. An inner scope marks where its own writes begin.
  if (outer == 0)
    db_->Exec("BEGIN IMMEDIATE", "cannot write the profile");
  else if (!TransactionLost())
    db_->Exec("SAVEPOINT event", "cannot write the profile");
}

void SqliteStore::EndScope(int outer) {
  sqlite3* db = db_->get();
  // The count of open scopes is already down by this one.
  if (sqlite3_get_autocommit(db) != 0)
    throw StoreError(path_,
                     "cannot write the profile: an earlier failure undid this event's writes");
  if (outer > 0) {
    db_->Exec("RELEASE event", "cannot write the profile");
    return;
  }
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
  const std::string reason = "cannot write the profile: " + db_->LastError();
  if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  throw StoreError(path_, reason);
}

void SqliteStore::UndoScope(int outer) noexcept {
  sqlite3* db = db_->get();
  // Nothing to undo when a failure already rolled the transaction back.
  if (sqlite3_get_autocommit(db) != 0) return;
  sqlite3_exec(db, outer == 0 ? "ROLLBACK" : "ROLLBACK TO event; RELEASE event", nullptr, nullptr,
               nullptr);
}

void SqliteStore::FailAccess(const char* verb, const char* kind, std::string_view key) {
  db_->Fail(std::string("cannot ") + verb + " " + kind + " " + Quoted(key));
}

}  // namespace sl

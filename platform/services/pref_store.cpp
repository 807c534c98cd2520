/*
 * Keeps preferences in one SQLite table, read and changed through statements that are prepared
 * once per connection. Reads and writes take the mutex, pass Ready, then go through Lookup or
 * Change, which leave the statement reset for the next caller. Opening builds a separate Db, moves
 * a damaged file aside and tries once more, and puts the connection in db_ only after every step
 * succeeded.
 */
#include "platform/services/pref_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/base/log.h"

namespace eng {
namespace {

constexpr const char* kMemoryPath = ":memory:";

enum class OpenResult { Ok, Corrupt, Failed };

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff gives 11, SQLITE_CORRUPT.
bool IsCorruptCode(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// An empty view may carry a null pointer, which SQLite would store as NULL rather than "".
const char* TextData(std::string_view text) { return text.data() ? text.data() : ""; }

// Local time without colons, fit for a file name. The stamp is 17 characters, well inside the
// buffer.
std::string DateStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H%M%S", &local);
  return buffer;
}

// Renames a damaged file (and its write-ahead log) out of the way; it is kept for inspection.
bool MoveAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string target = path + ".corrupt-" + DateStamp();
  // A second damaged file within the same second gets "-2", then "-3", so the rename does not
  // replace one kept earlier.
  for (int n = 2; fs::exists(target, ec); ++n) target = path + ".corrupt-" + DateStamp() + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    Log::Error("PrefStore: cannot move damaged " + path + " aside: " + ec.message());
    return false;
  }
  // SQLite looks for the log under the database's name plus "-wal", so the log takes the new name
  // too. Left behind, it would lie beside the fresh database. The "-shm" file is only an index
  // that SQLite rebuilds. Failures here do not change the answer.
  if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", target + "-wal", ec);
  fs::remove(path + "-shm", ec);
  Log::Error("PrefStore: " + path + " was damaged; kept as " + target + ", starting with empty preferences");
  return true;
}

// Refuses texts whose length does not fit SQLite's int. SQLITE_TRANSIENT makes SQLite copy the
// bytes, so the view need only live through this call.
bool BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
  return sqlite3_bind_text(stmt, index, TextData(text), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

void LogFailure(const char* what, std::string_view key, const std::string& reason) {
  Log::Error(std::string("PrefStore: cannot ") + what + " \"" + std::string(key) + "\": " + reason);
}

}  // namespace

// One connection with its statements. The pointers start null, and finalizing or closing null does
// nothing, so a Db whose Open stopped halfway can still be destroyed.
struct PrefStore::Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  // Result of the latest Exec, QueryText, Prepare or open call, from which Fail tells damage from
  // other failures. Lookup and Change leave it alone.
  int lastCode = SQLITE_OK;
  std::string failure;

  ~Db() {
    for (sqlite3_stmt* s : {get, set, remove, removeAll}) sqlite3_finalize(s);
    sqlite3_close_v2(handle);
  }

  // SQLite leaves the handle null only when it could not allocate the connection.
  std::string Error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

  bool Exec(const char* sql) {
    lastCode = sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
    return lastCode == SQLITE_OK;
  }

  // Runs a statement that answers with one text row, e.g. a pragma.
  std::string QueryText(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    lastCode = sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
    if (lastCode == SQLITE_OK) {
      lastCode = sqlite3_step(stmt);
      // Only the first row is read. SQLITE_ROW becomes SQLITE_OK so that callers test for one
      // value; a statement without a row leaves SQLITE_DONE, which Open treats as failure. The
      // text is copied because finalizing frees it.
      if (lastCode == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
        lastCode = SQLITE_OK;
      }
    }
    sqlite3_finalize(stmt);
    return result;
  }

  bool Prepare(const char* sql, sqlite3_stmt** stmt) {
    lastCode = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    return lastCode == SQLITE_OK;
  }

  OpenResult Open(const std::string& path) {
    // NOMUTEX drops SQLite's own lock on the connection, so PrefStore's mutex_ is what keeps
    // threads apart.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    struct stat info {};
    // Has to be asked before the open call, which may create the file. Only ENOENT counts as new;
    // after any other stat error the file is treated as existing and keeps its syncs.
    const bool made = path != kMemoryPath && ::stat(path.c_str(), &info) != 0 && errno == ENOENT;
    lastCode = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    if (lastCode != SQLITE_OK) return Fail();
    sqlite3_extended_result_codes(handle, 1);
    // Waits up to two seconds for another connection's lock before giving up with SQLITE_BUSY.
    sqlite3_busy_timeout(handle, 2000);
    // A file made just now holds nothing to keep yet: making it waits for no disk (a busy disk makes each
    // sync cost up to a tenth of a second). One cut short is found by the check below and made again.
    if (made && !Exec("PRAGMA synchronous=OFF")) return Fail();
    std::string mode = QueryText("PRAGMA journal_mode=WAL");
    if (lastCode != SQLITE_OK) return Fail();
    if (mode != "wal" && path != kMemoryPath) Log::Warning("PrefStore: " + path + " runs in journal mode " + mode);
    // The value column has no declared type, so integers and texts keep the kind they were bound
    // with. In a TEXT column 5 would become "5", and GetInt would answer with its default.
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")) return Fail();
    // In WAL mode NORMAL keeps every commit across a process kill; Save() adds the sync for power loss.
    if (!Exec("PRAGMA synchronous=NORMAL")) return Fail();
    // Answers "ok" or a description of the damage. It skips comparing indexes with their tables,
    // which CheckIntegrity includes.
    std::string check = QueryText("PRAGMA quick_check");
    if (lastCode != SQLITE_OK) return Fail();
    if (check != "ok") {
      failure = "failed its check: " + check;
      return OpenResult::Corrupt;
    }
    // Comes after the table is created, since preparing against a missing table fails. The chain
    // stops at the first failure, so lastCode belongs to that statement.
    bool prepared = Prepare("SELECT value FROM prefs WHERE key = ?1", &get) &&
                    Prepare(
                        "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                        "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                        &set) &&
                    Prepare("DELETE FROM prefs WHERE key = ?1", &remove) && Prepare("DELETE FROM prefs", &removeAll);
    return prepared ? OpenResult::Ok : Fail();
  }

  // Copies the message at once, as later calls on the handle would replace it. Expects lastCode to
  // hold the failed call's result.
  OpenResult Fail() {
    failure = Error();
    return IsCorruptCode(lastCode) ? OpenResult::Corrupt : OpenResult::Failed;
  }

  // Looks a key up and hands its row to onRow when there is one.
  template <typename OnRow>
  void Lookup(const char* what, std::string_view key, OnRow onRow) {
    // A missing key ends in SQLITE_DONE: nothing is logged and onRow is not called, so the
    // caller's default stands. onRow must copy what it needs, because Finish resets the row.
    if (!BindText(get, 1, key)) {
      LogFailure(what, key, Error());
    } else if (int code = sqlite3_step(get); code == SQLITE_ROW) {
      onRow(get);
    } else if (code != SQLITE_DONE) {
      LogFailure(what, key, Error());
    }
    Finish(get);
  }

  template <typename Bind>
  bool Change(const char* what, std::string_view key, sqlite3_stmt* stmt, Bind bind) {
    // Deleting an absent key also ends in SQLITE_DONE and counts as success. The error is logged
    // before Finish touches the statement.
    bool ok = bind(stmt) && sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok) LogFailure(what, key, Error());
    Finish(stmt);
    return ok;
  }

  // Leaves a prepared statement ready for its next use.
  static void Finish(sqlite3_stmt* stmt) {
    // A read left unreset would keep its snapshot open and could hold back the checkpoint in Save,
    // and SQLite refuses new bindings on a statement still in progress. Clearing the bindings
    // releases the copied texts.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

// Defined here because unique_ptr needs the complete Db to destroy it.
PrefStore::PrefStore() = default;
PrefStore::~PrefStore() = default;

PrefStore& PrefStore::Main() {
  static PrefStore store;
  return store;
}

bool PrefStore::Open(const std::string& path) {
  std::lock_guard lock(mutex_);
  return OpenLocked(path);
}

// The caller holds mutex_. The current store is closed first, so a failed open leaves nothing
// open, even if another file was in use before.
bool PrefStore::OpenLocked(const std::string& path) {
  CloseLocked();
  if (path.empty()) {
    Log::Error("PrefStore: no file name given");
    return false;
  }
  auto db = std::make_unique<Db>();
  OpenResult result = db->Open(path);
  if (result == OpenResult::Corrupt && path != kMemoryPath) {
    Log::Error("PrefStore: cannot read " + path + ": " + db->failure);
    // The connection has to close before the files are renamed, or SQLite would still be working
    // on them and could tidy up the log under its old name.
    db.reset();
    if (!MoveAside(path)) return false;
    db = std::make_unique<Db>();
    // There is one retry only: damage found again falls through to the failure below.
    result = db->Open(path);
  }
  if (result != OpenResult::Ok) {
    Log::Error("PrefStore: cannot open " + path + ": " + db->failure);
    return false;
  }
  db_ = std::move(db);
  path_ = path;
  return true;
}

void PrefStore::Close() {
  std::lock_guard lock(mutex_);
  CloseLocked();
}

void PrefStore::CloseLocked() {
  db_.reset();
  path_.clear();
}

bool PrefStore::IsOpen() const {
  std::lock_guard lock(mutex_);
  return db_ != nullptr;
}

// The caller holds mutex_; db_ is read here without locking.
bool PrefStore::Ready(const char* what, std::string_view key) const {
  if (!db_) LogFailure(what, key, "the store is not open");
  return db_ != nullptr;
}

int PrefStore::GetInt(std::string_view key, int defaultValue) {
  std::lock_guard lock(mutex_);
  int result = defaultValue;
  if (!Ready("read", key)) return result;
  db_->Lookup("read", key, [&](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) return;
    sqlite3_int64 stored = sqlite3_column_int64(row, 0);
    // A stored 3000000000 lies above INT_MAX (2147483647), so the default is returned instead of a
    // truncated number.
    if (stored >= INT_MIN && stored <= INT_MAX) result = static_cast<int>(stored);
  });
  return result;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) {
  std::lock_guard lock(mutex_);
  std::string result(defaultValue);
  if (!Ready("read", key)) return result;
  db_->Lookup("read", key, [&](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return;
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    // The byte count is asked after the text, so it measures the UTF-8 form. Passing it on keeps
    // zero bytes inside a text.
    result.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
  });
  return result;
}

// Looks only for the row, whatever its kind: a key holding a text is found here although GetInt
// gives its default. A failed read also answers false.
bool PrefStore::HasKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  bool found = false;
  if (!Ready("look up", key)) return false;
  db_->Lookup("look up", key, [&](sqlite3_stmt*) { found = true; });
  return found;
}

// Replaces whatever the key held, a text included, since the statement updates the row on
// conflict.
bool PrefStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  if (!Ready("write", key)) return false;
  return db_->Change("write", key, db_->set, [&](sqlite3_stmt* stmt) {
    return BindText(stmt, 1, key) && sqlite3_bind_int64(stmt, 2, value) == SQLITE_OK;
  });
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  if (!Ready("write", key)) return false;
  return db_->Change("write", key, db_->set,
                     [&](sqlite3_stmt* stmt) { return BindText(stmt, 1, key) && BindText(stmt, 2, value); });
}

bool PrefStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (!Ready("delete", key)) return false;
  return db_->Change("delete", key, db_->remove, [&](sqlite3_stmt* stmt) { return BindText(stmt, 1, key); });
}

bool PrefStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  if (!Ready("delete", "all keys")) return false;
  return db_->Change("delete", "all keys", db_->removeAll, [](sqlite3_stmt*) { return true; });
}

bool PrefStore::Save() {
  std::lock_guard lock(mutex_);
  if (!Ready("save", path_)) return false;
  // A full checkpoint syncs the log, copies it into the database file and syncs that too.
  sqlite3_stmt* stmt = nullptr;
  // The first column of the answer is the busy flag: 1 means another connection blocked the
  // checkpoint, so success needs both a row and a 0.
  bool ok = sqlite3_prepare_v2(db_->handle, "PRAGMA wal_checkpoint(FULL)", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 0;
  if (!ok) Log::Error("PrefStore: cannot save " + path_ + ": " + db_->Error());
  sqlite3_finalize(stmt);
  return ok;
}

// Answers false without logging when no store is open.
bool PrefStore::CheckIntegrity() {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  std::string result = db_->QueryText("PRAGMA integrity_check");
  if (result != "ok") Log::Error("PrefStore: " + path_ + " failed its integrity check: " + result);
  return result == "ok";
}

}  // namespace eng

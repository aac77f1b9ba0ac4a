#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps whatever type was bound: that is how an
// int and a string under the same key are told apart.
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  int PrepareResult() const { return rc_; }
  sqlite3_stmt* Get() const { return stmt_; }
  void BindText(int index, std::string_view text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void BindInt(int index, int32_t value) { sqlite3_bind_int(stmt_, index, value); }
  int Step() { return sqlite3_step(stmt_); }
  // Runs to the end; returns the first error or SQLITE_DONE.
  int Run() {
    int rc;
    while ((rc = Step()) == SQLITE_ROW) {
    }
    return rc;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

// Values outside 32 bits can only come from outside the game; they read as absent.
bool ColumnInt32(sqlite3_stmt* stmt, int column, int32_t& out) {
  sqlite3_int64 v = sqlite3_column_int64(stmt, column);
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(v);
  return true;
}

enum class OpenResult { kOk, kDamaged, kUnavailable };

int Exec(sqlite3* db, const char* sql) {
  Statement s(db, sql);
  if (!s.Ok()) return s.PrepareResult();
  int rc = s.Run();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Sets the connection up and checks that the file is ours and sound. On success `db` is open.
OpenResult Prepare(sqlite3* db, bool inMemory, std::string& why) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);  // a second copy of the game might hold the lock briefly
  auto fail = [&](int rc) {
    why = sqlite3_errstr(rc);
    return IsDamageCode(rc) ? OpenResult::kDamaged : OpenResult::kUnavailable;
  };
  if (!inMemory) {
    // The first statement is the first read of the file: a non-database shows up here.
    Statement wal(db, "PRAGMA journal_mode=WAL");
    if (!wal.Ok()) return fail(wal.PrepareResult());
    int rc = wal.Run();
    if (rc != SQLITE_DONE) return fail(rc);
    if (sqlite3_db_readonly(db, "main") == 1) {
      why = "the file is read-only";
      return OpenResult::kUnavailable;
    }
  }
  if (int rc = Exec(db, "PRAGMA synchronous=FULL"); rc != SQLITE_OK) return fail(rc);

  Statement check(db, "PRAGMA quick_check");
  if (!check.Ok()) return fail(check.PrepareResult());
  int rc = check.Step();
  if (rc != SQLITE_ROW) return fail(rc);
  if (std::string verdict = ColumnText(check.Get(), 0); verdict != "ok") {
    why = "integrity check: " + verdict;
    return OpenResult::kDamaged;
  }
  check.Run();

  if (rc = Exec(db, kCreateSql); rc != SQLITE_OK) return fail(rc);
  // A "prefs" table of another shape (no unique key, missing column) does not prepare these.
  Statement read(db, "SELECT key, value FROM prefs LIMIT 0");
  Statement upsert(db, kUpsertSql);
  if (!read.Ok() || !upsert.Ok()) {
    why = "unexpected schema";
    return OpenResult::kDamaged;
  }
  return OpenResult::kOk;
}

OpenResult TryOpen(const fs::path& file, sqlite3*& db, std::string& why) {
  db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  OpenResult result;
  if (rc != SQLITE_OK) {
    why = sqlite3_errstr(rc);
    result = IsDamageCode(rc) ? OpenResult::kDamaged : OpenResult::kUnavailable;
  } else {
    result = Prepare(db, false, why);
  }
  if (result != OpenResult::kOk) {
    sqlite3_close(db);
    db = nullptr;
  }
  return result;
}

sqlite3* OpenMemoryDb() {
  sqlite3* db = nullptr;
  std::string why;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK || Prepare(db, true, why) != OpenResult::kOk) {
    // Only out of memory gets here; nothing sensible is left to do.
    Log("Preferences: could not create an in-memory store");
  }
  return db;
}

// Renames the file (and its write-ahead log) to the first free "<name>.corrupt-<n>".
bool MoveAside(const fs::path& file, fs::path& movedTo) {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    fs::path target = file;
    target += ".corrupt-" + std::to_string(n);
    if (fs::exists(target, ec)) continue;
    fs::rename(file, target, ec);
    if (ec) return false;
    fs::path wal = file, shm = file;
    wal += "-wal";
    shm += "-shm";
    fs::path walTarget = target;
    walTarget += "-wal";
    // A stale log must not be replayed into the fresh file.
    if (fs::exists(wal, ec)) fs::rename(wal, walTarget, ec);
    if (ec) fs::remove(wal, ec);
    fs::remove(shm, ec);
    movedTo = target;
    return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file) {
  const std::string name = file.string();
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    Log("Preferences: cannot create the folder of " + name + " (" + ec.message() +
        "); keeping preferences in memory");
    return OpenInMemory();
  }

  sqlite3* db = nullptr;
  std::string why;
  OpenResult result = TryOpen(file, db, why);
  if (result == OpenResult::kDamaged) {
    fs::path movedTo;
    if (!MoveAside(file, movedTo)) {
      Log("Preferences: " + name + " is damaged (" + why +
          ") and cannot be moved aside; keeping preferences in memory");
      return OpenInMemory();
    }
    std::string freshWhy;
    if (TryOpen(file, db, freshWhy) != OpenResult::kOk) {
      Log("Preferences: " + name + " is damaged (" + why + "), moved to " + movedTo.string() +
          ", but a fresh file cannot be started (" + freshWhy + "); keeping preferences in memory");
      return OpenInMemory();
    }
    Log("Preferences: " + name + " is damaged (" + why + "); moved to " + movedTo.string() +
        " and starting fresh");
  } else if (result == OpenResult::kUnavailable) {
    Log("Preferences: cannot open " + name + " (" + why + "); keeping preferences in memory");
    return OpenInMemory();
  }
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(db, file));
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(OpenMemoryDb(), {}));
}

PreferenceStore::PreferenceStore(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {}

PreferenceStore::~PreferenceStore() {
  sqlite3_close(db_);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t def) const {
  Statement s(db_, "SELECT value FROM prefs WHERE key = ?1");
  if (!s.Ok()) return def;
  s.BindText(1, key);
  int32_t value = def;
  if (s.Step() == SQLITE_ROW && sqlite3_column_type(s.Get(), 0) == SQLITE_INTEGER &&
      ColumnInt32(s.Get(), 0, value))
    return value;
  return def;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
  Statement s(db_, "SELECT value FROM prefs WHERE key = ?1");
  if (!s.Ok()) return std::string(def);
  s.BindText(1, key);
  if (s.Step() == SQLITE_ROW && sqlite3_column_type(s.Get(), 0) == SQLITE_TEXT)
    return ColumnText(s.Get(), 0);
  return std::string(def);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  Statement s(db_, "SELECT 1 FROM prefs WHERE key = ?1");
  if (!s.Ok()) return false;
  s.BindText(1, key);
  return s.Step() == SQLITE_ROW;
}

template <typename Bind>
void PreferenceStore::Write(const char* sql, std::string_view key, Bind&& bind) {
  // Autocommit: each statement is its own transaction, synced before sqlite3_step returns.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int rc;
    {
      Statement s(db_, sql);
      rc = s.PrepareResult();
      if (s.Ok()) {
        bind(s);
        rc = s.Run();
        if (rc == SQLITE_DONE) return;
      }
    }
    if (attempt == 0 && IsDamageCode(rc) && !InMemory()) {
      RecoverFromDamage(sqlite3_errstr(rc));
      continue;
    }
    Log("Preferences: cannot write \"" + std::string(key) + "\" (" + sqlite3_errstr(rc) + ")");
    return;
  }
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
  Write(kUpsertSql, key, [&](Statement& s) {
    s.BindText(1, key);
    s.BindInt(2, value);
  });
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Write(kUpsertSql, key, [&](Statement& s) {
    s.BindText(1, key);
    s.BindText(2, value);
  });
}

void PreferenceStore::DeleteKey(std::string_view key) {
  Write("DELETE FROM prefs WHERE key = ?1", key, [&](Statement& s) { s.BindText(1, key); });
}

void PreferenceStore::DeleteAll() {
  Write("DELETE FROM prefs", "*", [](Statement&) {});
}

std::vector<PreferenceStore::Entry> PreferenceStore::All() const {
  std::vector<Entry> out;
  Statement s(db_, "SELECT key, value FROM prefs ORDER BY key");
  if (!s.Ok()) return out;
  while (s.Step() == SQLITE_ROW) {
    Entry e;
    e.key = ColumnText(s.Get(), 0);
    int type = sqlite3_column_type(s.Get(), 1);
    if (type == SQLITE_INTEGER && ColumnInt32(s.Get(), 1, e.intValue)) {
      e.isInt = true;
    } else if (type == SQLITE_TEXT) {
      e.stringValue = ColumnText(s.Get(), 1);
    } else {
      continue;  // not something the game wrote
    }
    out.push_back(std::move(e));
  }
  return out;
}

void PreferenceStore::RecoverFromDamage(std::string_view why) {
  sqlite3_close(db_);
  db_ = nullptr;
  const std::string name = file_.string();
  fs::path movedTo;
  std::string freshWhy;
  if (MoveAside(file_, movedTo) && TryOpen(file_, db_, freshWhy) == OpenResult::kOk) {
    Log("Preferences: " + name + " turned out damaged (" + std::string(why) + "); moved to " +
        movedTo.string() + " and starting fresh");
    return;
  }
  Log("Preferences: " + name + " turned out damaged (" + std::string(why) +
      ") and cannot be replaced; keeping preferences in memory");
  db_ = OpenMemoryDb();
  file_.clear();
}

}  // namespace engine

#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Sqlite.h"

namespace engine {
namespace fs = std::filesystem;

using sqlite::ColumnText;
using sqlite::Exec;
using sqlite::IsDamageCode;
using sqlite::MoveAside;
using sqlite::Statement;

namespace {

// The value column has no declared type, so SQLite keeps whatever type was bound: that is how an
// int and a string under the same key are told apart.
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
// Start-up runs before the first frame, so it may wait a little longer for a lock.
constexpr int kStartBusyTimeoutMs = 250;

enum class OpenResult { kOk, kDamaged, kUnavailable };

// Sets the connection up and checks that the file is ours and sound. A read-only connection
// changes nothing in the file.
OpenResult Prepare(sqlite3* db, bool readOnly, int busyMs, std::string& why) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyMs);
  auto fail = [&](int rc) {
    why = sqlite3_errstr(rc);
    return IsDamageCode(rc) ? OpenResult::kDamaged : OpenResult::kUnavailable;
  };
  if (!readOnly) {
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
  if (!readOnly)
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

  if (!readOnly)
    if (rc = Exec(db, kCreateSql); rc != SQLITE_OK) return fail(rc);
  // A file never written has no table yet: nothing to read, which is fine read-only.
  Statement exists(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
  if (!exists.Ok()) return fail(exists.PrepareResult());
  if (exists.Step() != SQLITE_ROW) return readOnly ? OpenResult::kOk : fail(SQLITE_ERROR);
  // A "prefs" table of another shape (no unique key, missing column) does not prepare these.
  Statement read(db, "SELECT key, value FROM prefs LIMIT 0");
  Statement upsert(db, kUpsertSql);
  if (!read.Ok() || !upsert.Ok()) {
    why = "unexpected schema";
    return OpenResult::kDamaged;
  }
  return OpenResult::kOk;
}

OpenResult TryOpen(const fs::path& file, bool readOnly, int busyMs, sqlite3*& db,
                   std::string& why) {
  db = nullptr;
  int rc;
  if (!readOnly) {
    rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  } else {
    rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  }
  OpenResult result;
  if (rc != SQLITE_OK) {
    why = sqlite3_errstr(rc);
    result = IsDamageCode(rc) ? OpenResult::kDamaged : OpenResult::kUnavailable;
  } else {
    result = Prepare(db, readOnly, busyMs, why);
  }
  if (result != OpenResult::kOk) {
    sqlite3_close(db);
    db = nullptr;
  }
  return result;
}

// A database in a folder that cannot be written cannot even be read the usual way (its lock and
// log files cannot be made); opened as an unchanging file it still can.
OpenResult TryOpenForReading(const fs::path& file, sqlite3*& db, std::string& why) {
  OpenResult r = TryOpen(file, true, kStartBusyTimeoutMs, db, why);
  if (r != OpenResult::kUnavailable) return r;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return r;
  char* uri = sqlite3_mprintf("file:%q?immutable=1", fs::absolute(file, ec).c_str());
  db = nullptr;
  int rc = sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  sqlite3_free(uri);
  std::string immutableWhy;
  r = rc == SQLITE_OK ? Prepare(db, true, kStartBusyTimeoutMs, immutableWhy)
                      : OpenResult::kUnavailable;
  if (r != OpenResult::kOk) {
    sqlite3_close(db);
    db = nullptr;
  }
  return r;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(file));
  store->Connect(true);
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore({}));
  store->loaded_ = true;
  return store;
}

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {}

PreferenceStore::~PreferenceStore() {
  if (!pending_.empty() && !Flush())
    Log("Preferences: " + std::to_string(pending_.size()) + " change(s) to " + file_.string() +
        " could not be saved before closing");
  sqlite3_close(db_);
}

void PreferenceStore::Connect(bool atStart) {
  const std::string name = file_.string();
  std::error_code ec;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);

  sqlite3* db = nullptr;
  std::string why = ec ? "cannot create the folder: " + ec.message() : "";
  OpenResult result =
      ec ? OpenResult::kUnavailable
         : TryOpen(file_, false, atStart ? kStartBusyTimeoutMs : kBusyTimeoutMs, db, why);
  if (result == OpenResult::kDamaged) {
    fs::path movedTo;
    std::string freshWhy;
    if (!MoveAside(file_, movedTo)) {
      ReportTrouble("Preferences: " + name + " is damaged (" + why +
                    ") and cannot be moved aside; keeping changes in memory");
      return;
    }
    if (TryOpen(file_, false, kBusyTimeoutMs, db, freshWhy) != OpenResult::kOk) {
      ReportTrouble("Preferences: " + name + " is damaged (" + why + "), moved to " +
                    movedTo.string() + ", but a fresh file cannot be started (" + freshWhy +
                    "); keeping changes in memory");
      return;
    }
    Log("Preferences: " + name + " is damaged (" + why + "); moved to " + movedTo.string() +
        " and starting fresh");
    // Whatever was read before the damage showed is still what the game was told.
    if (loaded_) QueueEverything();
  }
  if (result == OpenResult::kDamaged || result == OpenResult::kOk) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_close(db_);
    db_ = db;
    writable_ = true;
    if (!loaded_) {
      // The file's values first, then what was changed while it could not be read.
      std::map<std::string, Value, std::less<>> fromFile;
      Load(db_, fromFile);
      std::swap(values_, fromFile);
      for (const Op& op : pending_) {
        if (op.kind == Op::Kind::kDeleteAll) values_.clear();
        if (op.kind == Op::Kind::kDelete) values_.erase(op.key);
        if (op.kind == Op::Kind::kSet) values_[op.key] = op.value;
      }
      loaded_ = true;
    }
    return;
  }
  if (!atStart) return;  // still unavailable; the next attempt comes with the next write
  // Cannot be written now: read what is there and keep changes in memory until it can.
  sqlite3* reader = nullptr;
  std::string readWhy;
  if (fs::exists(file_, ec) && TryOpenForReading(file_, reader, readWhy) == OpenResult::kOk) {
    loaded_ = Load(reader, values_);
    sqlite3_close(reader);
  }
  if (loaded_ || !fs::exists(file_, ec)) loaded_ = true;
  ReportTrouble("Preferences: cannot write " + name + " (" + why + "); " +
                (fs::exists(file_, ec) ? (loaded_ ? "read it, " : "cannot read it either, ") : "") +
                "keeping changes in memory and trying again later");
}

bool PreferenceStore::Load(sqlite3* db, std::map<std::string, Value, std::less<>>& out) const {
  Statement s(db, "SELECT key, value FROM prefs");
  if (!s.Ok()) {
    // A read-only file that was never written has no table: nothing to read.
    return true;
  }
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
    Value v;
    int type = sqlite3_column_type(s.Get(), 1);
    sqlite3_int64 n = sqlite3_column_int64(s.Get(), 1);
    if (type == SQLITE_INTEGER && n >= std::numeric_limits<int32_t>::min() &&
        n <= std::numeric_limits<int32_t>::max()) {
      v.intValue = static_cast<int32_t>(n);
    } else if (type == SQLITE_TEXT) {
      v.kind = Value::Kind::kString;
      v.text = ColumnText(s.Get(), 1);
    } else {
      // Only another program writes these; they read as absent in both types.
      v.kind = Value::Kind::kOther;
      v.text = type == SQLITE_BLOB
                   ? "a blob of " + std::to_string(sqlite3_column_bytes(s.Get(), 1)) + " bytes"
               : type == SQLITE_NULL ? "NULL"
                                     : ColumnText(s.Get(), 1);
    }
    out[ColumnText(s.Get(), 0)] = std::move(v);
  }
  return rc == SQLITE_DONE;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.kind == Value::Kind::kInt ? it->second.intValue : def;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.kind == Value::Kind::kString ? it->second.text
                                                                        : std::string(def);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void PreferenceStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second.kind != value.kind) {
    Log("Preferences: \"" + std::string(key) + "\" held " + Describe(it->second) +
        "; replaced by " + Describe(value));
  }
  if (it != values_.end() && it->second.kind == value.kind &&
      it->second.intValue == value.intValue && it->second.text == value.text && pending_.empty())
    return;  // unchanged and already saved
  values_[std::string(key)] = value;
  Queue({Op::Kind::kSet, std::string(key), std::move(value)});
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
  Value v;
  v.intValue = value;
  Set(key, std::move(v));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Value v;
  v.kind = Value::Kind::kString;
  v.text = std::string(value);
  Set(key, std::move(v));
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (values_.erase(std::string(key)) == 0 && pending_.empty()) return;
  Queue({Op::Kind::kDelete, std::string(key), {}});
}

void PreferenceStore::DeleteKeys(const std::vector<std::string>& keys) {
  bool changed = !pending_.empty();
  for (const std::string& key : keys)
    if (values_.erase(key) > 0 || !pending_.empty()) {
      Queue({Op::Kind::kDelete, key, {}}, false);
      changed = true;
    }
  if (changed) Flush();
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  Queue({Op::Kind::kDeleteAll, {}, {}});
}

void PreferenceStore::Queue(Op op, bool save) {
  // Pending writes land in one transaction, so only the last change of each key matters.
  if (op.kind == Op::Kind::kDeleteAll)
    pending_.clear();
  else
    std::erase_if(pending_,
                  [&](const Op& o) { return o.kind != Op::Kind::kDeleteAll && o.key == op.key; });
  pending_.push_back(std::move(op));
  if (save) Flush();
}

std::vector<PreferenceStore::Entry> PreferenceStore::All() const {
  std::vector<Entry> out;
  for (const auto& [key, value] : values_) {
    if (value.kind == Value::Kind::kOther) continue;  // not something the game wrote
    Entry e;
    e.key = key;
    e.isInt = value.kind == Value::Kind::kInt;
    e.intValue = e.isInt ? value.intValue : 0;
    if (!e.isInt) e.stringValue = value.text;
    out.push_back(std::move(e));
  }
  return out;
}

int PreferenceStore::WritePending() {
  // One transaction for the whole batch: after a failure none of it has landed, so it can simply
  // be tried again.
  int rc = Exec(db_, "BEGIN IMMEDIATE");
  for (size_t i = 0; rc == SQLITE_OK && i < pending_.size(); ++i) {
    const Op& op = pending_[i];
    const char* sql = op.kind == Op::Kind::kSet      ? kUpsertSql
                      : op.kind == Op::Kind::kDelete ? "DELETE FROM prefs WHERE key = ?1"
                                                     : "DELETE FROM prefs";
    Statement s(db_, sql);
    rc = s.PrepareResult();
    if (!s.Ok()) break;
    if (op.kind != Op::Kind::kDeleteAll) s.BindText(1, op.key);
    if (op.kind == Op::Kind::kSet) {
      if (op.value.kind == Value::Kind::kInt)
        s.BindInt(2, op.value.intValue);
      else
        s.BindText(2, op.value.text);
    }
    rc = s.Run();
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
  return rc;
}

bool PreferenceStore::Flush() {
  unsynced_.Retry();
  if (pending_.empty()) return true;
  if (InMemory()) {
    pending_.clear();  // nothing to save to: the values are all there is
    return true;
  }
  if (!db_ || !writable_) Connect(false);
  if (!db_ || !writable_) {
    ReportTrouble("Preferences: " + file_.string() +
                  " cannot be written yet; keeping changes in memory and trying again later");
    return false;
  }
  int rc = WritePending();
  if (rc != SQLITE_OK && IsDamageCode(rc)) {
    RecoverFromDamage(sqlite3_errstr(rc));
    if (db_ && writable_) rc = WritePending();
  }
  if (rc == SQLITE_OK) {
    if (unsynced_.Active()) {
      // Committed, but not durable until the platform's round after this commit lands.
      unsynced_.Committed(pending_.size());
      pending_.clear();
      return true;
    }
    if (failing_) Log("Preferences: saving to " + file_.string() + " works again");
    failing_ = false;
    pending_.clear();
    return true;
  }
  ReportTrouble("Preferences: cannot save to " + file_.string() + " (" + sqlite3_errstr(rc) +
                "); keeping " + std::to_string(pending_.size()) +
                " change(s) in memory and trying again later");
  return false;
}

size_t PreferenceStore::PendingWrites() const {
  return pending_.size() + unsynced_.Waiting();
}

void PreferenceStore::CheckDurability() {
  switch (unsynced_.Check()) {
    case UnsyncedBatches::Outcome::kLost:
      ReportTrouble("Preferences: the browser did not keep " + file_.string() + "; keeping " +
                    std::to_string(PendingWrites()) + " change(s) pending and trying again later");
      break;
    case UnsyncedBatches::Outcome::kLanded:
      if (pending_.empty() && failing_) {
        Log("Preferences: saving to " + file_.string() + " works again");
        failing_ = false;
      }
      break;
    case UnsyncedBatches::Outcome::kWaiting:
      break;
  }
}

void PreferenceStore::QueueEverything() {
  pending_.clear();
  for (const auto& [key, value] : values_)
    if (value.kind != Value::Kind::kOther) pending_.push_back({Op::Kind::kSet, key, value});
}

std::string PreferenceStore::Describe(const Value& v) {
  switch (v.kind) {
    case Value::Kind::kInt:
      return "the integer " + std::to_string(v.intValue);
    case Value::Kind::kString:
      return "the string \"" + v.text + "\"";
    case Value::Kind::kOther:
      break;
  }
  return v.text;
}

void PreferenceStore::ReportTrouble(const std::string& line) {
  if (!failing_) Log(line);
  failing_ = true;
}

void PreferenceStore::RecoverFromDamage(std::string_view why) {
  sqlite3_close(db_);
  db_ = nullptr;
  writable_ = false;
  const std::string name = file_.string();
  fs::path movedTo;
  std::string freshWhy;
  sqlite3* fresh = nullptr;
  if (MoveAside(file_, movedTo) &&
      TryOpen(file_, false, kBusyTimeoutMs, fresh, freshWhy) == OpenResult::kOk) {
    Log("Preferences: " + name + " turned out damaged (" + std::string(why) + "); moved to " +
        movedTo.string() + " and starting fresh");
    db_ = fresh;
    writable_ = true;
    // The fresh file gets everything the game has been told, not only the latest change.
    QueueEverything();
    return;
  }
  ReportTrouble("Preferences: " + name + " turned out damaged (" + std::string(why) +
                ") and cannot be replaced; keeping changes in memory");
}

}  // namespace engine

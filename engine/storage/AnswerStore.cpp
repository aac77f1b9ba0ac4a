/*
 * Keeps answers per owner in a memory cache backed by an SQLite table, with writing put off until
 * Flush. An owner's first use loads its rows through Load; after that reads come from cache_,
 * while Add and RemoveOwner change the cache and queue the same change in pendingRows_ and
 * pendingRemovals_. Flush hands both queues to Write as one transaction and empties them once it
 * commits, so a failure leaves them for the next call. Connect opens the file when needed and
 * replaces a damaged one. Opening, saving and CheckDurability share failing_, so they log a spell
 * of trouble once between them.
 */
#include "engine/storage/AnswerStore.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Sqlite.h"

namespace engine {
namespace fs = std::filesystem;
using sqlite::Exec;
using sqlite::IsDamageCode;
using sqlite::Statement;

namespace {
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS answers (id INTEGER PRIMARY KEY, owner INTEGER NOT NULL, "
    "a INTEGER NOT NULL, b INTEGER NOT NULL, kind INTEGER NOT NULL, given INTEGER NOT NULL, "
    "right INTEGER NOT NULL, turned INTEGER NOT NULL, millis INTEGER NOT NULL, "
    "at INTEGER NOT NULL, session INTEGER NOT NULL)";
constexpr const char* kIndexSql =
    "CREATE INDEX IF NOT EXISTS answers_by_owner ON answers (owner, id)";
// No id is given, so SQLite assigns one above the largest in the table; ORDER BY id then reads
// answers back in the order they were inserted.
constexpr const char* kInsertSql =
    "INSERT INTO answers (owner, a, b, kind, given, right, turned, millis, at, session) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
constexpr const char* kSelectSql =
    "SELECT a, b, kind, given, right, turned, millis, at, session FROM answers WHERE owner = ?1 "
    "ORDER BY id";
// Keeps the newest rows of one owner.
constexpr const char* kTrimSql =
    "DELETE FROM answers WHERE owner = ?1 AND id <= (SELECT id FROM answers WHERE owner = ?1 "
    "ORDER BY id DESC LIMIT 1 OFFSET ?2)";
constexpr int kBusyTimeoutMs = 8;

// The world's store; it closes (saving what is pending) when the world ends.
struct Slot {
  std::unique_ptr<AnswerStore> store;
};
std::unique_ptr<AnswerStore>& Installed() {
  return World::Current().Get<Slot>().store;
}

// Opens the file and checks it is a sound answers log; SQLITE_OK or why not.
int OpenChecked(const fs::path& file, sqlite3*& db) {
  db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    rc = Exec(db, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) {
      Statement check(db, "PRAGMA quick_check");
      rc = check.Ok() ? check.Step() : check.PrepareResult();
      if (rc == SQLITE_ROW) {
        // quick_check reports damage as rows of text while the step itself succeeds, so the text
        // has to be turned into a damage code for Connect to act on.
        rc = sqlite::ColumnText(check.Get(), 0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        check.Run();
      }
    }
    if (rc == SQLITE_OK) rc = Exec(db, kCreateSql);
    if (rc == SQLITE_OK) rc = Exec(db, kIndexSql);
    // A table of another shape does not prepare these.
    if (rc == SQLITE_OK && (!Statement(db, kInsertSql).Ok() || !Statement(db, kSelectSql).Ok()))
      rc = SQLITE_CORRUPT;
  }
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    db = nullptr;
  }
  return rc;
}
}  // namespace

std::unique_ptr<AnswerStore> AnswerStore::Open(const fs::path& file) {
  std::unique_ptr<AnswerStore> store(new AnswerStore(file));
  store->Connect();
  return store;
}

std::unique_ptr<AnswerStore> AnswerStore::OpenInMemory() {
  return std::unique_ptr<AnswerStore>(new AnswerStore({}));
}

AnswerStore::AnswerStore(fs::path file) : file_(std::move(file)) {}

AnswerStore::~AnswerStore() {
  if (Pending() > 0 && !Flush())
    Log("Answers: " + std::to_string(pendingRows_.size()) + " answer(s) could not be saved to " +
        file_.string() + " before closing");
  sqlite3_close(db_);
}

// Replacing a store destroys the old one, whose destructor flushes it; references from Current()
// to the old store end here.
void AnswerStore::Use(std::unique_ptr<AnswerStore> store) {
  Installed() = std::move(store);
}

AnswerStore& AnswerStore::Current() {
  auto& store = Installed();
  if (!store) store = OpenInMemory();
  return *store;
}

bool AnswerStore::Connect() {
  if (db_) return true;
  std::error_code ec;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
  int rc = OpenChecked(file_, db_);
  if (IsDamageCode(rc)) {
    fs::path movedTo;
    if (sqlite::MoveAside(file_, movedTo) && (rc = OpenChecked(file_, db_)) == SQLITE_OK) {
      Log("Answers: " + file_.string() + " is damaged; moved to " + movedTo.string() +
          " and starting fresh");
      // The fresh file gets every answer still known, not only the waiting ones.
      for (auto& [owner, rows] : cache_)
        for (const AnswerRecord& r : rows)
          if (std::find(pendingRows_.begin(), pendingRows_.end(), r) == pendingRows_.end())
            pendingRows_.push_back(r);
      // Insertion order becomes id order, which is the order Load reads, so requeued answers must
      // not follow newer waiting ones: a waiting answer at 300 and cached ones at 100 and 200 are
      // written as 100, 200, 300.
      std::stable_sort(pendingRows_.begin(), pendingRows_.end(),
                       [](const auto& x, const auto& y) { return x.at < y.at; });
      return true;
    }
  }
  if (rc != SQLITE_OK) {
    if (!failing_)
      Log("Answers: cannot open " + file_.string() + " (" + sqlite3_errstr(rc) +
          "); keeping answers in memory and trying again later");
    failing_ = true;
    return false;
  }
  return true;
}

void AnswerStore::Add(const AnswerRecord& r) {
  // The owner's history is read before the new answer joins it, so it is never read twice.
  std::vector<AnswerRecord>& rows = Load(r.owner);
  rows.push_back(r);
  // Trimming at twice the limit spares shifting the list on every add: at 20001 rows the oldest
  // 10001 go and 10000 stay, so the next trim is 10001 adds away.
  if (rows.size() > kKeepPerOwner * 2) Trim(rows);
  pendingRows_.push_back(r);
}

void AnswerStore::Trim(std::vector<AnswerRecord>& rows) const {
  if (rows.size() > kKeepPerOwner)
    rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(kKeepPerOwner));
}

const std::vector<AnswerRecord>& AnswerStore::Of(int32_t owner) {
  return Load(owner);
}

std::vector<AnswerRecord>& AnswerStore::Load(int32_t owner) {
  auto it = cache_.find(owner);
  if (it != cache_.end()) return it->second;
  std::vector<AnswerRecord>& rows = cache_[owner];
  if (InMemory() || !Connect()) return rows;
  Statement s(db_, kSelectSql);
  if (!s.Ok()) return rows;
  s.BindInt(1, owner);
  while (s.Step() == SQLITE_ROW) {
    sqlite3_stmt* st = s.Get();
    AnswerRecord r;
    r.owner = owner;
    r.a = sqlite3_column_int(st, 0);
    r.b = sqlite3_column_int(st, 1);
    r.kind = sqlite3_column_int(st, 2);
    r.given = sqlite3_column_int(st, 3);
    r.right = sqlite3_column_int(st, 4) != 0;
    r.turned = sqlite3_column_int(st, 5) != 0;
    r.millis = sqlite3_column_int(st, 6);
    r.at = sqlite3_column_int64(st, 7);
    r.session = sqlite3_column_int64(st, 8);
    rows.push_back(r);
  }
  // Rows written earlier in this run but not yet saved are in the list already: none here.
  Trim(rows);
  return rows;
}

void AnswerStore::RemoveOwner(int32_t owner) {
  // The emptied entry must stay in the cache: Load finds it and does not read the file, which
  // holds the old rows until the next Flush.
  cache_[owner].clear();
  // Write deletes first and inserts second, so an answer from before the removal would come back
  // if left in the queue, while one added afterwards is kept.
  std::erase_if(pendingRows_, [&](const AnswerRecord& r) { return r.owner == owner; });
  pendingRemovals_.insert(owner);
}

int AnswerStore::Write() {
  int rc = Exec(db_, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) {
    Statement remove(db_, "DELETE FROM answers WHERE owner = ?1");
    rc = remove.PrepareResult();
    for (auto it = pendingRemovals_.begin(); rc == SQLITE_OK && it != pendingRemovals_.end();
         ++it) {
      remove.Reset();
      remove.BindInt(1, *it);
      rc = remove.Run() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
    }
  }
  std::set<int32_t> owners;
  if (rc == SQLITE_OK) {
    Statement insert(db_, kInsertSql);
    rc = insert.PrepareResult();
    for (size_t i = 0; rc == SQLITE_OK && i < pendingRows_.size(); ++i) {
      const AnswerRecord& r = pendingRows_[i];
      insert.Reset();
      insert.BindInt(1, r.owner);
      insert.BindInt(2, r.a);
      insert.BindInt(3, r.b);
      insert.BindInt(4, r.kind);
      insert.BindInt(5, r.given);
      insert.BindInt(6, r.right ? 1 : 0);
      insert.BindInt(7, r.turned ? 1 : 0);
      insert.BindInt(8, r.millis);
      insert.BindInt64(9, r.at);
      insert.BindInt64(10, r.session);
      rc = insert.Run() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
      owners.insert(r.owner);
    }
  }
  if (rc == SQLITE_OK) {
    Statement trim(db_, kTrimSql);
    rc = trim.PrepareResult();
    for (auto it = owners.begin(); rc == SQLITE_OK && it != owners.end(); ++it) {
      trim.Reset();
      trim.BindInt(1, *it);
      // The subquery skips the 10000 newest rows and yields the next id, which goes with all of
      // the owner's below it. With 10000 rows or fewer it yields NULL, the comparison is not true
      // and nothing is deleted.
      trim.BindInt(2, static_cast<int32_t>(kKeepPerOwner));
      rc = trim.Run() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
    }
  }
  if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
  // Some errors make SQLite roll back by itself and return to autocommit; ROLLBACK is sent only
  // while the transaction is still open.
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
  return rc;
}

bool AnswerStore::Flush() {
  // Runs before the early return so that a failed durability round is retried even when no changes
  // are queued.
  unsynced_.Retry();
  if (pendingRows_.empty() && pendingRemovals_.empty()) return true;
  if (InMemory()) {
    pendingRows_.clear();
    pendingRemovals_.clear();
    return true;
  }
  if (!Connect()) return false;
  int rc = Write();
  if (IsDamageCode(rc)) {
    // Connect returns at once while db_ is set, so the handle goes first; reopening then checks
    // the file and, if it is replaced, queues the cached answers for the second Write.
    sqlite3_close(db_);
    db_ = nullptr;
    if (Connect()) rc = Write();
  }
  if (rc != SQLITE_OK) {
    if (!failing_)
      Log("Answers: cannot save to " + file_.string() + " (" + sqlite3_errstr(rc) + "); keeping " +
          std::to_string(pendingRows_.size()) + " answer(s) in memory and trying again later");
    failing_ = true;
    return false;
  }
  // Counts the queues before they are cleared below: 3 answers and 1 removal make a batch of 4.
  unsynced_.Committed(pendingRows_.size() + pendingRemovals_.size());
  // With a durability in use a commit is not yet proof of saving, so CheckDurability reports the
  // recovery when the round lands.
  if (failing_ && !unsynced_.Active()) {
    Log("Answers: saving to " + file_.string() + " works again");
    failing_ = false;
  }
  pendingRows_.clear();
  pendingRemovals_.clear();
  return true;
}

void AnswerStore::CheckDurability() {
  switch (unsynced_.Check()) {
    case UnsyncedBatches::Outcome::kLost:
      if (!failing_)
        Log("Answers: the browser did not keep " + file_.string() + "; keeping " +
            std::to_string(Pending()) + " answer(s) pending and trying again later");
      failing_ = true;
      break;
    case UnsyncedBatches::Outcome::kLanded:
      // A landed round ends the trouble only when no newer changes are still waiting to be
      // written.
      if (failing_ && pendingRows_.empty() && pendingRemovals_.empty()) {
        Log("Answers: saving to " + file_.string() + " works again");
        failing_ = false;
      }
      break;
    case UnsyncedBatches::Outcome::kWaiting:
      break;
  }
}

}  // namespace engine

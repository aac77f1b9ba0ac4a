/*
 * Helpers for the SQLite stores: they copy out text columns, run statements that need no results,
 * and rename a damaged database so a fresh one can take its place.
 */
#include "engine/storage/Sqlite.h"

#include <system_error>

namespace engine::sqlite {
namespace fs = std::filesystem;

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  // Taking the length from SQLite keeps text with embedded zero bytes whole; a NULL column gives
  // an empty string.
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

int Exec(sqlite3* db, const char* sql) {
  Statement s(db, sql);
  if (!s.Ok()) return s.PrepareResult();
  int rc = s.Run();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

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
    // A log that could not be renamed is deleted instead, so it cannot stay beside the fresh file.
    if (ec) fs::remove(wal, ec);
    fs::remove(shm, ec);
    movedTo = target;
    return true;
  }
  return false;
}

}  // namespace engine::sqlite

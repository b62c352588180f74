#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/platform/Browser.h"
#include "engine/platform/Log.h"
#include "engine/time/Clock.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Runs a statement that returns at most a status; the message names what went wrong.
bool Exec(sqlite3* db, const char* sql, std::string& problem) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return true;
  problem = message ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  return false;
}

// Corruption and foreign files are set aside; anything else (a lock, an I/O error) may pass.
bool MeansUnusableFile(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string Timestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(Clock::Now());
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

bool Exists(const std::string& file) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(file, ec));
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Leaves a prepared statement ready for its next use whatever path the caller takes.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

void SqliteStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStore::SqliteStore(std::string filePath, SqliteStoreSettings storeSettings)
    : path(std::move(filePath)), settings(std::move(storeSettings)) {
  Open();
}

SqliteStore::~SqliteStore() {
  std::lock_guard lock(mutex);
  CommitOpenBatch();
  if (!waiting.empty()) {
    SaveWaiting();
    if (!waiting.empty()) {
      Log::Error("The save file " + path + " could not be written; the latest changes of this session are lost");
    }
  }
  Close();
}

void SqliteStore::Open() {
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (ec) {
    OpenInMemory("its folder could not be created: " + ec.message());
    return;
  }
  std::string problem;
  const OpenMode mode = settings.Exclusive ? OpenMode::Exclusive : OpenMode::Shared;
  // An exclusive lock never reads the shared-memory file: an old one would only be kept for nothing.
  if (settings.Exclusive && Exists(path + "-shm")) {
    std::error_code ignored;
    fs::remove(path + "-shm", ignored);
  }
  OpenResult result = TryOpen(path, problem, mode);
  if (result == OpenResult::Ok) {
    persistent = true;
    return;
  }
  Close();
  if (result == OpenResult::Unavailable) {
    if (OpenWithoutSharedMemory(problem)) return;
    OpenInMemory(problem);
    return;
  }
  if (!MoveAside(problem)) return;
  problem.clear();
  if (TryOpen(path, problem, mode) == OpenResult::Ok) {
    persistent = true;
    return;
  }
  Close();
  OpenInMemory(problem);
}

// A file that cannot be opened as usual may still be the player's intact save: a full disk
// has no room for the shared-memory index, a read-only folder none for any new file. It is
// opened with the index in memory, or else read-only, so that the player's progress is what the
// game shows; only when neither works does a memory store stand in.
bool SqliteStore::OpenWithoutSharedMemory(const std::string& problem) {
  if (!Exists(path)) return false;
  std::string ignored;
  if (TryOpen(path, ignored, OpenMode::Exclusive) == OpenResult::Ok && sqlite3_db_readonly(db, "main") == 0) {
    persistent = true;
    Log::Warning("The save file " + path + " is used without its shared-memory file (" + problem + ")");
    return true;
  }
  Close();
  readOnly = true;  // said here with the reason, not again as it opens
  if (TryOpen(path, ignored, OpenMode::ReadOnly) == OpenResult::Ok) {
    openProblem = problem;
    Log::Warning("The save file " + path + " can only be read (" + problem + "); progress will not be saved");
    return true;
  }
  readOnly = false;
  Close();
  return false;
}

SqliteStore::OpenResult SqliteStore::TryOpen(const std::string& target, std::string& problem, OpenMode mode) {
  const int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return OpenResult::Unavailable;
  }
  sqlite3_busy_timeout(db, settings.BusyTimeoutMs);
  // Before the first read: with an exclusive lock the write-ahead index lives in memory.
  if (mode != OpenMode::Shared && !Exec(db, "PRAGMA locking_mode=EXCLUSIVE", problem)) return OpenResult::Unavailable;
  OpenResult health = CheckHealth(problem);
  if (health != OpenResult::Ok) return health;
  bool needsTable = false;
  OpenResult schema = CheckSchema(problem, needsTable);
  if (schema != OpenResult::Ok) return schema;
  if (Configure(problem) != OpenResult::Ok) return OpenResult::Unavailable;
  // A file that reads may still refuse every write (its shared-memory index could not be made,
  // so SQLite fell back to reading only): taking the write lock, and giving it back, shows it.
  if (mode != OpenMode::ReadOnly && sqlite3_db_readonly(db, "main") == 0) {
    if (!Exec(db, "BEGIN IMMEDIATE", problem)) return OpenResult::Unavailable;
    std::string ignored;
    Exec(db, "ROLLBACK", ignored);
    // A run that never closed the store (a killed process, a closed browser tab) left its log
    // behind: folded into the file now, it does not grow from one run to the next.
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }
  const char* create = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
  if (needsTable && !Exec(db, create, problem)) return OpenResult::Unavailable;
  return Prepare(problem) ? OpenResult::Ok : OpenResult::Unavailable;
}

SqliteStore::OpenResult SqliteStore::CheckHealth(std::string& problem) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
  Statement check(raw);
  if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) {
    problem = sqlite3_errmsg(db);
    return MeansUnusableFile(rc) ? OpenResult::Unusable : OpenResult::Unavailable;
  }
  const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
  std::string answer = verdict ? reinterpret_cast<const char*>(verdict) : "";
  if (answer != "ok") {
    problem = "the quick check failed: " + answer;
    return OpenResult::Unusable;
  }
  return OpenResult::Ok;
}

SqliteStore::OpenResult SqliteStore::Configure(std::string& problem) {
  if (sqlite3_db_readonly(db, "main") == 1 && !readOnly) {
    readOnly = true;
    openProblem = "the file is read-only";
    Log::Warning("The save file " + path + " is read-only; progress will not be saved");
  }
  // Durable on return from every set, and readers never see half a write.
  std::string mode;
  sqlite3_stmt* rawMode = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &rawMode, nullptr);
  Statement journal(rawMode);
  if (journal && sqlite3_step(journal.get()) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(journal.get(), 0);
    mode = text ? reinterpret_cast<const char*>(text) : "";
  }
  journal.reset();
  if (mode != "wal" && mode != "memory") Log::Warning("The save file " + path + " could not use write-ahead logging");
  if (!Exec(db, "PRAGMA synchronous=FULL", problem)) return OpenResult::Unavailable;
  if (settings.MaxPageCount > 0) {
    std::string cap = "PRAGMA max_page_count=" + std::to_string(settings.MaxPageCount);
    if (!Exec(db, cap.c_str(), problem)) return OpenResult::Unavailable;
  }
  return OpenResult::Ok;
}

// Reads only: a file that turns out not to be ours must be left byte for byte as it was.
SqliteStore::OpenResult SqliteStore::CheckSchema(std::string& problem, bool& needsTable) {
  needsTable = false;
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('kv') ORDER BY cid", -1, &raw, nullptr);
  Statement columns(raw);
  if (rc != SQLITE_OK) {
    problem = sqlite3_errmsg(db);
    return MeansUnusableFile(rc) ? OpenResult::Unusable : OpenResult::Unavailable;
  }
  std::string names;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(columns.get(), 0);
    names += std::string(name ? reinterpret_cast<const char*>(name) : "") + ",";
  }
  if (rc != SQLITE_DONE) {
    problem = sqlite3_errmsg(db);
    return MeansUnusableFile(rc) ? OpenResult::Unusable : OpenResult::Unavailable;
  }
  if (names == "key,kind,value,") return OpenResult::Ok;
  if (!names.empty()) {
    problem = "its table has the wrong columns (" + names.substr(0, names.size() - 1) + ")";
    return OpenResult::Unusable;
  }
  // No table of ours: only an empty database may become a store; anything else is someone else's.
  sqlite3_stmt* rawCount = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &rawCount, nullptr);
  Statement count(rawCount);
  if (!count || sqlite3_step(count.get()) != SQLITE_ROW) {
    problem = sqlite3_errmsg(db);
    return OpenResult::Unavailable;
  }
  if (sqlite3_column_int64(count.get(), 0) != 0) {
    problem = "it holds other tables and no key-value table";
    return OpenResult::Unusable;
  }
  needsTable = true;
  return OpenResult::Ok;
}

bool SqliteStore::Prepare(std::string& problem) {
  auto prepare = [&](const char* sql, Statement& into) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
      problem = sqlite3_errmsg(db);
      sqlite3_finalize(raw);
      return false;
    }
    into.reset(raw);
    return true;
  };
  return prepare("SELECT kind, value FROM kv WHERE key = ?1", selectStatement) &&
         prepare(
             "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
             upsertStatement) &&
         prepare("DELETE FROM kv WHERE key = ?1", deleteStatement);
}

void SqliteStore::Close() {
  selectStatement.reset();
  upsertStatement.reset();
  deleteStatement.reset();
  if (db) sqlite3_close(db);
  db = nullptr;
}

bool SqliteStore::MoveAside(const std::string& problem) {
  std::string base = path + ".corrupt-" + Timestamp();
  std::string target = base;
  for (int n = 1; Exists(target); ++n) target = base + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    OpenInMemory(problem + "; moving it aside failed: " + ec.message());
    return false;
  }
  // A stale log beside a fresh file would be read as part of it; it goes with its file.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (Exists(path + suffix)) fs::rename(path + suffix, target + suffix, ignored);
  }
  movedAside = target;
  Log::Error("The save file " + path + " could not be used (" + problem + "); it was moved to " + target +
             " and a new save was started");
  return true;
}

void SqliteStore::OpenInMemory(const std::string& reason) {
  Log::Error("The save file " + path + " could not be opened (" + reason +
             "); progress is kept in memory and will not be saved");
  persistent = false;
  openProblem = reason;
  std::string problem;
  if (TryOpen(":memory:", problem) != OpenResult::Ok) {
    Log::Error("Even an in-memory store could not be made: " + problem);
    Close();
  }
}

std::optional<SqliteStore::Row> SqliteStore::Lookup(const std::string& key) const {
  std::lock_guard lock(mutex);
  // A value that was set is what every later read returns, saved or not.
  if (auto unsaved = Unsaved(key)) return *unsaved;
  sqlite3_stmt* statement = selectStatement.get();
  if (!statement) return std::nullopt;
  ResetOnExit guard{statement};
  BindText(statement, 1, key);
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    Log::Error("Reading \"" + key + "\" from the save failed: " + sqlite3_errmsg(db));
    return std::nullopt;
  }
  Row row;
  row.kind = static_cast<Kind>(sqlite3_column_int(statement, 0));
  row.isNull = sqlite3_column_type(statement, 1) == SQLITE_NULL;
  row.integer = sqlite3_column_int64(statement, 1);
  row.real = sqlite3_column_double(statement, 1);
  if (row.kind == Kind::String) {
    const unsigned char* text = sqlite3_column_text(statement, 1);
    int bytes = sqlite3_column_bytes(statement, 1);
    if (text) row.text.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
  }
  return row;
}

std::map<std::string, KeyValueStore::Value> SqliteStore::AllValues() const {
  std::lock_guard lock(mutex);
  std::map<std::string, Value> values;
  if (!db) return values;
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM kv ORDER BY key", -1, &raw, nullptr) != SQLITE_OK) {
    Log::Error(std::string("Listing the save failed: ") + sqlite3_errmsg(db));
    return values;
  }
  Statement statement(raw);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(raw, 0);
    if (!keyText) continue;
    std::string key(reinterpret_cast<const char*>(keyText), static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
    const bool isNull = sqlite3_column_type(raw, 2) == SQLITE_NULL;
    switch (static_cast<Kind>(sqlite3_column_int(raw, 1))) {
      case Kind::Int: {
        std::int64_t v = sqlite3_column_int64(raw, 2);
        if (!isNull && v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
          values[key] = static_cast<std::int32_t>(v);
        break;
      }
      case Kind::Float:
        values[key] =
            isNull ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(sqlite3_column_double(raw, 2));
        break;
      case Kind::String: {
        const unsigned char* text = sqlite3_column_text(raw, 2);
        values[key] = text ? std::string(reinterpret_cast<const char*>(text),
                                         static_cast<std::size_t>(sqlite3_column_bytes(raw, 2)))
                           : std::string();
        break;
      }
    }
  }
  if (rc != SQLITE_DONE) Log::Error(std::string("Listing the save failed: ") + sqlite3_errmsg(db));
  for (const Batch* batch : UnsavedOldestFirst()) {
    for (const auto& [key, row] : *batch) {
      if (!row) {
        values.erase(key);
      } else if (row->kind == Kind::Int) {
        values[key] = static_cast<std::int32_t>(row->integer);
      } else if (row->kind == Kind::Float) {
        values[key] = static_cast<float>(row->real);
      } else {
        values[key] = row->text;
      }
    }
  }
  return values;
}

std::vector<const SqliteStore::Batch*> SqliteStore::UnsavedOldestFirst() const {
  std::vector<const Batch*> batches;
  for (const Batch& batch : waiting) batches.push_back(&batch);
  batches.push_back(&openBatch);
  return batches;
}

bool SqliteStore::HasKey(const std::string& key) const { return Lookup(key).has_value(); }

std::int32_t SqliteStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  auto row = Lookup(key);
  if (!row || row->kind != Kind::Int || row->isNull) return defaultValue;
  if (row->integer < std::numeric_limits<std::int32_t>::min() ||
      row->integer > std::numeric_limits<std::int32_t>::max())
    return defaultValue;
  return static_cast<std::int32_t>(row->integer);
}

float SqliteStore::GetFloat(const std::string& key, float defaultValue) const {
  auto row = Lookup(key);
  if (!row || row->kind != Kind::Float) return defaultValue;
  // SQLite keeps a NaN as NULL.
  if (row->isNull) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(row->real);
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto row = Lookup(key);
  if (!row || row->kind != Kind::String) return defaultValue;
  return row->text;
}

void SqliteStore::BeginTransaction() {
  std::lock_guard lock(mutex);
  ++transactionDepth;
}

void SqliteStore::CommitTransaction() {
  std::lock_guard lock(mutex);
  if (transactionDepth == 0) return;
  if (--transactionDepth == 0) CommitOpenBatch();
}

void SqliteStore::Write(const std::string& key, std::optional<Row> row) {
  std::lock_guard lock(mutex);
  openBatch[key] = std::move(row);
  if (transactionDepth == 0) CommitOpenBatch();
}

void SqliteStore::CommitOpenBatch() {
  if (openBatch.empty()) return;
  // The newest value of a key wins: older waiting writes of the same keys are dropped, so
  // waiting batches never share a key and can be saved in any order.
  for (Batch& older : waiting) {
    for (const auto& entry : openBatch) older.erase(entry.first);
  }
  waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [](const Batch& b) { return b.empty(); }),
                waiting.end());
  waiting.push_back(std::move(openBatch));
  openBatch.clear();
  SaveWaiting();
}

void SqliteStore::SaveWaiting() {
  const bool hadFailed = failedBefore;
  // Newest first; the first failure ends the attempt, as the older ones would most likely fail
  // (and wait for a busy file) the same way. They are tried again with the next write.
  while (!waiting.empty()) {
    std::string key;
    std::string reason;
    if (!SaveBatch(waiting.back(), key, reason)) {
      ++failedWrites;
      failedBefore = true;
      if (!warnedOfFailure) {
        warnedOfFailure = true;
        std::string message = "Saving \"";
        message += key;
        message += "\" failed (";
        message += reason;
        message += "); this session keeps the new values and saves them with the next change";
        Log::Warning(message);
      }
      return;
    }
    waiting.pop_back();
  }
  failedBefore = false;
  // A browser keeps the file in memory until it is written back to the page's storage.
  Browser::PersistSaveFolder();
  if (hadFailed) Log::Info("The save file " + path + " is written again");
}

bool SqliteStore::SaveBatch(const Batch& batch, std::string& failedKey, std::string& reason) {
  failedKey = batch.begin()->first;
  if (!db || !upsertStatement || !deleteStatement) {
    reason = "the store is closed";
    return false;
  }
  if (!Exec(db, "BEGIN IMMEDIATE", reason)) return false;
  for (const auto& [key, row] : batch) {
    sqlite3_stmt* statement = row ? upsertStatement.get() : deleteStatement.get();
    ResetOnExit guard{statement};
    BindText(statement, 1, key);
    if (row) {
      sqlite3_bind_int(statement, 2, static_cast<int>(row->kind));
      switch (row->kind) {
        case Kind::Int: sqlite3_bind_int64(statement, 3, row->integer); break;
        case Kind::Float: sqlite3_bind_double(statement, 3, row->real); break;
        case Kind::String: BindText(statement, 3, row->text); break;
      }
    }
    if (sqlite3_step(statement) != SQLITE_DONE) {
      failedKey = key;
      reason = sqlite3_errmsg(db);
      break;
    }
  }
  if (reason.empty() && Exec(db, "COMMIT", reason)) {
    if (settings.AfterCommit) settings.AfterCommit(++commits);
    return true;
  }
  if (!sqlite3_get_autocommit(db)) {
    std::string ignored;
    Exec(db, "ROLLBACK", ignored);
  }
  return false;
}

std::optional<std::optional<SqliteStore::Row>> SqliteStore::Unsaved(const std::string& key) const {
  if (auto it = openBatch.find(key); it != openBatch.end()) return it->second;
  for (auto batch = waiting.rbegin(); batch != waiting.rend(); ++batch) {
    if (auto it = batch->find(key); it != batch->end()) return it->second;
  }
  return std::nullopt;
}

void SqliteStore::SetInt(const std::string& key, std::int32_t value) {
  Row row;
  row.kind = Kind::Int;
  row.integer = value;
  Write(key, row);
}

void SqliteStore::SetFloat(const std::string& key, float value) {
  Row row;
  row.kind = Kind::Float;
  row.real = static_cast<double>(value);
  row.isNull = std::isnan(value);
  Write(key, row);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
  Row row;
  row.kind = Kind::String;
  row.text = value;
  Write(key, row);
}

void SqliteStore::DeleteKey(const std::string& key) { Write(key, std::nullopt); }

}  // namespace engine

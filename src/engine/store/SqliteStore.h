#pragma once
// The player's save: a KeyValueStore on one SQLite file. Every set is one upsert committed
// at once (WAL, synchronous=FULL), so a crash never loses a value that was set; the writes of a
// transaction are committed together. A file that is not a usable store is moved aside, never
// overwritten. A write that fails (a full disk, a read-only or busy file) is kept in memory, so
// reads return it for the rest of the session; the first failure is warned of once, and every
// later write tries the waiting ones again.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteStoreSettings {
  // Caps the file at this many pages (0: no cap); a small cap stands in for a full disk.
  int MaxPageCount = 0;
  // How long a set waits for another process holding the file before it gives up.
  int BusyTimeoutMs = 2000;
  // Runs after every commit that reached the file, with its number from 1 (kill tests end the
  // process here).
  std::function<void(int)> AfterCommit;
  // For a save no other process ever opens (a browser tab's own copy): the file is locked for
  // this process alone and the write-ahead index lives in its memory, with no shared-memory file
  // beside the save to make, keep and store. A stale one from an earlier run is removed.
  bool Exclusive = false;
};

class SqliteStore : public KeyValueStore {
public:
  explicit SqliteStore(std::string filePath, SqliteStoreSettings storeSettings = {});
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool HasKey(const std::string& key) const override;
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
  void SetFloat(const std::string& key, float value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  // Values of a kind this store never writes, or out of the kind's range, are left out.
  std::map<std::string, Value> AllValues() const override;
  void BeginTransaction() override;
  void CommitTransaction() override;

  const std::string& Path() const { return path; }
  // False when the file could not be used and values live in memory for this run only.
  bool IsPersistent() const { return persistent; }
  // The file's values are read, but no change can be written to it (a full disk, a read-only
  // file or folder): changes live in memory for this run.
  bool IsReadOnly() const { return readOnly; }
  // Why the file is not used as usual ("" when it is).
  const std::string& OpenProblem() const { return openProblem; }
  // Where an unusable file was moved to at open ("" when none was).
  const std::string& MovedAsidePath() const { return movedAside; }
  // Attempts to save that failed (each may have held several writes).
  int FailedWrites() const { return failedWrites; }
  // Keys whose latest value is not in the file yet.
  std::size_t UnsavedKeys() const {
    std::lock_guard lock(mutex);
    std::size_t count = openBatch.size();
    for (const Batch& batch : waiting) count += batch.size();
    return count;
  }

private:
  enum class Kind : int { Int = 0, Float = 1, String = 2 };
  enum class OpenResult { Ok, Unusable, Unavailable };
  // Shared keeps the write-ahead index in a shared-memory file beside the save; Exclusive keeps
  // it in this process's memory (for a disk with no room for that file); ReadOnly writes nothing.
  enum class OpenMode { Shared, Exclusive, ReadOnly };
  struct Row {
    Kind kind = Kind::Int;
    std::int64_t integer = 0;
    double real = 0.0;
    bool isNull = false;
    std::string text;
  };
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  void Open();
  OpenResult TryOpen(const std::string& target, std::string& problem, OpenMode mode = OpenMode::Shared);
  bool OpenWithoutSharedMemory(const std::string& problem);
  OpenResult CheckHealth(std::string& problem);
  OpenResult CheckSchema(std::string& problem, bool& needsTable);
  OpenResult Configure(std::string& problem);
  bool Prepare(std::string& problem);
  void Close();
  bool MoveAside(const std::string& problem);
  void OpenInMemory(const std::string& reason);
  std::optional<Row> Lookup(const std::string& key) const;
  // Keys to their new row, or none for a delete.
  using Batch = std::map<std::string, std::optional<Row>>;
  void Write(const std::string& key, std::optional<Row> row);
  void CommitOpenBatch();
  void SaveWaiting();
  bool SaveBatch(const Batch& batch, std::string& failedKey, std::string& reason);
  // The unsaved row of a key (none inside for a delete), or none when the file has its value.
  std::optional<std::optional<Row>> Unsaved(const std::string& key) const;
  std::vector<const Batch*> UnsavedOldestFirst() const;

  std::string path;
  SqliteStoreSettings settings;
  sqlite3* db = nullptr;
  Statement selectStatement;
  Statement upsertStatement;
  Statement deleteStatement;
  bool persistent = false;
  bool readOnly = false;
  std::string openProblem;
  std::string movedAside;
  int failedWrites = 0;
  int commits = 0;
  int transactionDepth = 0;
  // The writes of the transaction being made, and committed batches the file does not hold yet.
  Batch openBatch;
  std::vector<Batch> waiting;
  bool failedBefore = false;
  bool warnedOfFailure = false;
  mutable std::recursive_mutex mutex;
};

}  // namespace engine

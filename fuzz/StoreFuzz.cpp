// Any rows in the save's table, of any kind and value, are read by the store's typed readers
// and the game's own readers (balance, lives, due moment, colour hand-over) without a crash or
// an undefined operation; values out of range come back corrected.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/NextLifeTime.h"
#include "core/ProgressKeys.h"
#include "economy/CoinsSystem.h"
#include "economy/LivesSystem.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SqliteStore.h"
#include "logic/GameConfiguration.h"

namespace {

using namespace KorrinMirthbay;

// Random bytes would hardly ever spell a name that the game reads, so about half of the rows take
// their key from this list.
constexpr std::array<std::string_view, 9> kKeys = {ProgressKeys::NumCoinsName,
                                                   ProgressKeys::NumLivesName,
                                                   ProgressKeys::NextLifeTimeName,
                                                   ProgressKeys::FirstStartName,
                                                   ProgressKeys::NextLevelName,
                                                   ProgressKeys::NumAvailableColorsName,
                                                   ProgressKeys::AvailableColorsLevelName,
                                                   "available_colors_0",
                                                   "level_stars_1"};

// Holds two connections to one database file: the store under test, and a raw one that can write
// rows of any shape, past the store's own setters.
struct Harness {
  std::string path;
  engine::SqliteStore* store = nullptr;
  sqlite3* raw = nullptr;
  Harness() {
    // Memory-backed when the machine has it: every commit syncs, which a disk makes slow.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    // The process id keeps fuzzers running side by side out of each other's files. A directory
    // left by an earlier process with the same id is removed first.
    const auto dir = base / ("mirthbay-store-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    path = (dir / "save.db").string();
    engine::Log::SetTerminalEnabled(false);
    // Opened before the raw connection, which relies on the kv table being there. The store is
    // never deleted: `installed` refers to it and, being a static completed before the harness, is
    // destroyed after it.
    store = new engine::SqliteStore(path);
    static engine::Prefs::Installation installed(*store);
    sqlite3_open(path.c_str(), &raw);
    sqlite3_busy_timeout(raw, 2000);
    sqlite3_exec(raw, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  }
  ~Harness() {
    sqlite3_close(raw);
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which would end the
    // process from a destructor.
    std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ignored);
  }
};

// The kind and the value's SQLite type are chosen independently, so a row can claim one kind and
// hold another. Results are not checked: a row the table refuses is simply left out.
void Insert(sqlite3* db, const std::string& key, int kind, FuzzedDataProvider& in) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)", -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(statement, 2, kind);
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: sqlite3_bind_int64(statement, 3, in.ConsumeIntegral<std::int64_t>()); break;
    case 1: sqlite3_bind_double(statement, 3, in.ConsumeFloatingPoint<double>()); break;
    case 2: {
      const std::string text = in.ConsumeRandomLengthString(64);
      // SQLITE_TRANSIENT makes SQLite copy the bytes. The string dies at the end of its case,
      // before sqlite3_step uses the value; the blob below needs the same.
      sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case 3: {
      const std::string blob = in.ConsumeRandomLengthString(64);
      sqlite3_bind_blob(statement, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
      break;
    }
    default: sqlite3_bind_null(statement, 3); break;
  }
  sqlite3_step(statement);
  sqlite3_finalize(statement);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  FuzzedDataProvider in(data, size);
  // The harness lives across inputs, so the table is emptied each time and a failure depends on
  // the current input alone.
  sqlite3_exec(harness.raw, "DELETE FROM kv", nullptr, nullptr, nullptr);
  // Each pass consumes at least one byte, so the loop ends. An empty input adds no rows and tests
  // the readers on an empty table.
  while (in.remaining_bytes() > 0) {
    const std::string key = in.ConsumeBool()
                                ? std::string(kKeys[in.ConsumeIntegralInRange<std::size_t>(0, kKeys.size() - 1)])
                                : in.ConsumeRandomLengthString(16);
    const int kind = in.ConsumeBool() ? in.ConsumeIntegralInRange(0, 2) : in.ConsumeIntegral<int>();
    Insert(harness.raw, key, kind, in);
  }
  engine::SqliteStore& store = *harness.store;
  // Each name is read as every type, whatever its row holds. The results are dropped, since a
  // crash or a sanitizer report is the failure looked for here.
  for (std::string_view name : kKeys) {
    const std::string key(name);
    store.HasKey(key);
    store.GetInt(key, -1);
    store.GetFloat(key, -1.0f);
    store.GetString(key, "none");
  }
  store.AllValues();
  GameConfiguration config;
  config.MaxLives = 5;
  config.InitialCoins = 1000;
  const std::int32_t coins = CoinsSystem(&config).Balance();
  const std::int32_t lives = LivesSystem().RepairedLives(config);
  // Aborting makes the fuzzer record the input. With MaxLives at 5, lives of 0 or 5 pass, while 6
  // lives or -1 coins stop the run.
  if (coins < 0 || lives < 0 || lives > config.MaxLives) std::abort();
  NextLifeTime::Read();
  ProgressKeys::ReadColourHandOver(1, 6);
  return 0;
}

/*
 * Checks a key-value store that saves to an SQLite file, with the stress on what happens when the
 * file or disk misbehaves. Each test works in a temporary folder, writes through one store, closes
 * it and opens the same path again to see what reached the disk. A contract suite runs the same
 * steps against the memory store and the file store. The failure tests cover corrupt, foreign,
 * busy, locked and full files: an unusable file is moved aside, a locked one is left alone, and
 * values that cannot be written stay readable for the session. A second plain SQLite connection
 * plays the other program, or reads what has been committed.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/ScopedEnv.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Owns a folder that is deleted with everything in it at the end of the scope. Declare it before
// any store inside it: locals are destroyed in reverse order, so the store then closes its files
// first.
class TempFolder {
public:
  TempFolder() {
    // Tells apart folders made by one process, such as the live and killed pair in one test; the
    // process id tells apart programs running together.
    static int counter = 0;
    path = fs::temp_directory_path() / ("mirthbay-store-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
  std::string File(const std::string& name) const { return (path / name).string(); }
  // Files of the folder whose names start with prefix.
  std::vector<std::string> Matching(const std::string& prefix) const {
    // Returns full paths, although the prefix is compared with the bare file name.
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(path)) {
      std::string name = entry.path().filename().string();
      // With start position 0, rfind can match only at the front, which makes this a "starts with"
      // test.
      if (name.rfind(prefix, 0) == 0) found.push_back(entry.path().string());
    }
    return found;
  }
  fs::path path;
};

// Binary mode keeps each byte as it is, as the comparison of a moved file with its original needs.
std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Creates the file if it is missing. ASSERT leaves only this function, so the caller goes on after
// a failure, though the test is still marked as failed.
void RunSql(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST(SqliteStoreTest, EveryKindSurvivesReopen) {
  TempFolder folder;
  const std::string file = folder.File("save.db");
  const std::string tricky("quote ' \"; DROP TABLE kv; --\0after nul \xC3\xA9", 39);
  {
    SqliteStore store(file);
    ASSERT_TRUE(store.IsPersistent());
    store.SetInt("min", std::numeric_limits<std::int32_t>::min());
    store.SetInt("max", std::numeric_limits<std::int32_t>::max());
    store.SetFloat("pi", 3.14159f);
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("empty", "");
    // The same awkward text serves as key and value, so quotes, SQL words and a null byte have to
    // survive in both places.
    store.SetString(tricky, tricky);
    store.SetInt("overwritten", 1);
    store.SetInt("overwritten", 2);
    store.SetInt("deleted", 5);
    store.DeleteKey("deleted");
  }
  // The first store has been closed by now, so the values below come from the file and not from
  // its memory.
  SqliteStore store(file);
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store.GetFloat("pi"), 3.14159f);
  EXPECT_EQ(store.GetFloat("inf"), std::numeric_limits<float>::infinity());
  // NaN never equals itself, hence isnan. The default of 1 would show up if the value had been
  // lost.
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "default"), "");
  // Key and value each hold a null byte, so a match shows that neither was cut short there.
  EXPECT_EQ(store.GetString(tricky), tricky);
  EXPECT_EQ(store.GetInt("overwritten"), 2);
  EXPECT_FALSE(store.HasKey("deleted"));
  EXPECT_TRUE(store.MovedAsidePath().empty());
}

// A run that is killed (a closed browser tab always is) leaves its writes in the log file; the
// next open keeps them and folds the log into the save, so that it does not grow run after run.
TEST(SqliteStoreTest, TheLogOfARunThatNeverClosedIsKeptAndFoldedIn) {
  TempFolder live;
  TempFolder killed;
  {
    SqliteStore store(live.File("save.db"));
    for (int i = 0; i < 50; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'x'));
    // The files as a kill at this moment leaves them: the store is still open.
    for (const char* name : {"save.db", "save.db-wal"}) fs::copy_file(live.File(name), killed.File(name));
  }
  // Guards the last check, which would prove nothing if the copied log had been empty from the
  // start.
  ASSERT_GT(fs::file_size(killed.File("save.db-wal")), 0u);
  SqliteStore store(killed.File("save.db"));
  EXPECT_EQ(store.GetString("key49"), std::string(200, 'x'));
  // Checked while the store is open: the log is cut to zero length at opening and not merely when
  // the store closes.
  EXPECT_EQ(fs::file_size(killed.File("save.db-wal")), 0u);
}

// A browser tab's save is opened by that tab alone: no shared-memory file is made, a stale one
// goes, and the log of a tab that was closed mid-run is still read and folded in.
TEST(SqliteStoreTest, AnExclusiveSaveKeepsNoSharedMemoryFileAndStillReadsAKilledRunsLog) {
  SqliteStoreSettings exclusive;
  exclusive.Exclusive = true;
  TempFolder live;
  TempFolder killed;
  {
    SqliteStore store(live.File("save.db"), exclusive);
    ASSERT_TRUE(store.IsPersistent());
    for (int i = 0; i < 50; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'x'));
    EXPECT_FALSE(fs::exists(live.File("save.db-shm")));
    for (const char* name : {"save.db", "save.db-wal"}) fs::copy_file(live.File(name), killed.File(name));
  }
  ASSERT_GT(fs::file_size(killed.File("save.db-wal")), 0u);
  // Junk in place of the index. An exclusive store must not read it, and the checks below expect
  // it to be gone.
  std::ofstream(killed.File("save.db-shm"), std::ios::binary) << std::string(32768, '\x5a');
  SqliteStore store(killed.File("save.db"), exclusive);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.GetString("key49"), std::string(200, 'x'));
  // Opening and reading could work where writing does not, so a change is made before the folder
  // is looked at again.
  store.SetInt("after", 7);
  EXPECT_EQ(store.GetInt("after"), 7);
  EXPECT_FALSE(fs::exists(killed.File("save.db-shm")));
  EXPECT_TRUE(store.MovedAsidePath().empty());
}

// The same contract must hold for the memory store the tests use and the real save.
using StoreFactory = std::function<std::unique_ptr<KeyValueStore>(const TempFolder&)>;
// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct StoreCase {
  const char* name;
  StoreFactory make;
};

class KeyValueContractTest : public testing::TestWithParam<StoreCase> {};

TEST_P(KeyValueContractTest, HasGetSetDeleteAndWrongKind) {
  TempFolder folder;
  // The memory case ignores the folder. For the file case the store is declared after it and so
  // closes before the folder is deleted.
  auto store = GetParam().make(folder);
  EXPECT_FALSE(store->HasKey("coins"));
  // Each default differs from what a plain zero or empty result would be, so the test can tell
  // that the default itself came back.
  EXPECT_EQ(store->GetInt("coins", 7), 7);
  EXPECT_EQ(store->GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(store->GetString("name", "none"), "none");

  store->SetInt("coins", 120);
  store->SetFloat("volume", 0.25f);
  store->SetString("name", "Korrin");
  EXPECT_TRUE(store->HasKey("coins"));
  EXPECT_EQ(store->GetInt("coins", 7), 120);
  EXPECT_EQ(store->GetFloat("volume"), 0.25f);
  EXPECT_EQ(store->GetString("name"), "Korrin");

  // A read of the wrong kind gives the default, and the value stays.
  EXPECT_EQ(store->GetFloat("coins", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("coins", "x"), "x");
  // Text is not converted to a number; asking for the wrong kind is treated like a missing key.
  EXPECT_EQ(store->GetInt("name", -3), -3);
  EXPECT_EQ(store->GetInt("coins"), 120);

  // A set of another kind replaces the value and its kind.
  store->SetString("coins", "many");
  EXPECT_EQ(store->GetInt("coins", -1), -1);
  EXPECT_EQ(store->GetString("coins"), "many");

  store->DeleteKey("coins");
  // Deleting a key that does not exist must pass without effect.
  store->DeleteKey("never-set");
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_EQ(store->GetString("coins", "gone"), "gone");
  EXPECT_TRUE(store->HasKey("name"));
}

INSTANTIATE_TEST_SUITE_P(Stores, KeyValueContractTest,
                         testing::Values(StoreCase{"Memory",
                                                   [](const TempFolder&) { return std::make_unique<MemoryStore>(); }},
                                         StoreCase{"Sqlite",
                                                   [](const TempFolder& folder) {
                                                     return std::make_unique<SqliteStore>(folder.File("contract.db"));
                                                   }}),
                         [](const testing::TestParamInfo<StoreCase>& param) { return std::string(param.param.name); });

// One way to make a file the store cannot use; make is handed the path at which the store will
// look.
struct Corruption {
  const char* name;
  std::function<void(const std::string& file)> make;
};

class SqliteStoreCorruptTest : public testing::TestWithParam<Corruption> {};

TEST_P(SqliteStoreCorruptTest, UnusableFileIsMovedAsideAndAFreshStoreStarts) {
  TempFolder folder;
  const std::string file = folder.File("save.db");
  GetParam().make(file);
  // Read before the store opens the file, to compare with the copy that was moved aside.
  const std::string original = ReadAll(file);
  CaptureSink log;

  std::string aside;
  {
    SqliteStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    aside = store.MovedAsidePath();
    EXPECT_FALSE(store.HasKey("coins"));
    // Written to the fresh store, then read by a new one below, which proves that the replacement
    // is a working save and is not moved aside in its turn.
    store.SetInt("coins", 42);
  }
  ASSERT_FALSE(aside.empty());
  // Only the front of the name is fixed; what follows "corrupt-" is left open, as names must
  // differ from one time to the next.
  EXPECT_EQ(aside.rfind(file + ".corrupt-", 0), 0u) << aside;
  EXPECT_TRUE(ReadAll(aside) == original) << "the old file must be kept as it was";
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "moved to"));

  SqliteStore reopened(file);
  EXPECT_EQ(reopened.GetInt("coins"), 42);
  EXPECT_TRUE(reopened.MovedAsidePath().empty());
}

// Three grades of unusable: a file that is no database, a sound database with some other table,
// and one whose kv table has the wrong columns. The last two open without complaint in SQLite, so
// the store has to look at the tables too.
INSTANTIATE_TEST_SUITE_P(
    Files, SqliteStoreCorruptTest,
    testing::Values(Corruption{"Garbage",
                               [](const std::string& file) {
                                 std::ofstream(file, std::ios::binary) << std::string(5000, '\x5a') << "not a database";
                               }},
                    Corruption{"ForeignDatabase",
                               [](const std::string& file) { RunSql(file, "CREATE TABLE photos (id INTEGER)"); }},
                    Corruption{"WrongColumns",
                               [](const std::string& file) { RunSql(file, "CREATE TABLE kv (k TEXT, v TEXT)"); }}),
    [](const testing::TestParamInfo<Corruption>& param) { return std::string(param.param.name); });

TEST(SqliteStoreTest, TwoCorruptFilesInARowAreBothKept) {
  TempFolder folder;
  const std::string file = folder.File("save.db");
  CaptureSink log;
  // Each round writes a new bad file over the good one the store has just made. The second move
  // must not replace the first kept file, even though both happen moments apart.
  for (int i = 0; i < 2; ++i) {
    std::ofstream(file, std::ios::binary) << "garbage number " << i << std::string(4096, '#');
    SqliteStore store(file);
    EXPECT_TRUE(store.IsPersistent());
  }
  EXPECT_EQ(folder.Matching("save.db.corrupt-").size(), 2u);
}

TEST(SqliteStoreTest, AWriteTheDiskCannotTakeIsKeptForTheSessionAndTheFileStaysSound) {
  TempFolder folder;
  const std::string file = folder.File("save.db");
  CaptureSink log;
  {
    SqliteStoreSettings smallDisk;
    // Stands in for a full disk. With SQLite's usual pages of 4096 bytes the file may grow to 16
    // KiB, far less than the 200 KiB value below.
    smallDisk.MaxPageCount = 4;
    SqliteStore store(file, smallDisk);
    store.SetInt("coins", 10);
    store.SetString("name", "before");
    const std::string huge(200 * 1024, 'x');
    store.SetString("huge", huge);
    // This key already has a saved value, so the failed write must leave the older one whole in
    // the file.
    store.SetString("name", huge);
    // What was set is what is read, saved or not; one warning for the run.
    EXPECT_EQ(store.GetString("huge"), huge);
    EXPECT_EQ(store.GetString("name"), huge);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"huge\" failed"));
    // Small writes still reach the file; the huge ones keep waiting.
    store.SetInt("coins", 11);
    // The two are "huge" and "name". Coins was written although they are still waiting, so one
    // value that does not fit does not hold up the others.
    EXPECT_EQ(store.UnsavedKeys(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  }
  SqliteStore reopened(file);
  EXPECT_TRUE(reopened.MovedAsidePath().empty());
  EXPECT_EQ(reopened.GetInt("coins"), 11);
  // The last value that reached the file, not the one seen during the session.
  EXPECT_EQ(reopened.GetString("name"), "before");
  EXPECT_FALSE(reopened.HasKey("huge"));
}

TEST(SqliteStoreTest, WritesToABusyFileAreReadBackAndSavedWithTheNextChange) {
  TempFolder folder;
  const std::string file = folder.File("save.db");
  CaptureSink log;
  SqliteStoreSettings impatient;
  // No waiting for a lock: a blocked write fails at once instead of holding up the test.
  impatient.BusyTimeoutMs = 0;
  SqliteStore store(file, impatient);
  store.SetInt("mirthbay_last_selected_level", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // Takes the write lock but still lets others read, so the store stays open and just its writes
  // fail.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("mirthbay_last_selected_level", 5);
  // Deletes are remembered too, even for a key that was never set, which makes this one of the
  // three unsaved keys counted below.
  store.DeleteKey("gone");
  store.SetInt("coins", 3);
  EXPECT_EQ(store.GetInt("mirthbay_last_selected_level"), 5);
  // The list of all values must include changes that have not reached the file.
  EXPECT_EQ(store.AllValues().at("coins"), KeyValueStore::Value(3));
  // Three writes have failed by now, but a run of failures is reported once.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(store.UnsavedKeys(), 3u);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Freeing the lock saves nothing by itself. This next change takes the three waiting ones along,
  // so the count falls from 3 to 0.
  store.SetInt("lives", 4);
  EXPECT_EQ(store.UnsavedKeys(), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Information, "is written again"));
  SqliteStore reopened(file);
  EXPECT_EQ(reopened.GetInt("mirthbay_last_selected_level"), 5);
  EXPECT_EQ(reopened.GetInt("coins"), 3);
  EXPECT_EQ(reopened.GetInt("lives"), 4);
}

TEST(SqliteStoreTest, TheWritesOfATransactionReachTheFileTogether) {
  TempFolder folder;
  const std::string file = folder.File("save.db");
  SqliteStore store(file);
  // Looks through a connection of its own, which sees only what is committed. Asking the store
  // would not do, since it also sees its own open transaction.
  auto onDisk = [&file](const char* key) {
    sqlite3* reader = nullptr;
    sqlite3_open(file.c_str(), &reader);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(reader, "SELECT count(*) FROM kv WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    sqlite3_step(statement);
    const bool found = sqlite3_column_int(statement, 0) == 1;
    // Must come before the close, because SQLite refuses to close a connection that still has a
    // statement.
    sqlite3_finalize(statement);
    sqlite3_close(reader);
    return found;
  };
  {
    StoreTransaction outer(store);
    store.SetInt("count", 2);
    {
      // Nested on purpose: the end of this inner one must not commit, and entry_0 is still missing
      // from the file afterwards.
      StoreTransaction inner(store);
      store.SetInt("entry_0", 4);
    }
    store.SetInt("entry_1", 5);
    EXPECT_EQ(store.GetInt("entry_0"), 4) << "reads see the open transaction";
    EXPECT_FALSE(onDisk("count")) << "nothing is in the file before the outermost commit";
    EXPECT_FALSE(onDisk("entry_0"));
  }
  EXPECT_TRUE(onDisk("count"));
  EXPECT_TRUE(onDisk("entry_0"));
  EXPECT_TRUE(onDisk("entry_1"));
}

// A full disk has no room for the shared-memory index: the save is still the player's, opened
// with the index in memory, and its changes are saved.
TEST(SqliteStoreTest, ASaveWhoseSharedMemoryFileCannotBeMadeIsStillThePlayers) {
  TempFolder folder;
  const std::string file = folder.File("save.db");
  { SqliteStore(file).SetInt("coins", 1234); }
  fs::remove(file + "-shm");
  // A directory with the index file's name makes SQLite fail to open it, which has the same effect
  // as a disk with no room.
  fs::create_directories(file + "-shm");  // no file can be made there
  CaptureSink log;
  {
    SqliteStore store(file);
    EXPECT_EQ(store.GetInt("coins"), 1234) << "never a fresh save in place of the player's";
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    store.SetInt("coins", 1000);
    // The change must really go to the file and not just be kept for the session; the reopening at
    // the end confirms it.
    EXPECT_EQ(store.FailedWrites(), 0);
  }
  // Clears the obstacle so that the last check opens the save in the ordinary way.
  fs::remove_all(file + "-shm");
  EXPECT_EQ(SqliteStore(file).GetInt("coins"), 1000);
}

TEST(SqliteStoreTest, LockedFileIsLeftAloneAndTheRunUsesMemory) {
  TempFolder folder;
  const std::string file = folder.File("save.db");
  { SqliteStore(file).SetInt("coins", 9); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // Stricter than the lock in the busy test: exclusive locking mode keeps readers out as well, so
  // the store cannot even open the save.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  CaptureSink log;
  {
    SqliteStoreSettings impatient;
    impatient.BusyTimeoutMs = 0;
    SqliteStore store(file, impatient);
    EXPECT_FALSE(store.IsPersistent());
    // A lock is no sign of damage, so the file must not be moved aside while another program is
    // using it.
    EXPECT_TRUE(store.MovedAsidePath().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "will not be saved"));
    // Goes to memory alone; the last line of the test still finds 9 in the file.
    store.SetInt("coins", 1);
    EXPECT_EQ(store.GetInt("coins"), 1);
  }
  // The lock has to be released first, or the final read would fall back to memory too.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(folder.Matching("save.db.corrupt-").empty());
  EXPECT_EQ(SqliteStore(file).GetInt("coins"), 9);
}

TEST(DataDirectoryTest, FollowsXdgAndFallsBackToHome) {
  TempFolder folder;
  // Moves the home folder into the temporary one, so that the fallback creates nothing in the real
  // home.
  ScopedEnv home("HOME", folder.path.string().c_str());
  {
    ScopedEnv xdg("XDG_DATA_HOME", (folder.path / "xdg").string().c_str());
    EXPECT_EQ(DefaultDataDirectory(), (folder.path / "xdg" / "mirthbay").string());
  }
  // Neither a relative path nor an empty value counts as a setting; both lead to .local/share
  // under HOME.
  for (const char* ignored : {"relative/path", ""}) {
    ScopedEnv xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(DefaultDataDirectory(), (folder.path / ".local" / "share" / "mirthbay").string()) << ignored;
  }
  // Nothing in this test creates these folders, so asking for the directory must have made them.
  EXPECT_TRUE(fs::is_directory(folder.path / "xdg" / "mirthbay"));
  EXPECT_TRUE(fs::is_directory(folder.path / ".local" / "share" / "mirthbay"));
}

}  // namespace
}  // namespace engine

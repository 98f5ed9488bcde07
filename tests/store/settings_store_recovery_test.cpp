/*
 * Puts the settings store through killed processes, damaged files and unusable directories, and
 * checks that it opens and works each time. Values written before a kill come back, an unreadable
 * file is renamed and replaced by an empty store, and where nothing can be written the values live
 * in memory. The tests prepare real files in a temporary directory while no store has them open,
 * then open a store and compare its values, the directory's contents and the captured log.
 */
#include "platform/store/settings_store.h"

#include "tests/store/store_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace drav {
namespace {

namespace fs = std::filesystem;

// In a forked child, opens the store in dataDir, runs body on it and kills itself with
// SIGKILL as soon as body returns, while the store is still open: no destructor, close or
// exit handler runs. Returns true when the child died that way.
bool WriteThenKill(const fs::path& dataDir, const std::function<void(SettingsStore&)>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // Opened after the fork, because an SQLite connection must not be carried from a parent
        // into its child.
        SettingsStore store(dataDir);
        // The body runs in the child's copy of memory: a failed expectation there would not reach
        // the parent, which sees only how the child died.
        body(store);
        raise(SIGKILL);
        _exit(3);  // not reached
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    // The signal is compared as well, so a child that crashed early, with SIGSEGV for example,
    // does not pass for one that finished its writes.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Searching backwards from position 0 can match only at the start of the name, which makes
        // this a prefix test.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

// Builds a real settings file with enough keys to span many pages.
void MakeFullStore(const fs::path& dir) {
    // The store closes when the function returns, so callers can damage the file without a
    // connection open on it.
    SettingsStore store(dir);
    // 400 values of 200 bytes are 80,000 bytes, about twenty pages of 4096.
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
    store.SetInt("CoinsDRAV", 7);
}

// Makes a plain SQLite database from fixed statements, as another program would.
void MakeSqlite(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this function; the calling test would go on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

void Truncate(const fs::path& file, std::uintmax_t size) { fs::resize_file(file, size); }

void Overwrite(const fs::path& file, std::size_t offset, const std::string& bytes) {
    std::string content = test::ReadBytes(file);
    // The file keeps its length as long as the new bytes end within it. An offset past the end
    // throws std::out_of_range.
    content.replace(offset, bytes.size(), bytes);
    test::WriteBytes(file, content);
}

std::string Garbage(std::size_t size) {
    // The fixed seed makes equal sizes give equal bytes, so a test can call this again to get the
    // content it expects instead of keeping a copy.
    std::mt19937 random(617);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xff);
    return bytes;
}

class SettingsStoreRecovery : public ::testing::Test {
  protected:
    fs::path File() const { return dir.Path() / "settings.db"; }
    test::TempDir dir;
};

TEST_F(SettingsStoreRecovery, ValuesSurviveAKilledProcess) {
    ASSERT_TRUE(WriteThenKill(dir.Path(), [](SettingsStore& store) {
        for (int coins = 1; coins <= 50; ++coins) store.SetInt("CoinsDRAV", coins);
        store.SetFloat("Speed_Views", 1.75f);
        store.SetString("NickName", "Guest_4242");
        store.SetInt("SaveGame", 1);
    }));
    // The write-ahead log is still there: the values were never checkpointed by a clean close.
    EXPECT_TRUE(fs::exists(dir.Path() / "settings.db-wal"));

    SettingsStore store(dir.Path());
    EXPECT_TRUE(store.IsPersistent());
    // Fifty writes to one key must leave the last one, not an earlier state of the log.
    EXPECT_EQ(store.GetInt("CoinsDRAV"), 50);
    EXPECT_EQ(store.GetFloat("Speed_Views"), 1.75f);
    EXPECT_EQ(store.GetString("NickName"), "Guest_4242");
    EXPECT_EQ(store.GetInt("SaveGame"), 1);
}

TEST_F(SettingsStoreRecovery, DamagedFileIsMovedAsideAndPlayGoesOn) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir, const fs::path& file)> damage;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const fs::path&, const fs::path& f) { test::WriteBytes(f, Garbage(8192)); }},
        {"a text file",
         [](const fs::path&, const fs::path& f) { test::WriteBytes(f, "Lang=EN\n"); }},
        {"bad header",
         [](const fs::path& d, const fs::path& f) {
             MakeFullStore(d);
             // A real file starts with "SQLite format 3", so this changes a single character and
             // leaves the pages whole.
             Overwrite(f, 0, "SQLite format 2");
         }},
        {"truncated to half",
         [](const fs::path& d, const fs::path& f) {
             MakeFullStore(d);
             Truncate(f, fs::file_size(f) / 2);
         }},
        {"truncated to its header",
         [](const fs::path& d, const fs::path& f) {
             MakeFullStore(d);
             // 100 bytes is exactly SQLite's file header; even the rest of the first page is gone.
             Truncate(f, 100);
         }},
        {"damaged table page",
         [](const fs::path& d, const fs::path& f) {
             MakeFullStore(d);
             // With 4096-byte pages this begins 8 bytes into the second page. The header and the
             // first page stay intact, so the damage shows only when later pages are read.
             Overwrite(f, 4096 + 8, Garbage(1000));
         }},
        {"wrong schema",
         [](const fs::path&, const fs::path& f) {
             // This and the next case are sound databases to SQLite; only their tables show that
             // they are not the store's.
             MakeSqlite(f,
                        "CREATE TABLE settings(name TEXT, data BLOB);"
                        "INSERT INTO settings VALUES('CoinsDRAV', x'07');");
         }},
        {"another program's database",
         [](const fs::path&, const fs::path& f) {
             MakeSqlite(f, "CREATE TABLE scores(v INTEGER);");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory for each case keeps the counts of renamed files and log lines below at one.
        test::TempDir caseDir;
        const fs::path file = caseDir.Path() / "settings.db";
        c.damage(caseDir.Path(), file);
        const std::string damagedBytes = test::ReadBytes(file);

        // The capture spans both openings, so a single "moved it aside" line also proves that the
        // second one found a usable file.
        test::LogCapture log;
        {
            SettingsStore store(caseDir.Path());
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.HasKey("CoinsDRAV"));
            store.SetInt("CoinsDRAV", 25);
        }
        // The inner scope has closed the first store, so this reads the value back from disk.
        EXPECT_EQ(SettingsStore(caseDir.Path()).GetInt("CoinsDRAV"), 25);

        EXPECT_EQ(log.CountLines("moved it aside"), 1) << log.Text();
        EXPECT_EQ(log.CountLines("[warning] settings store: " + file.string() + " is unreadable"),
                  1)
            << log.Text();
        const auto aside = FilesStartingWith(caseDir.Path(), "settings.db.corrupt-");
        // An ASSERT, because aside[0] is read next.
        ASSERT_EQ(aside.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps the binary content out of the failure message.
        EXPECT_TRUE(test::ReadBytes(aside[0]) == damagedBytes)
            << "the damaged file is kept as it was";
    }
}

TEST_F(SettingsStoreRecovery, EmptyFileIsAFreshStoreNotDamage) {
    // SQLite takes a file of zero bytes for a new, empty database, so nothing may be renamed or
    // logged here.
    test::WriteBytes(File(), "");
    test::LogCapture log;
    SettingsStore store(dir.Path());
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("Complite", 1);
    EXPECT_EQ(store.GetInt("Complite"), 1);
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "settings.db.corrupt-").empty());
    EXPECT_EQ(log.Text(), "");
}

// A crash leaves a log beside the file; when the file is then found damaged, the log goes
// aside with it and the fresh store starts empty.
TEST_F(SettingsStoreRecovery, LogOfADamagedFileStaysWithIt) {
    MakeFullStore(dir.Path());
    ASSERT_TRUE(
        WriteThenKill(dir.Path(), [](SettingsStore& store) { store.SetInt("CoinsDRAV", 99); }));
    ASSERT_TRUE(fs::exists(dir.Path() / "settings.db-wal"));
    // Cuts the file to its first three pages, 12,288 bytes, while the log beside it stays whole.
    Truncate(File(), 3 * 4096);

    test::LogCapture log;
    {
        SettingsStore store(dir.Path());
        EXPECT_TRUE(store.IsPersistent());
        // The file held 7 and the log 99; a missing key shows that neither found its way into the
        // fresh store.
        EXPECT_FALSE(store.HasKey("CoinsDRAV"));
        EXPECT_FALSE(store.HasKey("key1"));
        store.SetInt("Complite", 2);
    }
    EXPECT_EQ(log.CountLines("moved it aside"), 1) << log.Text();
    EXPECT_EQ(SettingsStore(dir.Path()).GetInt("Complite"), 2);
    const auto aside = FilesStartingWith(dir.Path(), "settings.db.corrupt-");
    EXPECT_EQ(aside.size(), 2u) << "the file and its log";
}

TEST_F(SettingsStoreRecovery, MovedAsideFilesNeverOverwriteEachOther) {
    for (int round = 0; round < 3; ++round) {
        // Replaces the fresh database left by the round before, whose store has closed by now. The
        // rounds follow at once, so the new names must differ even when made in quick succession.
        test::WriteBytes(File(), "damaged " + std::to_string(round));
        test::LogCapture log;
        SettingsStore store(dir.Path());
        ASSERT_TRUE(store.IsPersistent());
    }
    EXPECT_EQ(FilesStartingWith(dir.Path(), "settings.db.corrupt-").size(), 3u);
}

// The log must already be capturing when this is called, since opening the store is what reports
// the error. The counts of one show that the three writes add no further reports.
void ExpectWorksInMemory(const fs::path& dataDir, const test::LogCapture& log) {
    SettingsStore store(dataDir);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.FilePath().empty());
    store.SetInt("CoinsDRAV", 30);
    store.SetFloat("Speed_Views", 2.0f);
    store.SetString("Lang", "KR");
    EXPECT_EQ(store.GetInt("CoinsDRAV"), 30);
    EXPECT_EQ(store.GetFloat("Speed_Views"), 2.0f);
    EXPECT_EQ(store.GetString("Lang"), "KR");
    EXPECT_EQ(log.CountLines("[error] settings store: cannot use " + dataDir.string()), 1)
        << log.Text();
    EXPECT_EQ(log.CountLines("kept in memory"), 1) << log.Text();
}

TEST_F(SettingsStoreRecovery, DirectoryThatCannotBeMadeFallsBackToMemory) {
    // A regular file where a parent directory is needed makes creation fail for root too, so this
    // test needs no skip.
    test::WriteBytes(dir.Path() / "plain-file", "x");
    test::LogCapture log;
    ExpectWorksInMemory(dir.Path() / "plain-file" / "drav617", log);
}

TEST_F(SettingsStoreRecovery, ReadOnlyDirectoryFallsBackToMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    const fs::path readOnly = dir.Path() / "read-only";
    fs::create_directory(readOnly);
    test::WriteBytes(readOnly / "settings.db", Garbage(512));
    // Read and search rights still let the file be opened, but nothing in the directory can be
    // created or renamed, so the damaged file cannot be moved aside.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    {
        test::LogCapture log;
        ExpectWorksInMemory(readOnly, log);
    }
    // Write access has to return before the temporary directory's contents can be deleted.
    fs::permissions(readOnly, fs::perms::owner_all);
    EXPECT_EQ(test::ReadBytes(readOnly / "settings.db"), Garbage(512)) << "left untouched";
}

}  // namespace
}  // namespace drav

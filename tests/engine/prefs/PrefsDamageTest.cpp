// Damaged files are moved aside and play goes on; sound files that cannot be used right now are
// left alone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <random>
#include <set>

#include "PrefsTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"

namespace {

using engine::LogCapture;
using engine::PrefsStore;
using prefs_test::RawQuery;
using prefs_test::ReadFile;
using prefs_test::TempDir;
using prefs_test::WriteFile;

// The fixed seed makes mt19937 yield the same sequence on every run, so a failing case can be
// repeated; the cast keeps the low eight bits of each draw.
std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng());
  return s;
}

// A real store with enough rows to span many pages, closed so that everything is in the main file.
void MakeBigStore(const std::string& path) {
  // ASSERT_TRUE leaves only this helper when it fails, so a caller carries on with whatever is at
  // the path.
  PrefsStore s;
  ASSERT_TRUE(s.Open(path));
  // 400 values of 200 characters come to about 80,000 bytes, far above the three 4096-byte blocks
  // that the scribbling case below requires.
  for (int i = 0; i < 400; ++i)
    s.SetString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
  s.Close();
}

// One way to spoil a store: damage runs on the path before any store under test opens it, and
// reason must appear as a substring of what Open logs.
struct DamageCase {
  const char* what;
  std::function<void(const std::string& path)> damage;
  const char* reason;  // part of the logged error
};

const DamageCase kDamage[] = {
    {"random bytes", [](const std::string& p) { WriteFile(p, RandomBytes(10000, 7)); },
     "not a database"},
    {"a text file", [](const std::string& p) { WriteFile(p, "levelWin=12\nlevelPlay=13\n"); },
     "not a database"},
    {"a truncated store",
     [](const std::string& p) {
       MakeBigStore(p);
       // The front half keeps SQLite's file header, so the file still looks like a database but
       // lacks pages; hence the expected reason is "damaged" and not "not a database".
       std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
     },
     "damaged"},
    {"a store with a scribbled page",
     [](const std::string& p) {
       MakeBigStore(p);
       std::string bytes = ReadFile(p);
       ASSERT_GT(bytes.size(), 3 * 4096u);
       // Overwrites bytes 4104 to 8191: the second 4096-byte block except its first eight bytes.
       // The first block, with the file header, stays intact, so the fault shows only when the
       // contents are checked. The size assertion above keeps the loop inside the string.
       for (size_t i = 4096 + 8; i < 2 * 4096; ++i) bytes[i] = char(0x5a);
       WriteFile(p, bytes);
     },
     "damaged"},
    {"another program's database",
     [](const std::string& p) {
       RawQuery(p,
                "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('a', 1);");
     },
     "not a prefs store"},
    {"a prefs table of another layout",
     [](const std::string& p) {
       // The table has the expected name, but two columns where the store's own table takes three
       // values (see the 'huge' row below). With the id and version set, the expected reason moves
       // on from "not a prefs store" to the layout.
       RawQuery(p,
                "CREATE TABLE prefs(k TEXT PRIMARY KEY, v); PRAGMA application_id=1195536486;"
                "PRAGMA user_version=1; INSERT INTO prefs VALUES('a', 1);");
     },
     "unknown layout"},
    {"garbage with a write-ahead log beside it",
     [](const std::string& p) {
       WriteFile(p, RandomBytes(8192, 11));
       WriteFile(p + "-wal", RandomBytes(5000, 12));
     },
     "not a database"},
};

// The parameter is an index into kDamage, not the case itself.
class DamageTest : public ::testing::TestWithParam<int> {};

TEST_P(DamageTest, IsMovedAsideLoggedAndAFreshStoreWorks) {
  const auto& c = kDamage[GetParam()];
  SCOPED_TRACE(c.what);
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  c.damage(path);
  // The snapshots must be taken after the damage and before Open, which moves these files away and
  // puts a fresh store at the same path.
  const std::string original = ReadFile(path);
  const bool hadWal = std::filesystem::exists(path + "-wal");
  const std::string originalWal = hadWal ? ReadFile(path + "-wal") : "";

  LogCapture log;
  PrefsStore s;
  EXPECT_TRUE(s.Open(path)) << log.Text();
  EXPECT_EQ(s.path(), path);
  EXPECT_TRUE(log.Contains("is damaged")) << log.Text();
  EXPECT_TRUE(log.Contains("moved aside")) << log.Text();
  EXPECT_TRUE(log.Contains(c.reason)) << log.Text();
  EXPECT_EQ(log.entries().at(0).level, engine::LogLevel::Error);

  // The damaged file is kept byte for byte, and its log with it.
  const auto kept = dir.Matching("prefs.db.corrupt-");
  // Fatal on a mismatch, because kept[0] and kept[1] are indexed below.
  ASSERT_EQ(kept.size(), hadWal ? 2u : 1u) << testing::PrintToString(kept);
  // Comparing inside EXPECT_TRUE keeps thousands of binary bytes out of the failure message.
  EXPECT_TRUE(ReadFile(dir.File(kept[0])) == original) << "kept copy differs from the damaged file";
  if (hadWal) {
    // This relies on Matching listing the shorter name first; the log must carry the same suffix
    // as its store to remain paired with it.
    EXPECT_EQ(kept[1], kept[0] + "-wal");
    EXPECT_TRUE(ReadFile(dir.File(kept[1])) == originalWal) << "kept log differs";
  }
  EXPECT_TRUE(log.Contains(kept[0])) << "the log names the kept copy";

  // Play goes on with a fresh, empty store that saves.
  EXPECT_FALSE(s.HasKey("key1"));
  // "key1" comes from MakeBigStore and "a" from the two SQL cases, so neither may leak into the
  // new store.
  EXPECT_FALSE(s.HasKey("a"));
  s.SetInt("levelWin", 3);
  ASSERT_TRUE(s.Commit());
  s.Close();
  // Cleared so that the count below covers only the second Open, which must log nothing.
  log.Clear();
  ASSERT_TRUE(s.Open(path));
  EXPECT_EQ(s.GetInt("levelWin"), 0 + 3);
  EXPECT_EQ(log.entries().size(), 0u) << log.Text();
  // Closed before the raw query because an open store keeps its file locked against others.
  s.Close();
  EXPECT_EQ(RawQuery(path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

// Range excludes its end, so the seven rows give indices 0 to 6, and a row added to kDamage is run
// without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, DamageTest, ::testing::Range(0, int(std::size(kDamage))));

TEST(PrefsDamage, TwoDamagedFilesInOneSecondAreBothKept) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  LogCapture log;
  for (int i = 0; i < 2; ++i) {
    // Scoped to the loop body, so the first store has let go of the path before the second round
    // overwrites it with broken text.
    PrefsStore s;
    WriteFile(path, "broken #" + std::to_string(i) + std::string(600, 'x'));
    EXPECT_TRUE(s.Open(path));
  }
  const auto kept = dir.Matching("prefs.db.corrupt-");
  ASSERT_EQ(kept.size(), 2u);
  // The first nine characters are exactly "broken #0" or "broken #1"; a set makes the order of the
  // kept files irrelevant.
  std::set<std::string> contents{ReadFile(dir.File(kept[0])).substr(0, 9),
                                 ReadFile(dir.File(kept[1])).substr(0, 9)};
  EXPECT_EQ(contents, (std::set<std::string>{"broken #0", "broken #1"}));
}

// SQLite itself treats a zero-length file as a valid empty database, so nothing is logged or
// moved.
TEST(PrefsDamage, EmptyFileIsTakenAsANewStore) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  WriteFile(path, "");
  LogCapture log;
  PrefsStore s;
  EXPECT_TRUE(s.Open(path));
  EXPECT_EQ(log.entries().size(), 0u) << log.Text();
  EXPECT_TRUE(dir.Matching("prefs.db.corrupt-").empty());
}

TEST(PrefsDamage, UnreadableRowsAreSkippedAndTheRestLoads) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    // There is no Commit here: the value reaches the file when the store goes out of scope, which
    // the check for 5 below depends on.
    s.SetInt("good", 5);
  }
  // A hand edit: an integer beyond 32 bits.
  RawQuery(path, "INSERT INTO prefs VALUES('huge', 0, 99999999999)");
  LogCapture log;
  PrefsStore s;
  ASSERT_TRUE(s.Open(path));
  EXPECT_TRUE(log.Contains("ignored 1 unreadable")) << log.Text();
  EXPECT_EQ(s.GetInt("good"), 5);
  EXPECT_FALSE(s.HasKey("huge"));
  EXPECT_TRUE(dir.Matching("prefs.db.corrupt-").empty());
  s.DeleteAll();  // removes the unreadable row too, although memory never held it
  // DeleteAll is not committed explicitly, so Close has to write it before the raw count.
  s.Close();
  EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM prefs"), std::vector<std::string>{"0"});
}

// ----- sound files that cannot be used now: never moved, never written -----

TEST(PrefsLocked, SecondStoreOnTheSameFileStaysInMemoryAndTouchesNothing) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  // Stays open while the second store tries the same path; that is what holds the lock.
  PrefsStore first;
  ASSERT_TRUE(first.Open(path));
  first.SetInt("levelWin", 7);
  ASSERT_TRUE(first.Commit());

  LogCapture log;
  PrefsStore second;
  EXPECT_FALSE(second.Open(path));
  EXPECT_TRUE(log.Contains("left untouched")) << log.Text();
  EXPECT_TRUE(log.Contains("locked")) << log.Text();
  // An empty path marks a store with no file behind it.
  EXPECT_EQ(second.path(), "");
  EXPECT_FALSE(second.HasKey("levelWin"));
  second.SetInt("levelWin", 1);  // works in memory, never reaches the file
  EXPECT_EQ(second.GetInt("levelWin"), 1);
  EXPECT_FALSE(second.Commit()) << "nothing is saved, and a commit must not claim it";
  EXPECT_TRUE(second.dirty());
  second.Close();
  EXPECT_TRUE(dir.Matching("prefs.db.corrupt-").empty());

  first.SetInt("levelPlay", 8);
  EXPECT_TRUE(first.Commit());
  first.Close();
  // Reopening reads from the file, so 7 and 8 prove that the second store's 1 never got there.
  ASSERT_TRUE(first.Open(path));
  EXPECT_EQ(first.GetInt("levelWin"), 7);
  EXPECT_EQ(first.GetInt("levelPlay"), 8);
}

TEST(PrefsLocked, FileFromANewerVersionIsLeftAlone) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("levelWin", 7);
  }
  RawQuery(path, "PRAGMA user_version=2");
  // Read after the version is raised, so the comparison covers only what the store does from Open
  // to Close.
  const std::string before = ReadFile(path);
  LogCapture log;
  PrefsStore s;
  EXPECT_FALSE(s.Open(path));
  EXPECT_TRUE(log.Contains("newer version")) << log.Text();
  EXPECT_FALSE(s.HasKey("levelWin"));
  s.SetInt("levelWin", 1);
  EXPECT_FALSE(s.Commit());
  s.Close();
  EXPECT_TRUE(ReadFile(path) == before) << "the newer file was changed";
  EXPECT_TRUE(dir.Matching("prefs.db.corrupt-").empty());
}

TEST(PrefsLocked, PathThatIsAFolderIsLeftAlone) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  std::filesystem::create_directory(path);
  LogCapture log;
  PrefsStore s;
  EXPECT_FALSE(s.Open(path));
  EXPECT_TRUE(log.Contains("cannot use the store")) << log.Text();
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_TRUE(dir.Matching("prefs.db.corrupt-").empty());
}

TEST(PrefsLocked, OpenCreatesMissingFolders) {
  TempDir dir;
  // Neither "a" nor "b" exists yet, so Open has to create both levels.
  const std::string path = dir.File("a/b/prefs.db");
  PrefsStore s;
  EXPECT_TRUE(s.Open(path));
  s.SetInt("x", 1);
  s.Close();
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace

// Typed reads and writes, persistence, commit batching, odd text and failed writes.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <bit>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "PrefsTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"

namespace {

using engine::LogCapture;
using engine::PrefsStore;
using prefs_test::CountWalCommits;
using prefs_test::RawQuery;
using prefs_test::TempDir;

// The cases compare results as text. HasKey needs the bool overload, since a bool passed to the
// int one would print as "1" instead of "true".
std::string Str(int v) { return std::to_string(v); }
// to_string prints six decimals, so 2.5f becomes "2.500000". That is too coarse to prove exact
// storage, which FloatsKeepTheirExactBits checks by bit pattern.
std::string Str(float v) { return std::to_string(v); }
std::string Str(bool v) { return v ? "true" : "false"; }

using Step = std::function<void(PrefsStore&)>;
// Each step runs long after its factory has returned, so the lambda captures copies; capturing k
// by reference would leave it dangling.
Step Int(const std::string& k, int v) {
  return [=](PrefsStore& s) { s.SetInt(k, v); };
}
Step Flt(const std::string& k, float v) {
  return [=](PrefsStore& s) { s.SetFloat(k, v); };
}
Step Txt(const std::string& k, const std::string& v) {
  return [=](PrefsStore& s) { s.SetString(k, v); };
}
Step Del(const std::string& k) {
  return [=](PrefsStore& s) { s.DeleteKey(k); };
}
Step DelAll() {
  return [](PrefsStore& s) { s.DeleteAll(); };
}

// One scenario: steps run in order on a new store, then read flattens whatever matters into one
// string to match expected. In the file modes read runs twice, before and after reopening, so it
// must give the same text both times.
struct TypedCase {
  const char* what;
  std::vector<Step> steps;
  std::function<std::string(const PrefsStore&)> read;
  std::string expected;
};

// TypedTest picks a case by its index here, and the suite takes its size from this array, so a new
// entry is run in every mode without further changes.
const TypedCase kTypedCases[] = {
    {"int round-trips",
     {Int("a", 42)},
     [](const PrefsStore& s) { return Str(s.GetInt("a", 7)); },
     "42"},
    {"int extremes",
     {Int("lo", INT_MIN), Int("hi", INT_MAX)},
     [](const PrefsStore& s) { return Str(s.GetInt("lo")) + " " + Str(s.GetInt("hi")); },
     Str(INT_MIN) + " " + Str(INT_MAX)},
    {"missing int gives the caller's default",
     {},
     [](const PrefsStore& s) { return Str(s.GetInt("none", 7)); },
     "7"},
    {"missing int without default is 0",
     {},
     [](const PrefsStore& s) { return Str(s.GetInt("none")); },
     "0"},
    {"float round-trips",
     {Flt("f", 2.5f)},
     [](const PrefsStore& s) { return Str(s.GetFloat("f", 1.f)); },
     Str(2.5f)},
    {"missing float gives default",
     {},
     [](const PrefsStore& s) { return Str(s.GetFloat("none", 1.25f)); },
     Str(1.25f)},
    {"string round-trips",
     {Txt("s", "hello")},
     [](const PrefsStore& s) { return s.GetString("s", "d"); },
     "hello"},
    {"missing string gives default",
     {},
     [](const PrefsStore& s) { return s.GetString("none", "d"); },
     "d"},
    {"empty string is a value, not a missing key",
     {Txt("s", "")},
     [](const PrefsStore& s) { return Str(s.HasKey("s")) + "[" + s.GetString("s", "d") + "]"; },
     "true[]"},
    {"int read as float gives default",
     {Int("a", 3)},
     [](const PrefsStore& s) { return Str(s.GetFloat("a", 9.5f)); },
     Str(9.5f)},
    {"int read as string gives default",
     {Int("a", 3)},
     [](const PrefsStore& s) { return s.GetString("a", "d"); },
     "d"},
    {"numeric text read as int gives default",
     {Txt("a", "12")},
     [](const PrefsStore& s) { return Str(s.GetInt("a", -1)); },
     "-1"},
    {"float read as int gives default",
     {Flt("a", 4.f)},
     [](const PrefsStore& s) { return Str(s.GetInt("a", -1)); },
     "-1"},
    {"same type overwrites",
     {Int("a", 1), Int("a", 2)},
     [](const PrefsStore& s) { return Str(s.GetInt("a")); },
     "2"},
    {"another type replaces the key",
     {Int("a", 3), Txt("a", "x")},
     [](const PrefsStore& s) { return Str(s.GetInt("a", -1)) + " " + s.GetString("a"); },
     "-1 x"},
    {"float replaced by int",
     {Flt("a", 1.5f), Int("a", 2)},
     [](const PrefsStore& s) { return Str(s.GetFloat("a", -1.f)) + " " + Str(s.GetInt("a")); },
     Str(-1.f) + " 2"},
    {"HasKey is true for every type",
     {Int("i", 0), Flt("f", 0.f), Txt("s", "0")},
     [](const PrefsStore& s) {
       // All three stored values are zero or "0", so HasKey must report presence and not whether
       // the value is truthy. "x" was never set and gives the closing "false".
       return Str(s.HasKey("i")) + Str(s.HasKey("f")) + Str(s.HasKey("s")) + Str(s.HasKey("x"));
     },
     "truetruetruefalse"},
    {"deleted key reads as default",
     {Int("a", 1), Int("b", 2), Del("a")},
     [](const PrefsStore& s) {
       // The default 5 shows that the deleted 1 is gone, while b keeps its 2.
       return Str(s.HasKey("a")) + " " + Str(s.GetInt("a", 5)) + " " + Str(s.GetInt("b"));
     },
     "false 5 2"},
    {"deleting a missing key changes nothing",
     {Int("b", 2), Del("a")},
     [](const PrefsStore& s) { return Str(s.GetInt("b")) + Str(s.HasKey("a")); },
     "2false"},
    {"delete then set again",
     {Int("a", 1), Del("a"), Txt("a", "back")},
     [](const PrefsStore& s) { return s.GetString("a"); },
     "back"},
    {"DeleteAll removes every key",
     {Int("i", 1), Flt("f", 1.f), Txt("s", "1"), DelAll()},
     [](const PrefsStore& s) {
       return Str(s.HasKey("i")) + Str(s.HasKey("f")) + Str(s.HasKey("s")) + Str(s.GetInt("i", 9));
     },
     "falsefalsefalse9"},
    {"keys set after DeleteAll stay",
     {Int("old", 1), DelAll(), Int("new", 2), Int("old", 3)},
     [](const PrefsStore& s) { return Str(s.GetInt("old")) + " " + Str(s.GetInt("new")); },
     "3 2"},
    {"deleted after DeleteAll",
     {Int("a", 1), DelAll(), Int("a", 2), Del("a")},
     [](const PrefsStore& s) { return Str(s.HasKey("a")); },
     "false"},
};

// Memory: no file. OneCommit: every step, one commit, reopen. CommitEachStep: a commit after
// every step, so that deletes and type changes hit rows already in the file, then reopen.
enum class Mode { Memory, OneCommit, CommitEachStep };

// The int is an index into kTypedCases.
class TypedTest : public ::testing::TestWithParam<std::tuple<int, Mode>> {};

// Reads are checked first against the open store, with changes possibly still uncommitted, and
// then against what a reopened store loads from the file.
TEST_P(TypedTest, ReadsWhatWasWritten) {
  const auto& c = kTypedCases[std::get<0>(GetParam())];
  const Mode mode = std::get<1>(GetParam());
  SCOPED_TRACE(c.what);
  PrefsStore s;
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  if (mode == Mode::Memory) {
    s.OpenInMemory();
  } else {
    ASSERT_TRUE(s.Open(path));
  }
  for (const auto& step : c.steps) {
    step(s);
    if (mode == Mode::CommitEachStep) {
      // With {Int("a", 3), Txt("a", "x")} the text now has to replace an int row that is already
      // saved; in OneCommit mode the file only ever sees the final text.
      ASSERT_TRUE(s.Commit());
    }
  }
  EXPECT_EQ(c.read(s), c.expected) << "before reopening";
  if (mode == Mode::Memory) return;
  // After CommitEachStep, or for a case without steps, nothing is pending here, and Commit must
  // still return true.
  ASSERT_TRUE(s.Commit());
  s.Close();
  // The same object is opened again, so this also covers reuse of a store after Close.
  ASSERT_TRUE(s.Open(path));
  EXPECT_EQ(c.read(s), c.expected) << "after reopening";
}

// Range leaves out its end value, so the indexes stop at the last case. 23 cases in 3 modes make
// 69 tests.
INSTANTIATE_TEST_SUITE_P(Cases, TypedTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(kTypedCases))),
                                            ::testing::Values(Mode::Memory, Mode::OneCommit,
                                                              Mode::CommitEachStep)));

TEST(PrefsStore, CloseCommitsAndReopenKeepsEverything) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.path(), path);
    s.SetInt("levelWin", 12);
    s.SetFloat("volume", 0.75f);
    s.SetString("dayGetAwardTimesDay", "2024-05-01");
    // The changes are still pending at this point, so finding them in the file later proves that
    // the destructor saved them.
    EXPECT_TRUE(s.dirty());
  }  // destroyed without an explicit commit
  PrefsStore s;
  ASSERT_TRUE(s.Open(path));
  EXPECT_EQ(s.GetInt("levelWin"), 12);
  // 0.75 has an exact binary form, so comparing with == is sound here.
  EXPECT_EQ(s.GetFloat("volume"), 0.75f);
  EXPECT_EQ(s.GetString("dayGetAwardTimesDay"), "2024-05-01");
  // Loading and reading must not count as changes.
  EXPECT_FALSE(s.dirty());
  s.Close();
  // RawQuery uses its own connection, so this counts rows in the file itself: one for each key set
  // above.
  EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM prefs"), std::vector<std::string>{"3"});
}

// Transactions are counted in the write-ahead log (one commit frame each). SQLite writes no
// page whose bytes stay the same, so triggers added to the file count every row written into a
// side table: any row write, needed or not, then changes a page and shows as a commit, and the
// final count is the exact number of rows written.
TEST(PrefsStore, CommitWritesOneTransactionAndOnlyWhenSomethingChanged) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  // SQLite names its write-ahead log after the database file with "-wal" added.
  const std::string wal = path + "-wal";
  PrefsStore s;
  // Opening the store once creates the prefs table, which has to exist before the triggers below
  // can be attached to it.
  ASSERT_TRUE(s.Open(path));
  s.Close();
  RawQuery(path,
           "CREATE TABLE writes(n INTEGER); INSERT INTO writes VALUES(0);"
           "CREATE TRIGGER wi AFTER INSERT ON prefs BEGIN UPDATE writes SET n = n + 1; END;"
           "CREATE TRIGGER wu AFTER UPDATE ON prefs BEGIN UPDATE writes SET n = n + 1; END;"
           "CREATE TRIGGER wd AFTER DELETE ON prefs BEGIN UPDATE writes SET n = n + 1; END;");
  ASSERT_TRUE(s.Open(path));
  // Opening an existing file must commit nothing. With a baseline of 0, the counts below are
  // totals since this Open.
  ASSERT_EQ(CountWalCommits(wal), 0);

  EXPECT_FALSE(s.dirty());
  EXPECT_TRUE(s.Commit());
  EXPECT_EQ(CountWalCommits(wal), 0) << "nothing changed";

  // Each key holds its own number, so key5 is 5 and key6 is 6; the later steps rely on that. With
  // "nan" this makes 101 rows.
  for (int i = 0; i < 100; ++i) s.SetInt("key" + std::to_string(i), i);
  s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(s.dirty());
  EXPECT_TRUE(s.Commit());
  EXPECT_FALSE(s.dirty());
  EXPECT_EQ(CountWalCommits(wal), 1) << "101 changes, one transaction";  // 101 rows written

  EXPECT_TRUE(s.Commit());
  EXPECT_EQ(CountWalCommits(wal), 1) << "second commit with nothing new";

  // Writes that leave every value as it was are no changes.
  s.SetInt("key5", 5);
  // NaN is unequal to itself, so a store that detected changes with a plain == would see a new
  // value here and become dirty.
  s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  // Deleting a key that does not exist must leave the store clean as well.
  s.DeleteKey("missing");
  EXPECT_FALSE(s.dirty());
  EXPECT_TRUE(s.Commit());
  EXPECT_EQ(CountWalCommits(wal), 1);

  // Many writes of one key between commits are one row write.
  for (int v = 6; v < 60; ++v) s.SetInt("key5", v);
  // key6 goes from int to text, which must also cost one row write. Deleting the old row and
  // inserting a new one as separate statements would fire two triggers and spoil the final sum.
  s.SetString("key6", "six");
  EXPECT_TRUE(s.Commit());
  EXPECT_EQ(CountWalCommits(wal), 2);  // 2 rows written

  // The table still holds 101 rows, because the overwrites above added no keys.
  s.DeleteAll();
  EXPECT_TRUE(s.Commit());
  EXPECT_EQ(CountWalCommits(wal), 3);  // 101 rows deleted
  s.DeleteAll();                       // already empty
  EXPECT_FALSE(s.dirty());
  EXPECT_TRUE(s.Commit());
  EXPECT_EQ(CountWalCommits(wal), 3);
  s.Close();
  // 101 rows first written, 2 overwritten and 101 deleted add up to 204.
  EXPECT_EQ(RawQuery(path, "SELECT n FROM writes"), std::vector<std::string>{"204"});
}

TEST(PrefsStore, FloatsKeepTheirExactBits) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  // These are values that a conversion through decimal text or a careless comparison could change:
  // a rounded fraction, a signed zero, a subnormal, the largest float, both infinities and NaN.
  const float values[] = {0.1f,
                          -0.f,
                          1e-40f /* subnormal */,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  PrefsStore s;
  ASSERT_TRUE(s.Open(path));
  for (size_t i = 0; i < std::size(values); ++i) s.SetFloat("f" + std::to_string(i), values[i]);
  // No Commit comes before this, so Close has to write the pending values.
  s.Close();
  ASSERT_TRUE(s.Open(path));
  for (size_t i = 0; i < std::size(values); ++i) {
    // 123 is not among the values, so a lost key cannot pass as a stored one.
    const float got = s.GetFloat("f" + std::to_string(i), 123.f);
    // NaN never equals itself, and its bit pattern is not compared: reading back any NaN is
    // enough.
    if (std::isnan(values[i])) {
      EXPECT_TRUE(std::isnan(got)) << i;
    } else {
      // Bits are compared because -0.f == 0.f is true, so a lost sign would go unnoticed with ==.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(values[i])) << i;
    }
  }
}

TEST(PrefsStore, OddKeysAndValuesRoundTrip) {
  // Each text serves as a key and as a value, so the empty string is also tested as a key. The
  // list covers SQL quoting, LIKE wildcards, Chinese text, bytes that are not valid UTF-8, control
  // characters and a text of 100003 bytes.
  const std::string texts[] = {
      "it's",
      "\"quoted\"",
      "'); DROP TABLE prefs; --",
      "50%_off\\",
      "关卡 12",
      "暂无广告资源",
      "\xff\xfe\x80 not utf-8 \xc3",
      "\t\r\n\x01\x7f",
      "",
      std::string(100000, 'x') + "end",
  };
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  PrefsStore s;
  ASSERT_TRUE(s.Open(path));
  int n = 0;
  for (const auto& t : texts) {
    // The "v:" prefix makes the value differ from its key and keeps it non-empty even for the
    // empty key.
    s.SetString(t, "v:" + t);                       // as a key
    s.SetString("value" + std::to_string(n++), t);  // as a value
  }
  s.Close();
  ASSERT_TRUE(s.Open(path));
  // Counting restarts so that the names value0 to value9 are rebuilt in the order they were
  // written.
  n = 0;
  for (const auto& t : texts) {
    EXPECT_EQ(s.GetString(t, "missing"), "v:" + t) << "key #" << n;
    EXPECT_EQ(s.GetString("value" + std::to_string(n), "missing"), t) << "value #" << n;
    ++n;
  }
  s.Close();
  // Ten texts give 20 rows. A smaller count would mean that two keys had been merged or a row
  // lost.
  EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM prefs"),
            std::vector<std::string>{std::to_string(2 * n)});
}

// A full disk, made real with a file size limit of zero in a child process: commits fail, are
// logged once, keep every change in memory and write all of them once the disk has room again.
TEST(PrefsStoreDeathTest, FailedCommitKeepsChangesForTheNextTry) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    // Saves one row for the child to delete and one for it to overwrite, so its failing commit
    // holds more than inserts.
    PrefsStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("kept", 1);
    s.SetInt("a", 0);
  }
  // Runs in the child process, because the file size limit and the signal setting apply to a whole
  // process and would disturb the other tests. The 0 returned at the end becomes the exit code the
  // parent expects.
  auto child = [&]() -> int {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing
    PrefsStore s;
    PREFS_CHILD_CHECK(s.Open(path));
    LogCapture log;
    s.SetInt("a", 1);
    s.SetString("b", "x");
    s.DeleteKey("kept");
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit full = old;
    // Only the soft limit drops. The hard limit stays, which lets an unprivileged process raise
    // the soft one again afterwards.
    full.rlim_cur = 0;
    PREFS_CHILD_CHECK(setrlimit(RLIMIT_FSIZE, &full) == 0);
    PREFS_CHILD_CHECK(!s.Commit());
    PREFS_CHILD_CHECK(s.dirty());
    PREFS_CHILD_CHECK(!s.Commit());
    // Two commits have failed by now, yet the message may appear only once.
    PREFS_CHILD_CHECK(log.Count("cannot save") == 1);
    // Reads must show the pending changes, including the deletion, although none of them has
    // reached the disk.
    PREFS_CHILD_CHECK(s.GetInt("a") == 1 && s.GetString("b") == "x" && !s.HasKey("kept"));
    s.SetFloat("c", 2.f);  // a change made while failing
    PREFS_CHILD_CHECK(setrlimit(RLIMIT_FSIZE, &old) == 0);
    // This one commit has to carry the three changes from before the failures as well as "c".
    PREFS_CHILD_CHECK(s.Commit());
    PREFS_CHILD_CHECK(!s.dirty());
    PREFS_CHILD_CHECK(log.Contains("works again"));
    s.Close();
    return 0;
  };
  // _Exit ends the child without unwinding the test body, so the child never runs the TempDir
  // destructor and the folder is still there for the parent to check.
  EXPECT_EXIT(std::_Exit(child()), ::testing::ExitedWithCode(0), "");
  PrefsStore s;
  ASSERT_TRUE(s.Open(path));
  EXPECT_EQ(s.GetInt("a"), 1);
  EXPECT_EQ(s.GetString("b"), "x");
  EXPECT_EQ(s.GetFloat("c"), 2.f);
  EXPECT_FALSE(s.HasKey("kept"));
}

TEST(PrefsStore, InMemoryStoreHasNoPathAndCommitsTrivially) {
  PrefsStore s;
  s.OpenInMemory();
  EXPECT_EQ(s.path(), "");
  s.SetInt("a", 1);
  EXPECT_TRUE(s.dirty());
  // Without a file, Commit still succeeds and clears the dirty flag, so callers need no special
  // case for memory stores.
  EXPECT_TRUE(s.Commit());
  EXPECT_FALSE(s.dirty());
  EXPECT_EQ(s.GetInt("a"), 1);
  s.Close();
  // Close drops the contents, as there is no file to keep them.
  EXPECT_FALSE(s.HasKey("a"));
}

// ----- DefaultDataDir -----

class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Save("XDG_DATA_HOME", &xdg_);
    Save("HOME", &home_);
  }
  void TearDown() override {
    Restore("XDG_DATA_HOME", xdg_);
    Restore("HOME", home_);
  }
  // Leaves the optional empty when the variable is unset, which keeps "unset" apart from "set to
  // an empty string". The text is copied because a later setenv may invalidate the pointer from
  // getenv.
  static void Save(const char* name, std::optional<std::string>* into) {
    const char* v = std::getenv(name);
    if (v) *into = v;
  }
  // An empty optional removes the variable. The test below also uses this to set up its cases.
  static void Restore(const char* name, const std::optional<std::string>& v) {
    if (v)
      setenv(name, v->c_str(), 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> xdg_, home_;
};

TEST_F(DataDirTest, FollowsXdgDataHomeOrFallsBackToHome) {
  TempDir dir;
  const std::string xdgDir = dir.File("xdg"), home = dir.File("home");
  // An empty or relative XDG_DATA_HOME must act as if it were unset. The last three cases
  // therefore expect the same folder, and the later two find it already created.
  struct Case {
    const char* what;
    std::optional<std::string> xdg;
    std::string expected;
  } cases[] = {
      {"absolute XDG_DATA_HOME", xdgDir, xdgDir + "/gamebox"},
      {"unset", std::nullopt, home + "/.local/share/gamebox"},
      {"empty", std::string(""), home + "/.local/share/gamebox"},
      {"relative is ignored", std::string("rel/data"), home + "/.local/share/gamebox"},
  };
  setenv("HOME", home.c_str(), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Restore("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(engine::DefaultDataDir(), c.expected);
    // Nothing in the test creates this folder, so DefaultDataDir must have made it, along with any
    // missing parents.
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
}

TEST_F(DataDirTest, UnusableFolderGivesEmptyPathAndLogs) {
  TempDir dir;
  // A plain file stands where the data folder's parent should be, so creating a folder below it
  // has to fail.
  const std::string blocker = dir.File("plainfile");
  prefs_test::WriteFile(blocker, "not a folder");
  setenv("XDG_DATA_HOME", blocker.c_str(), 1);
  LogCapture log;
  EXPECT_EQ(engine::DefaultDataDir(), "");
  EXPECT_TRUE(log.Contains("cannot create the data folder")) << log.Text();
}

}  // namespace

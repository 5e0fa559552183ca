// Per-frame costs of the prefs store: a commit of 100 changed keys into a real file (the target
// is a median of at most 3 ms), the same work on raw SQLite for the wrapper's overhead, a commit
// with nothing changed, and a read.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"

namespace {

// Measures PrefsStore commits on a file in a scratch directory and reads from a store in memory,
// with a hand-written SQLite transaction as the yardstick. The two 100-key benchmarks write the
// same keys with values that change every round, so no write can be skipped as unchanged. Each
// benchmark builds its own store or database, so none sees another's data.
constexpr int kKeys = 100;

class ScratchDir {
 public:
  ScratchDir() {
    std::string t = (std::filesystem::temp_directory_path() / "gb-prefs-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, hence the mutable string. If it fails, dir_ stays
    // empty and the destructor removes nothing.
    if (mkdtemp(t.data())) dir_ = t;
  }
  ~ScratchDir() {
    // With ec, filesystem errors are reported there and not thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string File(const char* name) const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
};

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("GrenadeLevel " + std::to_string(i));
  return keys;
}

void BM_Commit100ChangedKeys(benchmark::State& state) {
  // Declared before the store, so the directory is removed only after the store is destroyed.
  ScratchDir dir;
  engine::PrefsStore store;
  if (!store.Open(dir.File("prefs.db"))) state.SkipWithError("cannot open the store");
  const auto keys = Keys();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    // Round 1 writes 100 to 199 and round 2 writes 200 to 299, so every key differs from its last
    // committed value. The pause leaves only Commit() timed.
    for (int i = 0; i < kKeys; ++i) store.SetInt(keys[i], round * kKeys + i);
    state.ResumeTiming();
    if (!store.Commit()) state.SkipWithError("commit failed");
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Commit100ChangedKeys)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same transaction written directly with SQLite, same settings, same statement.
void BM_RawSqliteCommit100(benchmark::State& state) {
  ScratchDir dir;
  sqlite3* db = nullptr;
  sqlite3_open(dir.File("raw.db").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, type INTEGER NOT NULL, value)"
               " WITHOUT ROWID;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  // The first round inserts the keys; later rounds take the conflict branch and update them.
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key)"
                     " DO UPDATE SET type = excluded.type, value = excluded.value",
                     -1, &upsert, nullptr);
  const auto keys = Keys();
  int round = 0;
  for (auto _ : state) {
    ++round;
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < kKeys; ++i) {
      // SQLITE_STATIC makes SQLite use the pointer without copying, so keys must stay unchanged
      // while the statement runs.
      sqlite3_bind_text(upsert, 1, keys[i].data(), int(keys[i].size()), SQLITE_STATIC);
      sqlite3_bind_int(upsert, 2, 0);
      sqlite3_bind_int(upsert, 3, round * kKeys + i);
      sqlite3_step(upsert);
      sqlite3_reset(upsert);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
      state.SkipWithError("commit failed");
  }
  // sqlite3_close refuses while a statement is still open, so this comes first.
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_RawSqliteCommit100)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// What every frame pays when the game wrote nothing.
void BM_CommitNothingChanged(benchmark::State& state) {
  ScratchDir dir;
  engine::PrefsStore store;
  store.Open(dir.File("prefs.db"));
  store.SetInt("levelWin", 1);
  // Writes the one pending change now, so the timed commits find nothing new.
  store.Commit();
  for (auto _ : state) benchmark::DoNotOptimize(store.Commit());
}
BENCHMARK(BM_CommitNothingChanged);

void BM_GetIntOf1000Keys(benchmark::State& state) {
  engine::PrefsStore store;
  store.OpenInMemory();
  for (int i = 0; i < 1000; ++i) store.SetInt("Level " + std::to_string(i), i);
  const std::string key = "Level 500";
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key, -1));
}
BENCHMARK(BM_GetIntOf1000Keys);

}  // namespace

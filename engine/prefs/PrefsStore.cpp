#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks a database as a prefs store ("GBpf"), so that another program's database at the same
// path is recognised as foreign instead of being written into.
constexpr int kApplicationId = 0x47427066;
constexpr int kSchemaVersion = 1;

constexpr int kInt = 0, kFloat = 1, kString = 2;  // the type column; matches Value's index

// The type column ties each value to its storage class, so a row can only be read back the way
// it was written. NaN floats are stored as NULL (SQLite has no NaN). The checks avoid IN lists:
// SQLite builds a temporary table for an IN list on every write, which made commits many times
// slower.
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs("
    " key TEXT NOT NULL PRIMARY KEY,"
    " type INTEGER NOT NULL CHECK (type >= 0 AND type <= 2),"
    " value,"
    " CHECK (CASE type WHEN 0 THEN typeof(value) = 'integer'"
    "                  WHEN 1 THEN typeof(value) = 'real' OR value IS NULL"
    "                  ELSE typeof(value) = 'text' END)"
    ") WITHOUT ROWID";

// How long Open waits for a lock held by someone else before giving up on the file.
constexpr int kBusyTimeoutMs = 500;

std::string Describe(sqlite3* db, int rc) {
  std::string s = sqlite3_errstr(rc);
  if (db) {
    const char* m = sqlite3_errmsg(db);
    if (m && s != m) s += std::string(": ") + m;
  }
  return s;
}

// Content that SQLite itself calls damaged; everything else (locks, permissions, I/O) is a
// condition of the moment, and the file must be left alone.
bool IsBadContent(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

int Exec(sqlite3* db, const char* sql, std::string* why) {
  char* msg = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK && why) *why = std::string(sql) + ": " + (msg ? msg : sqlite3_errstr(rc));
  sqlite3_free(msg);
  return rc;
}

// Runs a statement and collects the first column of every row as text.
int Rows(sqlite3* db, const char* sql, std::vector<std::string>* out, std::string* why) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* t = sqlite3_column_text(st, 0);
      out->emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  if (rc != SQLITE_OK && why) *why = std::string(sql) + ": " + Describe(db, rc);
  sqlite3_finalize(st);
  return rc;
}

int IntPragma(sqlite3* db, const char* sql, int* value, std::string* why) {
  std::vector<std::string> rows;
  const int rc = Rows(db, sql, &rows, why);
  *value = rc == SQLITE_OK && !rows.empty() ? std::atoi(rows[0].c_str()) : 0;
  return rc;
}

// The columns of the prefs table as "name type notnull pk" lines, to compare with ours.
int ColumnShape(sqlite3* db, std::string* shape, std::string* why) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &st, nullptr);
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* name = sqlite3_column_text(st, 1);
      const auto* type = sqlite3_column_text(st, 2);
      *shape += std::string(name ? reinterpret_cast<const char*>(name) : "") + " " +
                (type ? reinterpret_cast<const char*>(type) : "") + " " +
                std::to_string(sqlite3_column_int(st, 3)) + " " +
                std::to_string(sqlite3_column_int(st, 5)) + ";";
    }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  if (rc != SQLITE_OK && why) *why = "reading the table layout: " + Describe(db, rc);
  sqlite3_finalize(st);
  return rc;
}
constexpr const char* kExpectedShape = "key TEXT 1 1;type INTEGER 1 0;value  0 0;";

bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
  if (a.index() != b.index()) return false;
  // Floats compare by bits, so that NaN equals itself and -0 differs from 0.
  if (a.index() == kFloat)
    return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
           std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

// Moves a damaged store and its side files to "<path>.corrupt-<unix time>" (with "-wal" and
// "-journal" after it, so SQLite can open the kept copy as it was). The write-ahead log must not
// stay behind: SQLite would replay its frames into the fresh store.
bool MoveAside(const std::string& path, std::string* aside, std::string* why) {
  const std::string base =
      path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string target = base;
  std::error_code ec;
  // Never overwrite an earlier kept copy, even if two appear within one second.
  for (int i = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++i)
    target = base + "-" + std::to_string(i);
  fs::rename(path, target, ec);
  if (ec) {
    *why = "cannot move '" + path + "' aside: " + ec.message();
    return false;
  }
  for (const char* side : {"-wal", "-journal"}) {
    if (!fs::exists(path + side, ec)) continue;
    if (fs::file_size(path + side, ec) == 0 && !ec) {  // opened by the check, holds nothing
      fs::remove(path + side, ec);
      continue;
    }
    fs::rename(path + side, target + side, ec);
    if (ec && !fs::remove(path + side, ec)) {
      *why = "cannot move '" + path + side + "' aside: " + ec.message();
      return false;
    }
  }
  fs::remove(path + "-shm", ec);  // only an index of the log, rebuilt from it
  *aside = target;
  return true;
}

}  // namespace

PrefsStore::~PrefsStore() { Close(); }

void PrefsStore::OpenInMemory() { Close(); }

bool PrefsStore::Open(const std::string& path) {
  Close();
  fallback_ = true;  // until the file is open
  if (path.empty()) {
    Debug::LogError("PrefsStore: no store path given; progress is kept in memory only");
    return false;
  }
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  std::string why;
  Attempt a = TryOpen(path, &why);
  if (a == Attempt::BadContent) {
    std::string aside, moveWhy;
    if (!MoveAside(path, &aside, &moveWhy)) {
      Debug::LogError("PrefsStore: the store '" + path + "' is damaged (" + why + ") and " +
                      moveWhy + "; progress is kept in memory only");
      return false;
    }
    Debug::LogError("PrefsStore: the store '" + path + "' is damaged (" + why +
                    "); it was moved aside to '" + aside + "' and a fresh store is started");
    a = TryOpen(path, &why);
    if (a != Attempt::Ok) {
      Debug::LogError("PrefsStore: cannot create a fresh store at '" + path + "' (" + why +
                      "); progress is kept in memory only");
      return false;
    }
  }
  if (a == Attempt::Unavailable) {
    Debug::LogError("PrefsStore: cannot use the store '" + path + "' (" + why +
                    "); the file is left untouched and progress is kept in memory only");
    return false;
  }
  fallback_ = false;
  return true;
}

PrefsStore::Attempt PrefsStore::TryOpen(const std::string& path, std::string* why) {
  values_.clear();
  strayRows_ = false;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](Attempt kind, const std::string& reason) {
    *why = reason;
    values_.clear();
    sqlite3_close_v2(db);
    return kind;
  };
  auto failRc = [&](int code, const std::string& reason) {
    return fail(IsBadContent(code) ? Attempt::BadContent : Attempt::Unavailable, reason);
  };
  if (rc != SQLITE_OK) return failRc(rc, "open: " + Describe(db, rc));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Until the file is known to be a sound store, closing must not fold its write-ahead log into
  // it (or delete the log): a damaged store is kept exactly as it was found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db, "main") == 1)
    return fail(Attempt::Unavailable, "the file is read-only");

  // One engine owns the store and keeps its in-memory copy as the truth, so the file is locked
  // for as long as it is open: a second running copy of the program gets "busy" and stays in
  // memory rather than silently overwriting this one's progress. Exclusive locking also keeps the
  // write-ahead log's index in process memory (no "-shm" file).
  if ((rc = Exec(db, "PRAGMA locking_mode=EXCLUSIVE", why)) != SQLITE_OK) return failRc(rc, *why);
  // The file is checked and identified before anything writes to it, so that a damaged or
  // foreign file is kept exactly as it was found.
  std::vector<std::string> check;
  if ((rc = Rows(db, "PRAGMA integrity_check", &check, why)) != SQLITE_OK) return failRc(rc, *why);
  if (check.size() != 1 || check[0] != "ok")
    return fail(Attempt::BadContent,
                "integrity check failed: " + (check.empty() ? std::string("no answer") : check[0]));

  int appId = 0, version = 0, objects = 0;
  if ((rc = IntPragma(db, "PRAGMA application_id", &appId, why)) != SQLITE_OK ||
      (rc = IntPragma(db, "PRAGMA user_version", &version, why)) != SQLITE_OK ||
      (rc = IntPragma(db, "SELECT count(*) FROM sqlite_schema", &objects, why)) != SQLITE_OK)
    return failRc(rc, *why);
  if (objects == 0 && appId == 0 && version == 0) {
    // A new (or empty) file: lay out the store in one transaction, so a kill halfway leaves an
    // empty file that is laid out again next time.
    if ((rc = Exec(db, "BEGIN IMMEDIATE", why)) != SQLITE_OK) return failRc(rc, *why);
    const std::string setup =
        std::string(kCreateSchema) + "; PRAGMA application_id=" + std::to_string(kApplicationId) +
        "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
    if ((rc = Exec(db, setup.c_str(), why)) != SQLITE_OK) return failRc(rc, *why);
  } else {
    if (appId != kApplicationId)
      return fail(Attempt::BadContent, "not a prefs store (a database of some other kind)");
    if (version > kSchemaVersion)
      return fail(Attempt::Unavailable, "written by a newer version of the program (layout " +
                                            std::to_string(version) + ")");
    std::string shape;
    if ((rc = ColumnShape(db, &shape, why)) != SQLITE_OK) return failRc(rc, *why);
    if (version != kSchemaVersion || shape != kExpectedShape)
      return fail(Attempt::BadContent, "the prefs table has an unknown layout");
  }

  // Write-ahead logging with synchronous=NORMAL: a commit is one append to the log with no fsync,
  // which is cheap enough to do every frame. Once the append returns, the data is in the
  // operating system's cache, so a process killed at any moment (SIGKILL, the phone's task
  // killer, a crash) loses nothing committed, and the log's checksummed frames mean a torn append
  // is simply ignored at the next open, never a damaged store. Only a power cut or kernel crash
  // can drop the newest commits since the last checkpoint, and even then the store stays
  // consistent. FULL would add an fsync to every frame's commit for that rare case.
  std::vector<std::string> mode;
  if ((rc = Rows(db, "PRAGMA journal_mode=WAL", &mode, why)) != SQLITE_OK) return failRc(rc, *why);
  if (mode.empty() || mode[0] != "wal")
    return fail(Attempt::Unavailable, "cannot switch to write-ahead logging (mode " +
                                          (mode.empty() ? std::string("unknown") : mode[0]) + ")");
  if ((rc = Exec(db, "PRAGMA synchronous=NORMAL", why)) != SQLITE_OK) return failRc(rc, *why);

  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
  int skipped = 0;
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* k = static_cast<const char*>(sqlite3_column_blob(st, 0));
      std::string key(k ? k : "", sqlite3_column_bytes(st, 0));
      const int type = sqlite3_column_int(st, 1);
      const int storage = sqlite3_column_type(st, 2);
      if (type == kInt && storage == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(st, 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
          ++skipped;
          continue;
        }
        values_[key] = static_cast<int>(v);
      } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
        values_[key] = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                              : static_cast<float>(sqlite3_column_double(st, 2));
      } else if (type == kString && storage == SQLITE_TEXT) {
        const auto* t = static_cast<const char*>(sqlite3_column_blob(st, 2));
        values_[key] = std::string(t ? t : "", sqlite3_column_bytes(st, 2));
      } else {
        ++skipped;
      }
    }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  if (rc != SQLITE_OK) *why = "reading the values: " + Describe(db, rc);
  sqlite3_finalize(st);
  if (rc != SQLITE_OK) return failRc(rc, *why);
  if (skipped > 0) {
    // Rows no version of this store writes (edited by hand); the rest of the progress is fine.
    Debug::LogWarning("PrefsStore: ignored " + std::to_string(skipped) +
                      " unreadable entries in '" + path + "'");
    strayRows_ = true;
  }

  const char* sqls[] = {
      "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
      " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
      "DELETE FROM prefs WHERE key = ?1",
      "DELETE FROM prefs",
  };
  sqlite3_stmt** stmts[] = {&upsert_, &delete_, &clear_};
  for (int i = 0; i < 3; ++i) {
    rc = sqlite3_prepare_v3(db, sqls[i], -1, SQLITE_PREPARE_PERSISTENT, stmts[i], nullptr);
    if (rc != SQLITE_OK) {
      const std::string reason = "preparing statements: " + Describe(db, rc);
      for (auto* s : stmts) {
        sqlite3_finalize(*s);
        *s = nullptr;
      }
      return failRc(rc, reason);
    }
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  db_ = db;
  path_ = path;
  unsynced_ = true;  // a log left by an earlier run may not have reached the disk
  return Attempt::Ok;
}

int PrefsStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.index() == kInt ? std::get<int>(it->second) : def;
}

float PrefsStore::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.index() == kFloat ? std::get<float>(it->second) : def;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.index() == kString ? std::get<std::string>(it->second)
                                                              : def;
}

bool PrefsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void PrefsStore::SetInt(const std::string& key, int v) { Set(key, v); }
void PrefsStore::SetFloat(const std::string& key, float v) { Set(key, v); }
void PrefsStore::SetString(const std::string& key, const std::string& v) { Set(key, v); }

// The file plus the pending changes always equal values_; a write that leaves values_ as it was
// therefore needs nothing written.
void PrefsStore::Set(const std::string& key, Value v) {
  auto it = values_.find(key);
  if (it != values_.end() && SameValue(it->second, v)) return;
  values_[key] = v;
  pending_[key] = std::move(v);
}

void PrefsStore::DeleteKey(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  pending_[key] = std::nullopt;
}

void PrefsStore::DeleteAll() {
  if (values_.empty() && pending_.empty() && !strayRows_) return;
  values_.clear();
  pending_.clear();
  clearAll_ = true;
}

bool PrefsStore::dirty() const { return clearAll_ || !pending_.empty(); }

bool PrefsStore::Commit() {
  if (!dirty()) return true;
  if (!db_) {  // in memory only: nothing to write to
    if (fallback_) return false;
    pending_.clear();
    clearAll_ = false;
    return true;
  }
  std::string why;
  if (!WritePending(&why)) {
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", nullptr);
    if (!failing_)
      Debug::LogError("PrefsStore: cannot save to '" + path_ + "' (" + why +
                      "); the changes are kept and saved at the next commit");
    failing_ = true;
    return false;
  }
  if (failing_) Debug::Log("PrefsStore: saving to '" + path_ + "' works again");
  failing_ = false;
  unsynced_ = true;
  if (clearAll_) strayRows_ = false;
  pending_.clear();
  clearAll_ = false;
  return true;
}

bool PrefsStore::CommitDurable() {
  if (!Commit()) return false;
  if (!db_ || !unsynced_) return true;
  // With synchronous=NORMAL a checkpoint syncs the log before it copies the log's pages into the
  // store file, and syncs the file after: both the log and the file are then on the disk.
  const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Debug::LogError("PrefsStore: cannot sync '" + path_ + "' to the disk (" + Describe(db_, rc) +
                    "); the newest progress survives a crash of the program but not a power cut");
    return false;
  }
  unsynced_ = false;
  return true;
}

bool PrefsStore::WritePending(std::string* why) {
  int rc = Exec(db_, "BEGIN IMMEDIATE", why);
  if (rc != SQLITE_OK) return false;
  // The message is only built when a step fails: this runs for every changed key every frame.
  auto run = [&](sqlite3_stmt* st, const char* what, const std::string* key) {
    rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc == SQLITE_DONE) return true;
    *why = std::string(what) + (key ? " \"" + *key + "\"" : "") + ": " + Describe(db_, rc);
    return false;
  };
  if (clearAll_ && !run(clear_, "deleting all keys", nullptr)) return false;
  for (const auto& [key, change] : pending_) {
    if (!change) {
      sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (!run(delete_, "deleting", &key)) return false;
      continue;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(change->index()));
    if (const int* i = std::get_if<int>(&*change)) {
      sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&*change)) {
      if (std::isnan(*f))
        sqlite3_bind_null(upsert_, 3);
      else
        sqlite3_bind_double(upsert_, 3, *f);
    } else {
      const auto& s = std::get<std::string>(*change);
      sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    if (!run(upsert_, "writing", &key)) return false;
  }
  return Exec(db_, "COMMIT", why) == SQLITE_OK;
}

void PrefsStore::CloseDb() {
  for (auto** s : {&upsert_, &delete_, &clear_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) {
    // The last connection checkpoints the log into the main file and removes it.
    const int rc = sqlite3_close(db_);
    if (rc != SQLITE_OK) {
      Debug::LogError("PrefsStore: closing '" + path_ + "' failed: " + Describe(db_, rc));
      sqlite3_close_v2(db_);
    }
  }
  db_ = nullptr;
}

void PrefsStore::Close() {
  if (db_) {
    const bool changes = dirty();
    if (!CommitDurable() && changes)
      Debug::LogError("PrefsStore: closing '" + path_ + "' with changes that could not be saved");
  }
  CloseDb();
  values_.clear();
  pending_.clear();
  clearAll_ = false;
  strayRows_ = false;
  failing_ = false;
  fallback_ = false;
  unsynced_ = false;
  path_.clear();
}

}  // namespace engine

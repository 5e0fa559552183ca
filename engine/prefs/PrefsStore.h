#pragma once
// The player's key-value store: integers, floats and strings under plain string keys, kept in one
// SQLite file. Every read is served from an in-memory copy loaded at Open, so games may read it
// every frame. Changes collect in memory until Commit(), which writes all of them in one
// transaction; the engine commits once at the end of every frame and at save, pause and quit.
//
// What survives what: a commit survives the program being killed at any moment (it is in the
// operating system's hands once Commit returns). Surviving a power cut or a kernel crash takes a
// sync to the disk, which is too slow for every frame: CommitDurable does it, and the engine uses
// it at pause, at Save and at quit (and Close). A power cut loses at most the per-frame commits
// since the last of those, and never leaves a damaged store.
//
// Each key remembers the type it was written with: reading it as another type gives the caller's
// default, and writing it with another type replaces it.
//
// Not thread-safe: one store belongs to one engine and is used from its main thread.
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
 public:
  PrefsStore() = default;
  ~PrefsStore();  // closes, which commits first
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens (creating) the store file, and its folder if missing. A file whose content is bad (not
  // a database, failed integrity check, not laid out as a store) is moved aside to
  // "<path>.corrupt-<unix time>" together with its write-ahead log, an error is logged and a fresh
  // store is created in its place. A file that is fine but cannot be used right now (locked by
  // another running copy of the program, read-only, I/O error) is left untouched: the error is
  // logged and the store works in memory only. Returns false whenever the store ends up in memory
  // only, true when it is backed by the file.
  bool Open(const std::string& path);
  // An empty store that is never written anywhere (tests, or when no data folder is usable).
  void OpenInMemory();

  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0.f) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int v);
  void SetFloat(const std::string& key, float v);
  void SetString(const std::string& key, const std::string& v);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes every change since the last successful commit in ONE transaction; does nothing when
  // nothing changed (setting a key to the value it already has is no change). Returns false if
  // the write failed; the changes are then kept and written by the next commit. The first failure
  // of a run of failures is logged as an error, and the recovery once it works again. A store
  // that fell back to memory because Open failed returns false too (nothing is saved; Open
  // logged why); one made with OpenInMemory returns true.
  bool Commit();
  // Commit, then makes everything committed so far survive a power cut: the write-ahead log is
  // synced and folded into the store file, which is synced too. False (and logged) when the
  // commit or the sync failed.
  bool CommitDurable();
  // True when there are changes that no commit has written yet.
  bool dirty() const;
  // The file behind the store; empty while the store lives in memory only.
  const std::string& path() const { return path_; }
  // Commits durably, closes the file and leaves an empty in-memory store.
  void Close();

 private:
  using Value = std::variant<int, float, std::string>;  // index is the stored type tag
  enum class Attempt { Ok, BadContent, Unavailable };

  Attempt TryOpen(const std::string& path, std::string* why);
  bool WritePending(std::string* why);
  void Set(const std::string& key, Value v);
  void CloseDb();

  std::unordered_map<std::string, Value> values_;
  // Changes not yet written: a value to store, or nullopt for a deleted key. When clearAll_ is
  // set, every row is deleted first.
  std::unordered_map<std::string, std::optional<Value>> pending_;
  bool clearAll_ = false;
  // The file holds rows that could not be read at Open; DeleteAll must still remove them.
  bool strayRows_ = false;
  bool failing_ = false;   // the last commit failed and that was logged
  bool fallback_ = false;  // in memory because Open failed, not by choice
  bool unsynced_ = false;  // commits since the last sync to the disk

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
};

// The per-user data folder: $XDG_DATA_HOME/gamebox, or ~/.local/share/gamebox when that variable
// is unset, empty or not an absolute path. The folder is created. Returns an empty string (and
// logs) when no such folder can be made; the caller then uses an in-memory store.
std::string DefaultDataDir();

}  // namespace engine

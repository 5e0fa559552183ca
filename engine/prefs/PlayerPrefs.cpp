/*
 * Opens the engine's store, in memory or on file, and forwards the static PlayerPrefs calls to it.
 * Setters and deletes change only the store's in-memory state, which a later commit writes out.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <filesystem>

#include "engine/core/Debug.h"

namespace engine {

PrefsService::PrefsService(Engine& e) {
  const std::string& dir = e.config.dataDir;
  if (dir.empty()) {
    store.OpenInMemory();
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // This failure is not final: Open is still tried, and it falls back to memory if the file cannot
  // be used.
  if (ec) Debug::LogError("PlayerPrefs: cannot create the data directory " + dir + ": " + ec.message());
  store.Open(dir + "/prefs.db");
}

// The service is looked up on every call, so the current engine decides which store is used.
static PrefsStore& S() { return Engine::Current().Service<PrefsService>().store; }

int PlayerPrefs::GetInt(const std::string& k, int d) { return S().GetInt(k, d); }
int PlayerPrefs::GetIntInRange(const std::string& k, int d, int lo, int hi) {
  const int v = S().GetInt(k, d);
  // With lo 1 and hi 50, a stored 99 gives 50 and -3 gives 1, while a missing key with d = 0 gives
  // 0.
  if (!S().HasKey(k) || (v >= lo && v <= hi)) return v;
  const int kept = v < lo ? lo : hi;
  Debug::LogWarning("PlayerPrefs: stored \"" + k + "\" " + std::to_string(v) + " is outside " + std::to_string(lo) +
                    " to " + std::to_string(hi) + "; " + std::to_string(kept) + " is used");
  // The clamped value is not written back, so the next read clamps and warns again.
  return kept;
}
float PlayerPrefs::GetFloat(const std::string& k, float d) { return S().GetFloat(k, d); }
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) { return S().GetString(k, d); }
void PlayerPrefs::SetInt(const std::string& k, int v) { S().SetInt(k, v); }
void PlayerPrefs::SetFloat(const std::string& k, float v) { S().SetFloat(k, v); }
void PlayerPrefs::SetString(const std::string& k, const std::string& v) { S().SetString(k, v); }
bool PlayerPrefs::HasKey(const std::string& k) { return S().HasKey(k); }
void PlayerPrefs::DeleteKey(const std::string& k) { S().DeleteKey(k); }
void PlayerPrefs::DeleteAll() { S().DeleteAll(); }
void PlayerPrefs::Save() { S().CommitDurable(); }

}  // namespace engine

#pragma once
// The key-value store as the games see it. Values set during a frame are written in one
// transaction at the end of that frame (only when something changed), at Save, at pause and at
// quit. The store file is "prefs.db" in the engine's data directory; without one it is kept in
// memory (tests).
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

class PrefsService : public EngineService {
 public:
  explicit PrefsService(Engine& e);
  int order() const override { return 1000; }  // after everything else at the end of a frame
  void EndFrame() override { store.Commit(); }
  void OnPause(bool paused) override { if (paused) store.Commit(); }
  void OnQuit() override { store.Commit(); }
  PrefsStore store;
};

class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0.f);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static void SetInt(const std::string& key, int v);
  static void SetFloat(const std::string& key, float v);
  static void SetString(const std::string& key, const std::string& v);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
};

}  // namespace engine

#pragma once
// The key-value store as the games see it. Values set during a frame are written in one
// transaction at the end of that frame (only when something changed), at Save, at pause and at
// quit; those last three are synced to the disk (PrefsStore.h says what survives what). The
// store file is "prefs.db" in the engine's data directory; without one it is kept in memory
// (tests).
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

class PrefsService : public EngineService {
 public:
  explicit PrefsService(Engine& e);
  FrameSlot frameSlot() const override { return FrameSlot::Store; }
  void EndFrame() override { store.Commit(); }
  // Pause (the phone may be switched off next), Save and quit are the moments a player expects
  // the progress to be kept for good: those commits are synced to the disk.
  void OnPause(bool paused) override { if (paused) store.CommitDurable(); }
  void OnQuit() override { store.CommitDurable(); }
  PrefsStore store;
};

class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int def = 0);
  // A stored integer that the caller computes with (a level, a counter, coins): the store is
  // outside input (an old version, a hand-edited file, a damaged value), so a value outside
  // [lo, hi] is clamped into it and logged. Missing keys read as `def`, which is not checked.
  static int GetIntInRange(const std::string& key, int def, int lo, int hi);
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

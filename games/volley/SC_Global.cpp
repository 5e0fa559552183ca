/*
 * Keeps the state that must outlive a scene and turns a mode, level and stage into scene names,
 * scene numbers and preference keys. The running session lives in static fields, which Reset
 * restores, while stamina and mode locks are read from and written to PlayerPrefs on each call.
 * Menus address the extra modes by a lock index k, which is not the GameModel value.
 */
#include "games/volley/SC_Global.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/volley/VolleyScenes.h"

namespace GameVolley {

// These starting values are repeated in Reset, so a change to one must be made in both.
GameModel SC_Global::gameModel = GameModel::Normal;
int SC_Global::taskLevel = 1;
int SC_Global::taskBulletNum = 8;
int SC_Global::StrengthAll = 10;
int SC_Global::isVideoLock = 1;

namespace {
// The comma expression exists to run AddResetHook during static initialisation; the constant
// itself just receives true.
const bool kReset = (engine::Engine::AddResetHook([] { SC_Global::Reset(); }), true);
// Both arrays share the index k and must keep the same order. It differs from the enum: k = 1 is
// Grenade, while GameModel value 1 is GoodPeople, so use UnlockMode instead of a cast.
const char* const kLocks[4] = {"LockGoodPeople", "LockGrenade", "LockAvoidPlayer", "LockTask"};
const GameModel kUnlockModes[4] = {GameModel::GoodPeople, GameModel::Grenade, GameModel::AvoidPlayer, GameModel::Task};
}  // namespace

// Touches the session fields only; stored stamina and locks stay as they are.
void SC_Global::Reset() {
  gameModel = GameModel::Normal;
  taskLevel = 1;
  taskBulletNum = 8;
  StrengthAll = 10;
  isVideoLock = 1;
}

int SC_Global::strengthCurrent() { return engine::PlayerPrefs::GetInt(kStrengthKey, kStrengthDefault); }
void SC_Global::SetStrengthCurrent(int v) { engine::PlayerPrefs::SetInt(kStrengthKey, v); }
// Locks are stored as strings. A missing key reads as "0", and IsUnlocked accepts nothing but
// exactly "1".
std::string SC_Global::lockGoodPeople() { return engine::PlayerPrefs::GetString(kLocks[0], "0"); }
void SC_Global::SetLockGoodPeople(const std::string& v) { engine::PlayerPrefs::SetString(kLocks[0], v); }
std::string SC_Global::lockGrenade() { return engine::PlayerPrefs::GetString(kLocks[1], "0"); }
void SC_Global::SetLockGrenade(const std::string& v) { engine::PlayerPrefs::SetString(kLocks[1], v); }
std::string SC_Global::lockAvoidPlayer() { return engine::PlayerPrefs::GetString(kLocks[2], "0"); }
void SC_Global::SetLockAvoidPlayer(const std::string& v) { engine::PlayerPrefs::SetString(kLocks[2], v); }
std::string SC_Global::lockTask() { return engine::PlayerPrefs::GetString(kLocks[3], "0"); }
void SC_Global::SetLockTask(const std::string& v) { engine::PlayerPrefs::SetString(kLocks[3], v); }

// An index outside 0 to 3 yields an empty key here, false from IsUnlocked and Normal from
// UnlockMode, so the arrays are not read out of bounds.
const char* SC_Global::LockKey(int k) { return (k >= 0 && k < 4) ? kLocks[k] : ""; }
bool SC_Global::IsUnlocked(int k) { return k >= 0 && k < 4 && engine::PlayerPrefs::GetString(kLocks[k], "0") == "1"; }
GameModel SC_Global::UnlockMode(int k) { return (k >= 0 && k < 4) ? kUnlockModes[k] : GameModel::Normal; }

// Normal levels are keyed by scene number, the others by mode and level: Grenade level 3 gives
// "GrenadeLevel 3".
std::string StarKey(GameModel mode, int levelID) {
  if (mode == GameModel::Normal) return "Level " + std::to_string(NormalScene(levelID));
  return ModeName(mode) + "Level " + std::to_string(levelID);
}

std::string VisitedKey(int levelID) { return "Level " + std::to_string(levelID); }

std::string ModeName(GameModel m) {
  switch (m) {
    case GameModel::Normal: return "Normal";
    case GameModel::GoodPeople: return "GoodPeople";
    case GameModel::AvoidPlayer: return "AvoidPlayer";
    case GameModel::Grenade: return "Grenade";
    case GameModel::Task: return "Task";
  }
  // Reached only by a value outside the enum, such as a bad cast.
  return "Normal";
}

// Only later Task stages get a suffix: Task level 3 is "Task3" at stage 1 and "Task3-2" at stage
// 2. Other modes ignore stage.
std::string ModeSceneName(GameModel mode, int level, int stage) {
  std::string s = ModeName(mode) + std::to_string(level);
  if (mode == GameModel::Task && stage > 1) s += "-" + std::to_string(stage);
  return s;
}

// The extra modes occupy consecutive blocks from kModeSceneBase, in lock order and not enum order.
// Level and stage count from 1, so GoodPeople level 1 is kModeSceneBase itself, and each Task
// level takes kTaskStages numbers. Nothing is range checked: GoodPeople level kModeLevels + 1
// gives the number of Grenade level 1.
int ModeSceneNumber(GameModel mode, int level, int stage) {
  switch (mode) {
    case GameModel::GoodPeople: return kModeSceneBase + level - 1;
    case GameModel::Grenade: return kModeSceneBase + kModeLevels + level - 1;
    case GameModel::AvoidPlayer: return kModeSceneBase + 2 * kModeLevels + level - 1;
    case GameModel::Task: return kModeSceneBase + 3 * kModeLevels + (level - 1) * kTaskStages + stage - 1;
    case GameModel::Normal: return NormalScene(level);
  }
  return -1;
}

}  // namespace GameVolley

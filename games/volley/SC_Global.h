#pragma once
// The game's shared static state. Only the properties are stored: each access reads or writes the
// store. The plain members live as long as the program (reset with each new engine in tests).
#include <string>

#include "games/volley/GameModel.h"

namespace GameVolley {

class SC_Global {
 public:
  static GameModel gameModel;
  static int taskLevel;      // stage 1 to 5 of the current Task level
  static int taskBulletNum;  // bullets carried from one Task stage to the next
  static int StrengthAll;    // stamina capacity
  static int isVideoLock;    // 0: offer the early mode unlock after the next win

  // Key "StrengthCurrent", default 20.
  static int strengthCurrent();
  static void SetStrengthCurrent(int v);
  // "LockGoodPeople", "LockGrenade", "LockAvoidPlayer", "LockTask": "1" unlocked, default "0".
  static std::string lockGoodPeople();
  static void SetLockGoodPeople(const std::string& v);
  static std::string lockGrenade();
  static void SetLockGrenade(const std::string& v);
  static std::string lockAvoidPlayer();
  static void SetLockAvoidPlayer(const std::string& v);
  static std::string lockTask();
  static void SetLockTask(const std::string& v);

  // The store key of a mode's lock, in unlock order k = 0..3 (GoodPeople, Grenade, AvoidPlayer, Task).
  static const char* LockKey(int k);
  static bool IsUnlocked(int k);
  // The mode of unlock slot k.
  static GameModel UnlockMode(int k);

  // The initial values (a new engine, a test).
  static void Reset();
};

// Store keys.
constexpr const char* kLastLevelKey = "Last Level";
constexpr const char* kStrengthKey = "StrengthCurrent";
constexpr int kStrengthDefault = 20;

// "GoodPeopleLevel ", "GrenadeLevel ", "AvoidPlayerLevel ", "TaskLevel " + level: best stars of an
// extra mode's level; "Level " + scene number for Normal.
std::string StarKey(GameModel mode, int levelID);
// "Level " + levelID: a Normal level's visited marker.
std::string VisitedKey(int levelID);

}  // namespace GameVolley

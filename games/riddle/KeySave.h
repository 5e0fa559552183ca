#pragma once
// Riddle's persistent keys and the numbers every Riddle screen shares.
//
// A level is known everywhere by its zero-based index; the player sees index + 1, and the
// question records are keyed by that shown number.
#include <string>

struct KeySave {
  static inline const std::string levelWin = "levelWin";    // levels passed in order from the first
  static inline const std::string levelPlay = "levelPlay";  // the index the gameplay scene opens
  static inline const std::string KeyHelp = "KeyHelp";      // tips in stock
};

namespace Riddle {

constexpr int kHomeSceneNumber = 3;
constexpr int kGameSceneNumber = 9;
// The highest index the advance rule stores (shown as "61"): the game has 61 levels.
constexpr int kLastLevelIndex = 60;
constexpr int kLevelCount = kLastLevelIndex + 1;
// Tips a new player has, and tips one rewarded video (or the menu's key button) adds.
constexpr int kStartTips = 3;
constexpr int kTipsPerReward = 3;

// The stored counters as the game computes with them: the store is outside input, so each is held
// to what play can reach (a value outside is clamped and logged) and never overflows.
// The tip stock, 0 to 1,000,000; an absent key counts as three.
int TipStock();
// Levels passed, 0 to 1,000,000 (more than the levels shipped is kept: a later version may ship more).
int LevelsWon();
// Adds three tips to the stock (written without an explicit save).
int AddTips();

}  // namespace Riddle

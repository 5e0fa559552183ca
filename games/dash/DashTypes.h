#pragma once
// The small shared vocabulary of Dash: the stage and runner states, the persisted heat set-up
// and the inclusive scene-number ranges of the stage loader.
#include <string>

#include "engine/content/Reflect.h"

namespace Dash {

enum class GameState { Pause = 0, Gameplay = 1 };
enum class LevelType { Race = 0, Bonus = 1 };
enum class MovementType { OnTrack = 0, SpecialMoves = 1, FreeFall = 2 };
enum class TriggerType { Jump = 0, Ladder = 1, Balance = 2, Wall = 3, Slide = 4 };
enum class CameraAngle { Back, Side, Top, Win };

std::string CameraAngleName(CameraAngle a);

// The stored counters as the game computes with them, each held to what play can reach (the store
// is outside input: a damaged or hand-edited value is clamped and logged, never overflows).
int StoredCoins();           // "coins", 0 to 1,000,000,000
int StoredPlayerLevel(int def);  // "playerLevel", 0 to 100,000

// The heat set-up carried from one stage scene to the next through the store.
struct LevelCompletInfo {
  int maxPlayers = 0;
  int secondLevel = 0;
  std::string enemyName = "null";

  void loadInfo();
  void SaveData() const;
  // Back to a fresh first heat (not written until SaveData).
  void ClearData();

  static void Reflect(engine::Reflector<LevelCompletInfo>& r) {
    r.Field("maxPlayers", &LevelCompletInfo::maxPlayers);
    r.Field("secondLevel", &LevelCompletInfo::secondLevel);
    r.Field("enemyName", &LevelCompletInfo::enemyName);
  }
};

// Inclusive scene numbers [first, last].
struct Range {
  int first = 0;
  int last = 0;
  bool empty() const { return last < first; }
  // A uniformly random number of the range, both ends included.
  int Pick() const;
  static void Reflect(engine::Reflector<Range>& r) {
    r.Field("first", &Range::first);
    r.Field("last", &Range::last);
  }
};

}  // namespace Dash

GB_ENUM(Dash::GameState, {"Pause", Dash::GameState::Pause}, {"Gameplay", Dash::GameState::Gameplay})
GB_ENUM(Dash::LevelType, {"Race", Dash::LevelType::Race}, {"Bonus", Dash::LevelType::Bonus})
GB_ENUM(Dash::MovementType, {"OnTrack", Dash::MovementType::OnTrack}, {"SpecialMoves", Dash::MovementType::SpecialMoves},
        {"FreeFall", Dash::MovementType::FreeFall})
GB_ENUM(Dash::TriggerType, {"Jump", Dash::TriggerType::Jump}, {"Ladder", Dash::TriggerType::Ladder},
        {"Balance", Dash::TriggerType::Balance}, {"Wall", Dash::TriggerType::Wall}, {"Slide", Dash::TriggerType::Slide})
GB_ENUM(Dash::CameraAngle, {"Back", Dash::CameraAngle::Back}, {"Side", Dash::CameraAngle::Side}, {"Top", Dash::CameraAngle::Top},
        {"Win", Dash::CameraAngle::Win})

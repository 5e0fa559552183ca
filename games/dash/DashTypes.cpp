/*
 * Reads and writes Dash's stored values, names the camera angles and draws random scene numbers.
 * Coins and player level are clamped on reading, but the heat set-up is loaded as it stands, so
 * GameManager::SpawnPlayers has to cap maxPlayers to the lanes.
 */
#include "games/dash/DashTypes.h"

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Dash {

std::string CameraAngleName(CameraAngle a) {
  switch (a) {
    case CameraAngle::Back: return "Back";
    case CameraAngle::Side: return "Side";
    case CameraAngle::Top: return "Top";
    case CameraAngle::Win: return "Win";
  }
  return "";
}

int StoredCoins() { return engine::PlayerPrefs::GetIntInRange("coins", 0, 0, 1000000000); }
int StoredPlayerLevel(int def) { return engine::PlayerPrefs::GetIntInRange("playerLevel", def, 0, 100000); }

void LevelCompletInfo::loadInfo() {
  maxPlayers = engine::PlayerPrefs::GetInt("maxPlayers", 0);
  secondLevel = engine::PlayerPrefs::GetInt("secondLevel", 0);
  enemyName = engine::PlayerPrefs::GetString("enemyName", "null");
}

void LevelCompletInfo::SaveData() const {
  engine::PlayerPrefs::SetInt("maxPlayers", maxPlayers);
  engine::PlayerPrefs::SetInt("secondLevel", secondLevel);
  engine::PlayerPrefs::SetString("enemyName", enemyName);
}

void LevelCompletInfo::ClearData() {
  maxPlayers = 0;
  secondLevel = 0;
  enemyName = "null";
}

// The upper bound is exclusive, hence the + 1: 5 to 7 draws 5, 6 or 7. Callers test empty()
// themselves.
int Range::Pick() const { return engine::Random::Range(first, last + 1); }

}  // namespace Dash

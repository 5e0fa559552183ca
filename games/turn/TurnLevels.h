#pragma once
// Scene numbers and stored keys of Turn: level k is scene number 228 + k.
namespace GameTurn {

constexpr int kHomeSceneNumber = 7;
constexpr const char* kHomeScene = "TurnMainMenu";
constexpr int kFirstLevelScene = 229;
// The last level's scene number: a setting on the level and home components (the shipped value
// is written by tools/levels/gen_turn.py); past it play wraps to the first level.
constexpr int kDefaultLastLevel = 283;
constexpr const char* kLevelKey = "Turnlv";  // scene number of the level to play

// The level after `scene`, wrapping to the first past `lastLevel`.
constexpr int NextLevelScene(int scene, int lastLevel) {
  return (scene >= lastLevel || scene < kFirstLevelScene) ? kFirstLevelScene : scene + 1;
}

}  // namespace GameTurn

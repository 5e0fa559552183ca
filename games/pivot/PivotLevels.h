#pragma once
// Scene numbers and stored keys of Pivot: level k is scene number 283 + k, from 284 to 334.
namespace GamePivot {

constexpr int kHomeSceneNumber = 6;
constexpr const char* kHomeScene = "PivotMainMenu";
constexpr int kFirstLevelScene = 284;
constexpr int kLastLevelScene = 334;
constexpr const char* kLevelKey = "SaveLevel";  // scene number the home scene starts
constexpr const char* kTipsKey = "tips";

// The stored tips as the game computes with them: held to 0 to 1,000,000 (the store is outside
// input; a value outside is clamped and logged, so adding or taking one never overflows).
int StoredTips(int def);

}  // namespace GamePivot

#pragma once
// Scene numbers and stored keys of Pivot: level k is scene number 283 + k, from 284 to 334.
namespace GamePivot {

constexpr int kHomeSceneNumber = 6;
constexpr const char* kHomeScene = "PivotMainMenu";
constexpr int kFirstLevelScene = 284;
constexpr int kLastLevelScene = 334;
constexpr const char* kLevelKey = "SaveLevel";  // scene number the home scene starts
constexpr const char* kTipsKey = "tips";

}  // namespace GamePivot

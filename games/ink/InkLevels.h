#pragma once
// Scene numbers of Ink: level k at scene number 177 + k; the home scene is loaded by name.
namespace GameInk {

constexpr int kHomeSceneNumber = 177;
constexpr int kFirstLevelScene = 178;
constexpr const char* kHomeScene = "InkMainMenu";
constexpr const char* kLevelKey = "InkLevel No. ";  // scene number the start button opens
// Advancing to a scene number at or above this returns home; a setting on the components, whose
// value in the shipped scenes is one past the last shipped level.
constexpr int kDefaultLevelBound = 228;

}  // namespace GameInk

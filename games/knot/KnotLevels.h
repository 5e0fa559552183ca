#pragma once
// Scene numbers and keys of Knot: level k (1 to 50) is scene number 126 + k.
namespace GameKnot {

constexpr int kLevelOffset = 126;
constexpr int kFirstLevelScene = 127;
constexpr int kLastLevelScene = 176;  // the fiftieth level
constexpr const char* kHomeScene = "KnotMainMenu";
constexpr const char* kLevelKey = "Knotlevel";  // scene number the level loader opens

}  // namespace GameKnot

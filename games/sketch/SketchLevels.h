#pragma once
// Scene numbers of Sketch: the home scene, and level k at scene number 23 + k.
namespace GameSketch {

constexpr int kHomeSceneNumber = 23;
constexpr int kFirstLevelScene = 24;
constexpr const char* kHomeScene = "SketchMainMenu";
constexpr const char* kLevelKey = "SketchLevel";  // scene number the start button opens
// Above this scene number, next and skip return home; a setting on the components, whose value in
// the shipped scenes is one below the last shipped level.
constexpr int kDefaultLevelBound = 122;

}  // namespace GameSketch

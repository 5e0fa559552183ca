#pragma once
// Scene numbers, names and store keys of Glide. Every level is played in the one level scene,
// which places the template of the stored level.
namespace GameGlide {

constexpr int kHomeSceneNumber = 5;
constexpr const char* kHomeScene = "GlideMainMenu";
constexpr int kLevelSceneNumber = 10;
constexpr const char* kLevelScene = "GlideLevel";

// Skins 1 to kSkinCount are on sale; 0 is the default character.
constexpr int kSkinCount = 11;

// Physics layers of the boards: what a slide ray stops at, and the finish runway.
constexpr int kGroundLayer = 8;
constexpr int kWinLayer = 9;

}  // namespace GameGlide

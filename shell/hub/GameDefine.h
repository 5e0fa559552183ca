#pragma once
// Scene names the shell shares with the games, and the game-box list endpoint.
#include <string>

struct GameDefine {
  static constexpr const char* GameRiddle_HomeScene = "RiddleMainMenu";
  static constexpr const char* GameRiddle_GameScene = "RiddleGamePlay";
  static constexpr const char* GameDash_HomeScene = "DashMainMenu";
  static constexpr const char* GameSketch_HomeScene = "SketchMainMenu";
  static constexpr const char* GameKnot_HomeScene = "KnotMainMenu";
  static constexpr const char* GameVolley_HomeScene = "VolleyMainMenu";
  static constexpr const char* GameBox = "GameBox";
  static constexpr const char* GameBoxListPath = "/index.php/getGameBox?box_id=1047";

  // The list endpoint on the host of the setting "listServiceHost" (for example
  // "https://127.0.0.1:8443"); empty when no host is configured, for no host is built in.
  static std::string UrlGameBoxId();
};

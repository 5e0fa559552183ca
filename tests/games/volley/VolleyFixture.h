#pragma once
// The headless engine Volley's tests drive the way a player does: presses and taps go in through
// the scripted input feeder, results are read from the objects, the log and the store.
#include "games/volley/GameManager.h"
#include "games/volley/PlayerAim.h"
#include "games/volley/SC_Global.h"
#include "games/volley/UIManager.h"
#include "games/volley/VolleyScenes.h"
#include "tests/games/support/LineGameFixture.h"

namespace volleytest {

using json = nlohmann::json;
using GameVolley::GameModel;
using GameVolley::SC_Global;

inline json LevelData(const std::string& scene, const char* kind) {
  return linegametest::ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/volley/" + scene + "." + kind + ".json");
}

class VolleyFixture : public linegametest::LineGameFixture {
 protected:
  GameVolley::GameManager* GM() { return GameVolley::GameManager::instance.get(); }
  GameVolley::PlayerAim* Aim() { return engine::FindObjectOfType<GameVolley::PlayerAim>(); }
  bool Won() { return Active("HUD/WinPanel"); }
  bool Lost() { return Active("HUD/LostPanel"); }
  static int Int(const std::string& key, int def = -1) { return engine::PlayerPrefs::GetInt(key, def); }
  static std::string Str(const std::string& key, const std::string& def = "") { return engine::PlayerPrefs::GetString(key, def); }

  // The level's solution script, stamped from now on.
  void PlaySolution(const json& sol) {
    std::vector<json> ev;
    double first = sol["script"][0]["t"].get<double>();
    for (auto e : sol["script"]) {
      e["t"] = e["t"].get<double>() - first;
      ev.push_back(e);
    }
    Play(ev, 3.5);
  }
  // One press held until the arm has turned, then released: a shot at `angle` degrees.
  void Shoot(const json& info, double angle, double radius = 1.2) {
    double ax = info["player"][0].get<double>() + info["armPivot"][0].get<double>();
    double ay = info["player"][1].get<double>() + info["armPivot"][1].get<double>();
    double a = angle * M_PI / 180;
    double x = 540 + 100 * (ax + radius * std::cos(a)), y = 960 + 100 * (ay + radius * std::sin(a));
    Play({json{{"t", 0}, {"pointer", "down"}, {"x", x}, {"y", y}}, json{{"t", 0.6}, {"pointer", "up"}, {"x", x}, {"y", y}}}, 0.3);
  }
};

}  // namespace volleytest

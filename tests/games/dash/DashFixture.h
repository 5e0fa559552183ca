#pragma once
// A headless engine on Dash's real scenes, driven the way a player is: the hold-to-run control is
// pressed and released through the scripted input (a finger on the screen), results are read from
// the race state, the log and the store.
//
// Each race stage keeps its solution beside it (content/data/dash/DashRaceN.solution.json, written
// by tools/levels/gen_dash.py): for each lane, when to press and release, in seconds after the start.
#include <string>

#include "games/dash/CharacterController.h"
#include "games/dash/DashStages.h"
#include "games/dash/GameManager.h"
#include "tests/games/support/LineGameFixture.h"

namespace dashtest {

using json = nlohmann::json;
using linegametest::kDt;
using linegametest::ReadJsonFile;

inline json Solution(int stage) {
  return ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/dash/DashRace" + std::to_string(stage) + ".solution.json");
}

// Where the finger rests: the middle of the screen, on the hold area.
constexpr int kHoldX = 540, kHoldY = 700;

class DashFixture : public linegametest::LineGameFixture {
 protected:
  static Dash::GameManager* GM() { return Dash::GameManager::instance.get(); }
  // Runs until the count-in is over (false when it never ends).
  bool RunToStart(double limit = 6) {
    for (double t = 0; t < limit; t += kDt) {
      if (GM() && GM()->gameState == Dash::GameState::Gameplay) return true;
      E().Frame(kDt);
    }
    return false;
  }
  static engine::GameObject* Player() { return engine::GameObject::FindWithTag("Player"); }
  static std::string PlayerLane() {
    auto* p = Player();
    auto* cc = p ? p->GetComponent<Dash::mCharacterController>() : nullptr;
    return cc && cc->pathCreator ? cc->pathCreator->gameObject()->name : "";
  }
  // Press-and-release events of a plan ([[t, "down" | "up"], ...]), optionally shifted in time.
  static std::vector<json> Holds(const json& plan, double shift = 0, double x = kHoldX, double y = kHoldY) {
    std::vector<json> ev;
    for (auto& e : plan) ev.push_back({{"t", e[0].get<double>() + shift}, {"pointer", e[1]}, {"x", x}, {"y", y}});
    return ev;
  }
  // Plays a plan from now and runs until the stage ends (or `limit` seconds pass).
  void PlayToEnd(const std::vector<json>& events, double limit = 60) {
    if (!events.empty()) Play(events, 0);
    for (double t = 0; t < limit && !Over(); t += 0.25) Run(0.25);
    Run(0.5);
  }
  static bool Over() { return GM() && (GM()->playerWon || GM()->playerLost || GM()->bonusFinished) && GM()->gameState == Dash::GameState::Pause; }
  int Place() const {
    auto* gm = GM();
    if (!gm) return -1;
    for (size_t i = 0; i < gm->finishedPlayers.size(); ++i)
      if (gm->finishedPlayers[i] && gm->finishedPlayers[i]->CompareTag("Player")) return (int)i + 1;
    return -1;
  }
};

}  // namespace dashtest

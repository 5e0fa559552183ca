// Each shipped race stage replayed through the headless runner program with a fixed seed: a probe
// run tells when the race starts and which lane the player drew; the stage's hold-and-release plan
// for that lane then finishes the race in a qualifying place, and the heat is on disk afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsStore.h"
#include "games/dash/DashStages.h"
#include "tests/games/support/LineGameFixture.h"
#include "tests/games/support/RunnerSupport.h"

namespace {

using json = nlohmann::json;
using linegametest::RunGame;
using linegametest::RunResult;

// Both defaults mark a log line that was not found: go stays at -1, which fails the caller's check
// for a time above 0, and lane stays empty.
struct Probe {
  double go = -1;
  std::string lane;
};

// Takes the first match of each pattern and looks for the two independently, so one missing line
// does not hide the other. A log line "[GameManager] go at 3.02" sets go to 3.02.
Probe ReadProbe(const std::string& log) {
  Probe p;
  std::smatch m;
  if (std::regex_search(log, m, std::regex(R"(\[GameManager\] go at ([0-9.]+))"))) p.go = std::stod(m[1]);
  if (std::regex_search(log, m, std::regex(R"(\[mCharacterController\] \S+ on (Lane[0-9]+))"))) p.lane = m[1];
  return p;
}

class DashRunnerReplay : public ::testing::TestWithParam<int> {};

TEST_P(DashRunnerReplay, TheHoldPlanFinishesInAQualifyingPlace) {
  const int stage = GetParam();
  const std::string scene = "DashRace" + std::to_string(stage);
  json sol = linegametest::ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/dash/" + scene + ".solution.json");
  ASSERT_TRUE(sol.is_object());
  // The process id and stage number keep stages that run in parallel processes out of each other's
  // files.
  auto dir = std::filesystem::temp_directory_path() / ("dash-runner-" + std::to_string(::getpid()) + "-" + std::to_string(stage));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Shared by both runs, since the go time and lane read from the probe hold for the real race
  // only with the same seed and scene. The string ends in the data-dir option, so a path must
  // follow it directly.
  const std::string common = " --set host=none --seed 7 --scene " + scene + " --data-dir ";
  RunResult probe = RunGame("--headless --seconds 3.5" + common + (dir / "probe").string());
  ASSERT_EQ(probe.status, 0) << probe.log;
  Probe p = ReadProbe(probe.log);
  ASSERT_GT(p.go, 0) << probe.log;
  ASSERT_TRUE(sol["hold"].contains(p.lane)) << p.lane;

  std::ofstream script(dir / "hold.jsonl");
  // Plan times count from the start of the race: with go at 3.0, an entry of 0.5 is played at 3.5.
  for (auto& e : sol["hold"][p.lane])
    script << json{{"t", p.go + e[0].get<double>()}, {"pointer", e[1]}, {"x", 540}, {"y", 700}}.dump() << "\n";
  // Closing flushes the buffered lines to disk before the runner program opens the script.
  script.close();
  RunResult r = RunGame("--headless --seconds 45 --input " + (dir / "hold.jsonl").string() + common + (dir / "data").string());
  EXPECT_EQ(r.status, 0) << r.log;
  EXPECT_NE(r.log.find("[GameManager] the player won the heat"), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("the player was eliminated"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("[UIManager] game over panel"), std::string::npos);
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
  const int lanes = sol["lanes"].get<int>();
  // Expected values follow the lane count: three lanes store maxPlayers 2 and secondLevel 1, while
  // four would store 3 and 0.
  EXPECT_EQ(store.GetInt("maxPlayers", -1), lanes - 1);
  EXPECT_EQ(store.GetInt("secondLevel", -1), lanes == 3 ? 1 : 0);
  std::filesystem::remove_all(dir);
}

// Counts from 1 up to and including kRaceStages, because the number goes straight into the scene
// and solution file names.
std::vector<int> AllRaces() {
  std::vector<int> v;
  for (int k = 1; k <= Dash::kRaceStages; ++k) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(EveryRaceStage, DashRunnerReplay, ::testing::ValuesIn(AllRaces()),
                         [](const auto& info) { return "DashRace" + std::to_string(info.param); });

}  // namespace

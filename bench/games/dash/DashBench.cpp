// Dash's heaviest moments and its stage load. Each iteration is one whole headless frame (input,
// UI, scripts, physics steps, animators, the frame's end) with the frame time equal to the
// physics step.
//   RaceFrame: five runners on a five-lane stage running (the player held), markers moving.
//   RagdollFrame: the same five runners all knocked down, falling as ragdolls.
//   BonusFrame: the crowd of twenty running a bonus stage.
//   StageLoad: loading a race stage scene and its first frame (runners spawned), the same stage
//     again each time (a restart: its parsed file is kept).
//   StageFirstLoad: a race stage loaded for the first time in a while (every load reads and
//     parses its file, as when a player advances to the next stage).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/dash/CharacterController.h"
#include "games/dash/GameManager.h"
#include "games/dash/Inputs.h"

using namespace engine;

namespace {

// The five-lane stage of the shipped set.
const char* kFiveLanes = "DashRace3";

struct Stage {
  Engine e;
  explicit Stage(const std::string& scene) {
    Debug::SetConsole(false);
    e.settings.Set("host", "none");
    e.Boot(scene);
    e.RunSeconds(3.2, e.time.fixedDeltaTime);  // past the count-in
  }
  void RunAll() {
    for (auto* cc : FindObjectsOfType<Dash::mCharacterController>()) cc->Move();
  }
};

void BM_DashRaceFrame(benchmark::State& state) {
  Stage s(kFiveLanes);
  float dt = s.e.time.fixedDeltaTime;
  for (auto _ : state) {
    if (Dash::GameManager::instance->gameState != Dash::GameState::Gameplay) {
      state.PauseTiming();
      s.e.LoadSceneNow(*s.e.buildList.ByName(kFiveLanes));
      s.e.RunSeconds(3.2, dt);
      state.ResumeTiming();
    }
    if (auto* p = GameObject::FindWithTag("Player")) p->GetComponent<Dash::PlayerInput>()->Move(true);
    s.e.Frame(dt);
  }
}
BENCHMARK(BM_DashRaceFrame)->Unit(benchmark::kMicrosecond);

void BM_DashRagdollFrame(benchmark::State& state) {
  Stage s(kFiveLanes);
  float dt = s.e.time.fixedDeltaTime;
  int frames = 0;
  for (auto _ : state) {
    if (frames++ % 100 == 0) {
      // Knock everyone down again: 100 frames of falling per knock.
      state.PauseTiming();
      for (auto* cc : FindObjectsOfType<Dash::mCharacterController>()) {
        cc->Revive();
        cc->Fall();
      }
      state.ResumeTiming();
    }
    s.e.Frame(dt);
  }
}
BENCHMARK(BM_DashRagdollFrame)->Unit(benchmark::kMicrosecond);

void BM_DashBonusFrame(benchmark::State& state) {
  Stage s("DashBonus1");
  float dt = s.e.time.fixedDeltaTime;
  for (auto _ : state) {
    if (Dash::GameManager::instance->gameState != Dash::GameState::Gameplay) {
      state.PauseTiming();
      s.e.LoadSceneNow(*s.e.buildList.ByName("DashBonus1"));
      s.e.RunSeconds(3.2, dt);
      state.ResumeTiming();
    }
    if (Dash::BonusCharacterController::instance) Dash::BonusCharacterController::instance->Move(true);
    s.e.Frame(dt);
  }
}
BENCHMARK(BM_DashBonusFrame)->Unit(benchmark::kMicrosecond);

void BM_DashStageLoad(benchmark::State& state) {
  Stage s(kFiveLanes);
  float dt = s.e.time.fixedDeltaTime;
  for (auto _ : state) {
    s.e.LoadSceneNow(*s.e.buildList.ByName(kFiveLanes));
    s.e.Frame(dt);
  }
}
BENCHMARK(BM_DashStageLoad)->Unit(benchmark::kMillisecond);

void BM_DashStageFirstLoad(benchmark::State& state) {
  Stage s(kFiveLanes);
  float dt = s.e.time.fixedDeltaTime;
  // Race stages are timed; a bonus stage (not timed) is loaded between two of them, so the cycle
  // passes through all twelve stage files and none is still kept parsed when it comes round.
  std::vector<std::string> races, bonuses;
  for (int i = 1; i <= 8; ++i) races.push_back("DashRace" + std::to_string(i));
  for (int i = 1; i <= 4; ++i) bonuses.push_back("DashBonus" + std::to_string(i));
  size_t next = 0;
  for (auto _ : state) {
    s.e.LoadSceneNow(*s.e.buildList.ByName(races[next % races.size()]));
    s.e.Frame(dt);
    if (next % 2 == 1) {
      state.PauseTiming();
      s.e.LoadSceneNow(*s.e.buildList.ByName(bonuses[(next / 2) % bonuses.size()]));
      s.e.Frame(dt);
      state.ResumeTiming();
    }
    ++next;
  }
}
BENCHMARK(BM_DashStageFirstLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

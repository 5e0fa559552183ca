#pragma once
// Written by tools/levels/gen_dash.py with the stage scenes: their numbers and counts.
namespace Dash {
constexpr int kFirstRaceScene = 801;
constexpr int kRaceStages = 8;
constexpr int kFirstBonusScene = 841;
constexpr int kBonusStages = 4;
}  // namespace Dash

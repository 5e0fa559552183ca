#pragma once
// Written by tools/levels/gen_turn.py with the level scenes; do not edit by hand.
namespace GameTurn {
constexpr int kShippedLevels = 55;
}  // namespace GameTurn

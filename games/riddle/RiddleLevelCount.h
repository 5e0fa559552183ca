#pragma once
// Written by tools/levels/gen_riddle.py with the level templates; do not edit by hand.
namespace Riddle {
constexpr int kShippedLevels = 61;
}  // namespace Riddle

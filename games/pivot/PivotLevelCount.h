#pragma once
// Written by tools/levels/gen_pivot.py with the level scenes; do not edit by hand.
namespace GamePivot {
constexpr int kShippedLevels = 51;
}  // namespace GamePivot

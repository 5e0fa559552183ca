#pragma once
// Written by tools/levels/gen_knot.py with the level scenes; do not edit by hand.
namespace GameKnot {
constexpr int kShippedLevels = 50;
}  // namespace GameKnot

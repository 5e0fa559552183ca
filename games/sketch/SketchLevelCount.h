#pragma once
// Written by tools/levels/gen_sketch.py with the level scenes; do not edit by hand.
namespace GameSketch {
constexpr int kShippedLevels = 100;
}  // namespace GameSketch

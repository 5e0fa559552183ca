#pragma once
// Written by tools/levels/gen_ink.py with the level scenes; do not edit by hand.
namespace GameInk {
constexpr int kShippedLevels = 50;
}  // namespace GameInk

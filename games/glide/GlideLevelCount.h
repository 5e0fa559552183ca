#pragma once
// Written by tools/levels/gen_glide.py with the level templates; do not edit by hand.
namespace GameGlide {
constexpr int kShippedLevels = 30;
}  // namespace GameGlide

#pragma once
// Written by tools/levels/gen_volley.py with the level scenes; do not edit by hand.
namespace GameVolley {
constexpr int kShippedNormal = 12;
constexpr int kShippedGoodPeople = 3;
constexpr int kShippedGrenade = 3;
constexpr int kShippedAvoidPlayer = 3;
constexpr int kShippedTask = 0;
}  // namespace GameVolley

#pragma once
// Written by tools/levels/gen_volley.py with the level scenes; do not edit by hand.
namespace GameVolley {
constexpr int kShippedNormal = 120;
constexpr int kShippedGoodPeople = 30;
constexpr int kShippedGrenade = 30;
constexpr int kShippedAvoidPlayer = 30;
constexpr int kShippedTask = 30;
}  // namespace GameVolley

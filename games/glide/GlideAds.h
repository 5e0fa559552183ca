#pragma once
// Glide's ad calls: the shared game-ads helper. Glide's screens show no patch ad.
#include "ads/GameAds.h"

namespace GameGlide {
inline constexpr ads::GameAds kAds{};
}

#pragma once
// Sketch's ad calls: the shared game-ads helper on Sketch's patch placement.
#include "ads/GameAds.h"

namespace GameSketch {
inline constexpr ads::GameAds kAds{&AdsMgr::m_PatchAdParam3};
}

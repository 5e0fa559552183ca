#pragma once
// Ink's ad calls: the shared game-ads helper on Ink's patch placement.
#include "ads/GameAds.h"

namespace GameInk {
inline constexpr ads::GameAds kAds{&AdsMgr::m_PatchAdParam7};
}

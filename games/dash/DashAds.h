#pragma once
// Dash's calls on the shared ad manager: the shared game-ads helper on Dash's patch placement
// (m_PatchAdParam6). Besides it, Dash calls the mobile-ads stand-in (ads/MobileAds.h).
#include "ads/GameAds.h"

namespace Dash {
inline constexpr ads::GameAds kAds{&AdsMgr::m_PatchAdParam6};
}

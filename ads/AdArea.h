#pragma once
// Where the host's banner sits on the screen, in virtual-screen pixels (origin bottom left): a
// strip along the bottom edge, `kBannerBottom` above it and `kBannerHeight` tall. The screens keep
// their controls clear of it (BannerStrip); the desktop host draws its banner there.
namespace AdArea {
constexpr float kBannerBottom = 20;
constexpr float kBannerHeight = 150;
// Where controls may start above the banner: its top and a finger's margin.
constexpr float kBannerClear = kBannerBottom + kBannerHeight + 20;
}  // namespace AdArea

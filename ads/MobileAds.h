#pragma once
// A stand-in for a mobile-ads plug-in of the kind a game links besides the channel SDK: user
// consent, a banner and rewarded videos. On the desktop it answers as such a plug-in does in its
// test mode: consent is kept, a banner is "shown" (logged), and a rewarded video completes at once,
// unless the setting "mobileAds.fill" is false, in which case no video is available and nothing is
// paid. Every answer is logged with the tag "MobileAds".
#include <functional>

namespace ads {

class MobileAds {
 public:
  static void SetUserConsent(bool granted);
  static bool userConsent();
  static void ShowBanner();
  static bool bannerShown();
  // Runs onComplete when the video has been watched to its end (at once here, when filled).
  static void ShowRewardedVideo(std::function<void()> onComplete);
};

}  // namespace ads

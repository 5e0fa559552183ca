/*
 * Holds plain data with no behaviour beyond default values. An AdData record names a channel, a
 * kind of placement and its ids, and the derived records differ from it only in the channel they
 * start with. AdData::Reflect lists the record's fields by name, and the GB_ENUM tables at the end
 * pair each enumerator with its text. An enumerator or field that is added needs its entry there
 * as well.
 */
#pragma once
// The publisher kit's vocabulary: the distribution channels, the kinds of placement it sets up and
// shows, and the placement records (AdData) each channel authors.
#include <cstdint>
#include <string>

#include "engine/content/Reflect.h"

namespace QuorType {

// The numbers are written out, so reordering the lines does not change a channel's value.
enum class Channel : std::int32_t { NONE = 0, OPPO = 1, VIVO = 2, XIAOMI = 3, HUAWEI = 4, TOPON = 5, P_233 = 6 };

// Numbered apart from ShowAdType, so a value of one must not be cast to the other: 4 is
// initRewardVideo here and closeNativeBanner there.
enum class InitAdType : std::int32_t {
  initBanner = 0,
  initInterstitialAd = 1,
  initNativeBanner = 2,
  initNativeInterstitialAd = 3,
  initRewardVideo = 4,
  initNativePatch = 5,
  // QuorBridge declares no Init method of its own for this kind or for the two after it.
  initNativeInterstitialTemplate = 6,
  initNativeBannerTemplate = 7,
  initIcon = 8,
};

// Showing and closing share one enumeration. Banners, native banners (plain and template) and
// native patches have a close value; the interstitial kinds have none, although QuorBridge does
// declare CloseNativeInterstitialAd.
enum class ShowAdType : std::int32_t {
  showBanner = 0,
  closeBanner = 1,
  showNativeBanner = 2,
  showNativeBannerTemplate = 3,
  closeNativeBanner = 4,
  closeNativeBannerTemplate = 5,
  showInterstitialAd = 6,
  showRewardVideo = 7,
  showNativeInterstitialAd = 8,
  // Has no counterpart in InitAdType.
  showSplashAd = 9,
  showNativePatch = 10,
  closeNativePatch = 11,
  showNativeInterstitialTemplate = 12,
  showIcon = 13,
};

enum class BannerType : std::int32_t { NORMAL = 0, NATIVE = 1 };
enum class EditorAdType : std::int32_t { BANNER = 0, NATIVEBANNER = 1, NATIVEPATCH = 2 };

}  // namespace QuorType

// One placement to set up with the host: an authored data record.
struct AdData {
  // Stays NONE in a plain AdData until it is set; the derived records overwrite it in their
  // constructors.
  QuorType::Channel channel = QuorType::Channel::NONE;
  // Starts as a native banner (2), not as the zero value initBanner, so an untouched record stands
  // for a native banner.
  QuorType::InitAdType adType = QuorType::InitAdType::initNativeBanner;
  std::string openId;
  // The placement number. QuorBridge's show and close calls take one too, and its events carry it
  // as text.
  std::int32_t param = 0;
  std::int32_t limit = -1;
  std::string style;
  std::string adId;
  std::string testAdId;

  // Lists the fields by name; the derived records inherit this list, as they add no fields.
  static void Reflect(engine::Reflector<AdData>& r) {
    r.Field("channel", &AdData::channel);
    r.Field("adType", &AdData::adType);
    r.Field("openId", &AdData::openId);
    r.Field("param", &AdData::param);
    r.Field("limit", &AdData::limit);
    r.Field("style", &AdData::style);
    r.Field("adId", &AdData::adId);
    r.Field("testAdId", &AdData::testAdId);
  }
};

// The channel kinds of the record: each sets its channel when made (and so when loaded).
struct OPPOData : AdData {
  // Runs after the base part has been given NONE, and replaces it. As the derived records add no
  // fields, QuorBridge::Init can take them as a plain AdData without losing anything.
  OPPOData() { channel = QuorType::Channel::OPPO; }
};
struct VIVOData : AdData {
  VIVOData() { channel = QuorType::Channel::VIVO; }
};
struct XMData : AdData {
  XMData() { channel = QuorType::Channel::XIAOMI; }
};
struct HWData : AdData {
  HWData() { channel = QuorType::Channel::HUAWEI; }
};
struct TOPONData : AdData {
  TOPONData() { channel = QuorType::Channel::TOPON; }
};
struct P_233Data : AdData {
  P_233Data() { channel = QuorType::Channel::P_233; }
};

// The strings repeat the enumerators' spelling, so a renamed enumerator needs both halves of its
// pair looked at.
GB_ENUM(QuorType::Channel, {"NONE", QuorType::Channel::NONE}, {"OPPO", QuorType::Channel::OPPO},
        {"VIVO", QuorType::Channel::VIVO}, {"XIAOMI", QuorType::Channel::XIAOMI},
        {"HUAWEI", QuorType::Channel::HUAWEI}, {"TOPON", QuorType::Channel::TOPON},
        {"P_233", QuorType::Channel::P_233})
GB_ENUM(QuorType::InitAdType, {"initBanner", QuorType::InitAdType::initBanner},
        {"initInterstitialAd", QuorType::InitAdType::initInterstitialAd},
        {"initNativeBanner", QuorType::InitAdType::initNativeBanner},
        {"initNativeInterstitialAd", QuorType::InitAdType::initNativeInterstitialAd},
        {"initRewardVideo", QuorType::InitAdType::initRewardVideo},
        {"initNativePatch", QuorType::InitAdType::initNativePatch},
        {"initNativeInterstitialTemplate", QuorType::InitAdType::initNativeInterstitialTemplate},
        {"initNativeBannerTemplate", QuorType::InitAdType::initNativeBannerTemplate},
        {"initIcon", QuorType::InitAdType::initIcon})
GB_ENUM(QuorType::ShowAdType, {"showBanner", QuorType::ShowAdType::showBanner},
        {"closeBanner", QuorType::ShowAdType::closeBanner},
        {"showNativeBanner", QuorType::ShowAdType::showNativeBanner},
        {"showNativeBannerTemplate", QuorType::ShowAdType::showNativeBannerTemplate},
        {"closeNativeBanner", QuorType::ShowAdType::closeNativeBanner},
        {"closeNativeBannerTemplate", QuorType::ShowAdType::closeNativeBannerTemplate},
        {"showInterstitialAd", QuorType::ShowAdType::showInterstitialAd},
        {"showRewardVideo", QuorType::ShowAdType::showRewardVideo},
        {"showNativeInterstitialAd", QuorType::ShowAdType::showNativeInterstitialAd},
        {"showSplashAd", QuorType::ShowAdType::showSplashAd},
        {"showNativePatch", QuorType::ShowAdType::showNativePatch},
        {"closeNativePatch", QuorType::ShowAdType::closeNativePatch},
        {"showNativeInterstitialTemplate", QuorType::ShowAdType::showNativeInterstitialTemplate},
        {"showIcon", QuorType::ShowAdType::showIcon})
GB_ENUM(QuorType::BannerType, {"NORMAL", QuorType::BannerType::NORMAL}, {"NATIVE", QuorType::BannerType::NATIVE})
GB_ENUM(QuorType::EditorAdType, {"BANNER", QuorType::EditorAdType::BANNER},
        {"NATIVEBANNER", QuorType::EditorAdType::NATIVEBANNER},
        {"NATIVEPATCH", QuorType::EditorAdType::NATIVEPATCH})

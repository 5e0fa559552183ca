/*
 * Drives a NoHost through the HostActivity interface and checks that it reports itself
 * unavailable, gives back empty strings or false, and holds no messages afterwards.
 */
#include "engine/host/NoHost.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NoHost, IsUnavailableAnswersNothingAndReturnsEmptyResults) {
  NoHost host;
  HostActivity& h = host;
  EXPECT_EQ(h.name(), "none");
  EXPECT_FALSE(h.available());

  h.Call("showSplashAd");
  h.CallInt("showWaterFallRewardAd", 101);
  h.CallString("showToast", "暂无广告资源");
  h.CallInit("initWaterFallBannerAd", "Banner1", "15735", 1200, -1);
  h.CallInitArray("initWaterFallPatchAd", {"a", "b"}, "", 10001, -1);
  h.CallEvent("tdEvent", "id", "1:1");
  h.CallActivityInit("UInitReward", "54156", "4149", 22222, 2);
  h.CallActivityInitArray("UInitInterstitialAd", {"54154"}, "4148", 10001, 2);
  h.CallActivity("UQuitGame");
  EXPECT_EQ(h.CallStringResult("getChannel"), "");
  EXPECT_EQ(h.CallIntIntString("getWaterFallSetting", 1, 2), "");
  EXPECT_FALSE(h.CallActivityBool("UBackPressed"));
  // Time passes before the last check, so an answer held back until a tick would be noticed too.
  h.Tick(10.0);
  EXPECT_TRUE(h.messages().empty());
}

}  // namespace
}  // namespace engine

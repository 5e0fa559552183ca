// The rewards of a won level and the skins: the win screen's bar and gems, its video, the skin
// offer of a full bar, and the shop (buying, choosing, wearing, gems for a video).
#include <gtest/gtest.h>

#include "games/glide/ManageUi.h"
#include "games/glide/Rewards.h"
#include "tests/games/glide/GlideFixture.h"

namespace {

using glidetest::GlideFixture;
using glidetest::json;
using namespace GameGlide;

class GlideRewards : public GlideFixture {
 protected:
  // Wins the first board and waits for the win screen to open.
  void WinFirstBoard() {
    // The solution must be played from a board that is already open, so callers open the level
    // first. The six seconds after it cover the rest of the glide and the win screen's delay.
    PlaySolution(glidetest::Solution(1));
    Run(6.0);
    ASSERT_TRUE(Active("Canvas/WinPanel/RewardPop"));
  }
  // The first board with its win screen open, on a store that holds `percent`.
  void WinWith(int percent, const std::string& host = "none") {
    ASSERT_TRUE(OpenLevel(0, host));
    // Stored before the board is won, because the win adds 10 to whatever is there: 90 becomes
    // 100, 95 becomes 105. Writing it later would overwrite the win's own share.
    engine::PlayerPrefs::SetInt("pourcentage", percent);
    WinFirstBoard();
  }
  void ToLevelPopup() {
    // The reward popup is still animating when it opens. The headless replay allows the same 2.5
    // seconds before it taps Next.
    Run(2.5);
    Tap("Canvas/WinPanel/RewardPop/Next");
    ASSERT_TRUE(Active("Canvas/WinPanel/LevelPop"));
  }
  static void OwnAllSkins() {
    // Writes the keys skin1 to skin11 straight to the store, so the purchase counter "count" does
    // not move as it would when buying. Skin 0, the default, needs no key here.
    for (int k = 1; k <= 11; ++k) engine::PlayerPrefs::SetInt("skin" + std::to_string(k), 1);
  }
  void OpenShop() {
    Tap("Canvas/Top/Shop");
    ASSERT_TRUE(Active("Canvas/SkinsPanel"));
  }
};

TEST_F(GlideRewards, WinningAtNinetyPercentFillsTheBarAndTheNextButtonOffersASkin) {
  WinWith(90);
  EXPECT_EQ(Pref("pourcentage"), 100);
  ToLevelPopup();
  EXPECT_EQ(Label("Canvas/WinPanel/RewardPop/Percent"), "100%");
  Tap("Canvas/WinPanel/LevelPop/Go");
  EXPECT_TRUE(log.Contains("c2"));
  // The level has already moved on while the offer is still open, and the full bar is spent at the
  // same tap, so whatever the player does with the offer cannot change either.
  EXPECT_EQ(Pref("level"), 1);
  EXPECT_EQ(Pref("pourcentage"), 0);
  ASSERT_TRUE(Active("Canvas/WinPanel/SkinOffer/Unlock"));
  EXPECT_TRUE(Active("Canvas/WinPanel/SkinOffer/Unlock/Preview1")) << "the first locked skin is offered";
  EXPECT_FALSE(Active("Canvas/WinPanel/SkinOffer/Unlock/Preview2"));
  EXPECT_EQ(SceneNumber(), 10);
}

TEST_F(GlideRewards, AVideoOnTheWinScreenAddsTwentyPercentOnlyWhenItCompletes) {
  WinWith(80, "scripted");
  EXPECT_EQ(Pref("pourcentage"), 90);
  Tap("Canvas/WinPanel/RewardPop/VideoPercent");
  EXPECT_EQ(scripted->Count("showWaterFallRewardAd(101)"), 1);
  // The failure and the completion both answer request 101. The failure pays nothing but leaves
  // the reward claimable, so the completion after it still adds 20: 90 becomes 110, not cut off at
  // 100.
  HostAnswer("onAdFailed", 101);
  EXPECT_EQ(Pref("pourcentage"), 90) << "a failed video pays nothing";
  HostAnswer("onAdComplete", 101);
  EXPECT_EQ(Pref("pourcentage"), 110);
  Run(2.0);
  EXPECT_EQ(Label("Canvas/WinPanel/RewardPop/Percent"), "110%") << "the view counts from 80 to 90, then to 110";
}

TEST_F(GlideRewards, TheBarsVideoIsRefusedOnceTheBarIsPastNinetyNine) {
  // 95 plus the win's 10 is 105. With no host the tapped video would pay at once, so an unchanged
  // 105 shows that the tap was refused, not that an answer is outstanding.
  WinWith(95);
  EXPECT_EQ(Pref("pourcentage"), 105);
  Tap("Canvas/WinPanel/RewardPop/VideoPercent");  // no host: the video completes at once
  EXPECT_EQ(Pref("pourcentage"), 105);
}

TEST_F(GlideRewards, AFullBarWithEverySkinOwnedOffersNothingHoweverTheSkinsWereUnlocked) {
  ASSERT_TRUE(OpenLevel(0));
  OwnAllSkins();  // unlocked by videos: "count" stays 1
  // The win takes this to 105, so the full-bar branch is also reached from above 100. The bar then
  // drops to 0 and the 5 left over are not carried on.
  engine::PlayerPrefs::SetInt("pourcentage", 95);
  WinFirstBoard();
  ToLevelPopup();
  Tap("Canvas/WinPanel/LevelPop/Go");
  EXPECT_TRUE(log.Contains("c3"));
  EXPECT_EQ(Pref("count"), 1);
  EXPECT_EQ(Pref("pourcentage"), 0);
  EXPECT_EQ(Pref("level"), 0) << "the level is kept";
  EXPECT_FALSE(Active("Canvas/WinPanel/SkinOffer"));
}

TEST_F(GlideRewards, TheOfferedSkinIsUnlockedByACompletedVideoAndRefusingReloadsTheNextLevel) {
  WinWith(90, "scripted");
  ToLevelPopup();
  Tap("Canvas/WinPanel/LevelPop/Go");
  ASSERT_TRUE(Active("Canvas/WinPanel/SkinOffer/Unlock"));
  Tap("Canvas/WinPanel/SkinOffer/Unlock/Video");
  HostAnswer("onAdComplete", 101);
  EXPECT_EQ(Pref("skin1"), 1);
  EXPECT_EQ(Pref("count"), 1) << "a video unlock is not a purchase";
  EXPECT_TRUE(Active("Canvas/WinPanel/SkinOffer/Unlocked"));
  EXPECT_FALSE(Active("Canvas/WinPanel/SkinOffer/Unlock"));
  // "level" counts from 0 while the board assets count from 1, so the stored 1 that the win left
  // behind reloads as Glide/Level2.
  Tap("Canvas/WinPanel/SkinOffer/Unlocked/Continue");
  EXPECT_EQ(SceneNumber(), 10);
  EXPECT_TRUE(log.Contains("level 1 places Glide/Level2"));
}

TEST_F(GlideRewards, BuyingSkinThreeNeedsItsPriceAndLeavesTheSkinInUse) {
  ASSERT_TRUE(OpenLevel(0));
  // One gem short of the price of 300, the closest case that must be refused with nothing taken.
  engine::PlayerPrefs::SetInt("coin", 299);
  OpenShop();
  EXPECT_EQ(Label("Canvas/SkinsPanel/Card3/Buy/Price"), "300");
  EXPECT_TRUE(Active("Canvas/SkinsPanel/Card3/Buy"));
  Tap("Canvas/SkinsPanel/Card3/Buy");
  EXPECT_TRUE(log.Contains("ShowToast钻石不足"));
  EXPECT_EQ(Pref("skin3"), 0);
  EXPECT_EQ(Pref("coin"), 299);
  // The gems change while the shop is open. The purchase goes through without reopening it, so the
  // price is checked against the store at the moment of the tap.
  engine::PlayerPrefs::SetInt("coin", 300);
  Tap("Canvas/SkinsPanel/Card3/Buy");
  EXPECT_EQ(Pref("skin3"), 1);
  EXPECT_EQ(Pref("coin"), 0);
  // The counter starts at 1, so one purchase makes it 2. Buying does not put the skin on:
  // activSkin stays 0 until the owned card is tapped.
  EXPECT_EQ(Pref("count"), 2);
  EXPECT_EQ(Pref("activSkin"), 0);
  EXPECT_TRUE(Active("Canvas/SkinsPanel/Card3/Owned"));
  EXPECT_FALSE(Active("Canvas/SkinsPanel/Card3/Buy"));
  EXPECT_EQ(Label("Canvas/SkinsPanel/Coins"), "0");
}

TEST_F(GlideRewards, ChoosingSkinThreeAndGoingBackReloadsTheLevelWithItsCharacter) {
  ASSERT_TRUE(OpenLevel(2));
  engine::PlayerPrefs::SetInt("skin3", 1);
  OpenShop();
  EXPECT_TRUE(Active("Canvas/SkinsPanel/Card0/Highlight"));
  Tap("Canvas/SkinsPanel/Card3/Owned");
  EXPECT_EQ(Pref("activSkin"), 3);
  EXPECT_TRUE(Active("Canvas/SkinsPanel/Card3/Highlight"));
  EXPECT_FALSE(Active("Canvas/SkinsPanel/Card0/Highlight"));
  Tap("Canvas/SkinsPanel/Back");
  Run(0.2);
  EXPECT_EQ(SceneNumber(), 10);
  // Looked up after the reload, since the runner of the previous scene went with that scene.
  auto* r = Runner();
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(r->character_model);
  EXPECT_EQ(r->character_model->name, "Skin3");
  EXPECT_EQ(r->chracter_placement->transform()->childCount(), 1) << "the default character is gone";
  // A skin that is not owned cannot be chosen.
  r = nullptr;
  OpenShop();
  Tap("Canvas/SkinsPanel/Card5/Owned");  // hidden: the tap finds nothing
  EXPECT_EQ(Pref("activSkin"), 3);
}

TEST_F(GlideRewards, AVideoInTheShopPaysFortyGems) {
  ASSERT_TRUE(OpenLevel(0, "scripted"));
  engine::PlayerPrefs::SetInt("coin", 5);
  OpenShop();
  Tap("Canvas/SkinsPanel/VideoCoins");
  HostAnswer("onAdComplete", 101);
  EXPECT_EQ(Pref("coin"), 45);
  EXPECT_EQ(Label("Canvas/SkinsPanel/Coins"), "45");
}

// The store is outside input: gems far outside what play reaches are held to it (and logged)
// before a reward adds to them, so the sum never overflows.
TEST_F(GlideRewards, AVideoInTheShopHoldsStoredGemsFarOutOfRange) {
  struct Case { int stored; int after; bool logged; };
  // Stored gems are held to 0 through 1000000000 before the 40 are added: the largest int gives
  // 1000000040 and the smallest gives 40. 999999960 is in range, so it reaches 1000000000 without
  // a log line. The smallest int is spelled as a subtraction because 2147483648 does not fit an
  // int literal.
  for (Case c : {Case{2147483647, 1000000040, true}, Case{-2147483647 - 1, 40, true}, Case{999999960, 1000000000, false}}) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(OpenLevel(0, "scripted"));
    engine::PlayerPrefs::SetInt("coin", c.stored);
    // The log runs on across the cases, so without this a line from an earlier case would satisfy
    // the check of the last one, which expects none.
    log.Clear();
    OpenShop();
    Tap("Canvas/SkinsPanel/VideoCoins");
    HostAnswer("onAdComplete", 101);
    EXPECT_EQ(Pref("coin"), c.after);
    EXPECT_EQ(log.Contains("stored \"coin\""), c.logged) << log.Text();
  }
}

TEST_F(GlideRewards, ADamagedSkinInUseFallsBackToTheDefaultCharacter) {
  // The engine is made before the level boots so that the store can hold the bad skin by the time
  // the level reads it. 40 lies beyond the skins 1 to 11.
  Make();
  engine::PlayerPrefs::SetInt("activSkin", 40);
  ASSERT_TRUE(Boot("GlideLevel"));
  EXPECT_TRUE(log.Contains("skin 40 does not exist"));
  ASSERT_TRUE(Runner()->character_model);
  EXPECT_EQ(Runner()->character_model->name, "Character0");
  EXPECT_EQ(E().unhandledErrors, 0);
}

}  // namespace

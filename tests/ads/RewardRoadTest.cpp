// The road of one rewarded video in a headless scripted run, read from the log: the game's
// request, the host call with 101, "onAdComplete", the reward paid, the gate reopened. Once with
// the simulated desktop SDK answering, once with the host's answers played from the input script.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/ScriptedInput.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

// A game screen that sells three tips for a video: the return key asks for it.
class TipsShop : public engine::Component {
 public:
  int tips = 0;
  void Update() override {
    if (waitingForGate && AdsMgr::ins && AdsMgr::ins->isRequestAble) {
      waitingForGate = false;
      engine::Debug::Log("gate reopened");
    }
    if (!engine::Input::GetKeyDown(engine::KeyCode::Return)) return;
    engine::Debug::Log("tips: asking for a video");
    AdsMgr::ins->RequestRewardVideoAd(AdsMgr::OwnedBy(this, [this] {
      tips += 3;
      waitingForGate = true;
      engine::Debug::Log("reward paid: " + std::to_string(tips) + " tips");
    }));
  }
  bool waitingForGate = false;
};

class RewardRoad : public AdsFixture {
 protected:
  TipsShop* Run(const std::string& script, double seconds) {
    Spawn();
    TipsShop* shop = engine::GameObject::Create("TipsShop")->AddComponent<TipsShop>();
    std::string error;
    EXPECT_TRUE(e().Service<engine::ScriptedInput>().LoadFile(script, error)) << error;
    Seconds(seconds);
    return shop;
  }

  // Checks that the lines appear in the log in this order; the log is printed when they do not.
  void ExpectRoad(const std::vector<std::string>& road) {
    const auto& entries = log.entries();
    size_t at = 0;
    for (const std::string& step : road) {
      while (at < entries.size() && entries[at].message.find(step) == std::string::npos) ++at;
      ASSERT_LT(at, entries.size()) << "missing, or out of order: \"" << step << "\"\n" << log.Text();
      ++at;
    }
  }
};

TEST_F(RewardRoad, WithTheDesktopSdk) {
  Make("desktop");
  e().settings.Set("desktopHost.fillRate", 1);
  e().settings.Set("desktopHost.videoSeconds", 5);
  TipsShop* shop = Run("tests/ads/scripts/reward_video_desktop.jsonl", 8);
  ExpectRoad({"tips: asking for a video", "KX+观看激励视频",
              "OnAdRequest------Type: ShowWaterFallReward Param: 101",
              "KX onAdShow:{\"msg\":\"shown\",\"param\":\"101\"",
              "KX onAdComplete:{\"msg\":\"reward\",\"param\":\"101\"", "===>>>101", "===>>>1",
              "reward paid: 3 tips", "===>>>3", "gate reopened"});
  EXPECT_EQ(shop->tips, 3);
  EXPECT_EQ(log.Count("reward paid"), 1);
}

TEST_F(RewardRoad, WithHostMessagesFromTheScript) {
  Make("recording");
  TipsShop* shop = Run("tests/ads/scripts/reward_video_host_messages.jsonl", 5);
  EXPECT_EQ(recording->Count("showWaterFallRewardAd(101)"), 1);
  ExpectRoad({"tips: asking for a video", "KX+观看激励视频",
              "OnAdRequest------Type: ShowWaterFallReward Param: 101", "KX onAdShow:",
              "KX onAdComplete:{\"type\":\"140\",\"param\":\"101\",\"msg\":\"complete\"}", "reward paid: 3 tips",
              "===>>>3", "gate reopened", "KX onAdClose:",
              // The script's broken answers are logged and change nothing.
              "KX onAdComplete: payload is not JSON", "no object named \"Nobody\""});
  EXPECT_EQ(shop->tips, 3);
  EXPECT_EQ(e().unhandledErrors, 0);
}

}  // namespace
}  // namespace adstest

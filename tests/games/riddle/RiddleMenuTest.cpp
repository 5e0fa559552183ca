// The home screen as a player meets it: the level list with its lock states and scroll position,
// the tip stock, the settings switches, and a level button opening the gameplay scene.
#include <algorithm>
#include <sstream>

#include "engine/ui/ScrollRect.h"
#include "games/riddle/MenuControl.h"
#include "games/riddle/SoundManager.h"
#include "games/riddle/btLevel.h"
#include "tests/games/riddle/RiddleFixture.h"

namespace riddletest {
namespace {

class RiddleMenu : public RiddleFixture {
 protected:
  bool OpenMenu(int levelWin = -1) {
    if (levelWin >= 0) SetInt(KeySave::levelWin, levelWin);
    return Boot("RiddleMainMenu");
  }
  static MenuControl* Menu() { return MenuControl::Instance.get(); }
  static btLevel* Button(int index) {
    auto* go = Find("Canvas/ScrollView/Content/Level" + std::to_string(index));
    return go ? go->GetComponent<btLevel>() : nullptr;
  }
  static float ScrollValue() { return Find("Canvas/Scrollbar")->GetComponent<engine::Scrollbar>()->value; }
  // The button shows inside the list's view.
  static bool Visible(const std::string& path) {
    auto* view = dynamic_cast<engine::RectTransform*>(Find("Canvas/ScrollView")->transform());
    auto* b = dynamic_cast<engine::RectTransform*>(Find(path)->transform());
    engine::Vector3 c = b->worldCenter(), corners[4];
    view->GetWorldCorners(corners);
    return c.y > corners[0].y && c.y < corners[1].y;
  }
  static bool Scrollable() {
    auto* view = dynamic_cast<engine::RectTransform*>(Find("Canvas/ScrollView")->transform());
    auto* content = dynamic_cast<engine::RectTransform*>(Find("Canvas/ScrollView/Content")->transform());
    return content->rect().height > view->rect().height;
  }
};

TEST_F(RiddleMenu, AFreshInstallShowsOnlyTheFirstLevelOpenAndThreeTips) {
  Make();
  ASSERT_TRUE(OpenMenu());
  ASSERT_TRUE(Menu());
  ASSERT_EQ(Menu()->MaxLevel, Riddle::kShippedLevels);
  for (int i = 0; i < Riddle::kShippedLevels; ++i) {
    btLevel* b = Button(i);
    ASSERT_TRUE(b) << i;
    EXPECT_EQ(b->txtnumLevel->text, std::to_string(i + 1));
    EXPECT_EQ(b->isUnlock, i == 0) << i;
    EXPECT_EQ(b->imLock->activeSelf(), i != 0) << i;
    EXPECT_EQ(b->imUnlock->activeSelf(), i == 0) << i;
  }
  EXPECT_EQ(TextOf("Canvas/KeyBar/TxtKey"), "3");
  // x = -6 / MaxLevel is below 0: the list opens at its top, where level 1 is.
  EXPECT_FLOAT_EQ(ScrollValue(), 1);
  EXPECT_TRUE(Visible("Canvas/ScrollView/Content/Level0"));
  EXPECT_TRUE(log.Contains("LevelWin:0maxlevel:" + std::to_string(Riddle::kShippedLevels) + "temp:0 VL :1")) << log.Text();
}

// The lock rule and the scroll position for stored progress: x = (levelWin - 6) / MaxLevel, kept
// within [0, 1]; the scrollbar shows 1 - x (1 is the top of the list).
TEST_F(RiddleMenu, StoredProgressUnlocksUpToTheFirstLevelNotPassedAndScrollsToIt) {
  const int max = Riddle::kShippedLevels;
  struct Case {
    int levelWin;
  };
  for (Case c : {Case{1}, Case{5}, Case{6}, Case{7}, Case{30}, Case{max - 1}, Case{max + 6}, Case{max + 20}}) {
    Make();
    ASSERT_TRUE(OpenMenu(c.levelWin));
    for (int i = 0; i < max; ++i)
      EXPECT_EQ(Button(i)->isUnlock, i == 0 || i <= c.levelWin) << "levelWin " << c.levelWin << ", index " << i;
    float x = (float)(c.levelWin - 6) / (float)max;
    x = std::clamp(x, 0.f, 1.f);
    std::ostringstream line;
    line << "LevelWin:" << c.levelWin << "maxlevel:" << max << "temp:" << x << " VL :" << 1 - x;
    EXPECT_TRUE(log.Contains(line.str())) << line.str() << "\n" << log.Text();
    // The list shows that place when it is taller than its view.
    if (Scrollable()) EXPECT_NEAR(ScrollValue(), 1 - x, 1e-4) << "levelWin " << c.levelWin;
    if (c.levelWin <= 30) EXPECT_TRUE(Visible("Canvas/ScrollView/Content/Level" + std::to_string(c.levelWin))) << "the frontier shows, levelWin " << c.levelWin;
    log.Clear();
  }
}

TEST_F(RiddleMenu, SixPassedLevelsScrollTheListToItsTop) {
  Make();
  ASSERT_TRUE(OpenMenu(6));
  EXPECT_TRUE(log.Contains("temp:0 VL :1")) << log.Text();
  if (Scrollable()) EXPECT_NEAR(ScrollValue(), 1, 1e-4);
}

TEST_F(RiddleMenu, ALockedButtonOnlyClicks) {
  Make();
  ASSERT_TRUE(OpenMenu(0));
  Tap("Canvas/Bg/BtnStart");
  Tap("Canvas/ScrollView/Content/Level2");
  EXPECT_EQ(SceneName(), "RiddleMainMenu");
  EXPECT_EQ(GetInt(KeySave::levelPlay), -1);
}

TEST_F(RiddleMenu, AnOpenButtonStoresTheLevelAndOpensTheGameplayScene) {
  Make();
  ASSERT_TRUE(OpenMenu(2));
  EXPECT_TRUE(Active("Canvas/Bg"));
  Tap("Canvas/Bg/BtnStart");
  EXPECT_FALSE(Active("Canvas/Bg"));
  Tap("Canvas/ScrollView/Content/Level2");
  EXPECT_EQ(SceneName(), "RiddleGamePlay");
  EXPECT_EQ(GetInt(KeySave::levelPlay), 2);
  ASSERT_TRUE(GC());
  EXPECT_EQ(GC()->_level, 2);
  EXPECT_EQ(TextOf(std::string(kPlay) + "/TopBar/TxtLevel"), "3");
}

// The store is outside input: a tip stock or a count of levels passed far outside what play reaches
// is held to it (and logged) before the menu counts with it, so nothing overflows.
TEST_F(RiddleMenu, StoredCountsFarOutOfRangeAreHeldBeforeTheMenuCountsWithThem) {
  struct Case {
    int tips, tipsAfter;
    int won;
    bool allOpen;
  };
  for (Case c : {Case{2147483647, 1000003, 2147483647, true}, Case{-2147483647 - 1, 3, -2147483647 - 1, false}}) {
    SCOPED_TRACE(c.tips);
    Make();
    SetInt(KeySave::KeyHelp, c.tips);
    SetInt(KeySave::levelWin, c.won);
    ASSERT_TRUE(OpenMenu());
    EXPECT_EQ(Button(Riddle::kShippedLevels - 1)->isUnlock, c.allOpen);
    EXPECT_TRUE(Button(0)->isUnlock);
    EXPECT_TRUE(log.Contains("stored \"levelWin\"")) << log.Text();
    Menu()->ToGetKey();
    EXPECT_EQ(GetInt(KeySave::KeyHelp), c.tipsAfter);
    EXPECT_TRUE(log.Contains("stored \"KeyHelp\"")) << log.Text();
  }
}

// ToGetKey adds three to the stock, an absent key counting as three.
TEST_F(RiddleMenu, TheKeyButtonAddsThreeTipsForAWatchedVideo) {
  struct Case {
    int stored;  // -1: no key
    int after;
  };
  for (Case c : {Case{-1, 6}, Case{0, 3}, Case{4, 7}}) {
    Make();
    if (c.stored >= 0) SetInt(KeySave::KeyHelp, c.stored);
    ASSERT_TRUE(OpenMenu());
    Menu()->ToGetKey();
    EXPECT_EQ(GetInt(KeySave::KeyHelp), c.after);
    EXPECT_EQ(TextOf("Canvas/KeyBar/TxtKey"), std::to_string(c.after));
  }
  // The button on the screen pays only once the video is watched.
  Make("scripted");
  ASSERT_TRUE(OpenMenu());
  Tap("Canvas/Bg/BtnStart");
  Tap("Canvas/KeyBar/BtnGetKey");
  EXPECT_EQ(scripted->Count("showWaterFallRewardAd(101)"), 1);
  Run(2);
  EXPECT_EQ(GetInt(KeySave::KeyHelp), -1);
  HostAnswer("onAdComplete", 101);
  EXPECT_EQ(GetInt(KeySave::KeyHelp), 6);
  EXPECT_EQ(TextOf("Canvas/KeyBar/TxtKey"), "6");
}

TEST_F(RiddleMenu, TheSettingsSwitchMusicAndSoundAndMoveTheirMarkers) {
  Make();
  ASSERT_TRUE(OpenMenu());
  Tap("Canvas/Bg/BtnStart");
  auto* sound = Riddle::SoundManager::Instance();
  ASSERT_TRUE(sound);
  EXPECT_TRUE(sound->isMusic);
  EXPECT_TRUE(sound->isSound);
  EXPECT_FALSE(Active("Canvas/PanelSettings"));
  Tap("Canvas/BtnSetting");
  ASSERT_TRUE(Active("Canvas/PanelSettings"));
  const std::string card = "Canvas/PanelSettings/Card/";
  auto x = [&](const std::string& p) { return Find(card + p)->transform()->position().x; };
  EXPECT_FLOAT_EQ(x("ChoiceMusic"), x("BtnOnMusic"));
  Tap(card + "BtnOffMusic");
  EXPECT_FALSE(sound->isMusic);
  EXPECT_FALSE(sound->audSM->isPlaying());
  EXPECT_FLOAT_EQ(x("ChoiceMusic"), x("BtnOffMusic"));
  Tap(card + "BtnOffSound");
  EXPECT_FALSE(sound->isSound);
  EXPECT_FLOAT_EQ(x("ChoiceSound"), x("BtnOffSound"));
  Tap(card + "BtnOnMusic");
  EXPECT_TRUE(sound->isMusic);
  EXPECT_TRUE(sound->audSM->isPlaying());
  Tap(card + "BtnClose");
  EXPECT_FALSE(Active("Canvas/PanelSettings"));
  // The switches outlive the screen within one visit: back on the list the markers show them.
  Make();
  ASSERT_TRUE(OpenMenu());
  EXPECT_TRUE(Riddle::SoundManager::Instance()->isSound) << "a new run starts with the sound on";
}

}  // namespace
}  // namespace riddletest

// Dash outside the running: the home screen (coins, level bar, name, skin shop), random names, the
// stage choice and the level rule, and the way in from the hub and back.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "games/dash/LevelLoader.h"
#include "games/dash/MenuUI.h"
#include "games/dash/Skins.h"
#include "games/dash/SoundManager.h"
#include "tests/games/dash/DashFixture.h"

namespace dashtest {
namespace {

using engine::PlayerPrefs;

// Widgets are looked up by scene path and the helpers use the result at once, so a scene holding
// those paths must be loaded before any of them is called.
class DashMenu : public DashFixture {
 protected:
  // For tests that start from an untouched store. A test that needs stored values calls Make,
  // writes them and then boots, because the bar and the skin choice are expected to reflect the
  // store as it was when the scene loaded.
  void Home() {
    Make();
    ASSERT_TRUE(Boot("DashMainMenu"));
  }
  std::string TextOf(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text; }
  // Counts every direct child of the fill image, so any other object placed under it would be
  // taken for a splitter.
  int Splitters() { return (int)Find("MenuCanvas/LevelBar/Back/Fill")->transform()->childCount(); }
  float Fill() { return Find("MenuCanvas/LevelBar/Back/Fill")->GetComponent<engine::Image>()->fillAmount; }
  Dash::SkinShopManager* Shop() { return Find("MenuCanvas/Shop")->GetComponent<Dash::SkinShopManager>(); }
};

// Level 1 needs 1 / 2 + 1 = 1 duel win, hence one splitter, and no win so far gives a fill of 0 /
// 1.
TEST_F(DashMenu, AFreshInstallShowsLevelOneToTwoWithAnEmptyBarAndOneSplitter) {
  Home();
  EXPECT_EQ(TextOf("MenuCanvas/LevelBar/Current/Text"), "1");
  EXPECT_EQ(TextOf("MenuCanvas/LevelBar/Next/Text"), "2");
  EXPECT_EQ(Splitters(), 1);
  EXPECT_FLOAT_EQ(Fill(), 0);
  EXPECT_EQ(TextOf("MenuCanvas/Coins/Value"), "0");
  EXPECT_EQ(Find("MenuCanvas/Name")->GetComponent<engine::InputField>()->text, "小火柴人");
}

// The preview runner stands whole in sight between the name field and the shop on every phone
// shape: no widget of the home screen is drawn over its head or its feet.
TEST_F(DashMenu, ThePreviewRunnerStandsClearOfTheWidgets) {
  // Each shape gets its own engine and boot, so the layout is worked out afresh for that screen
  // size.
  for (linegametest::Shape shape : linegametest::kShapes) {
    SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
    Make("none", "", shape.w, shape.h);
    ASSERT_TRUE(Boot("DashMainMenu"));
    Run(0.2);
    const engine::Rect screen{0, 0, (float)shape.w, (float)shape.h};
    for (const char* piece : {"Preview", "Podium"}) {
      engine::Rect drawn = DrawnRect(piece);
      // An empty rectangle could overlap nothing and pass the checks below, so a piece that was
      // not drawn has to stop the test here.
      ASSERT_GT(drawn.width, 0) << piece;
      EXPECT_TRUE(Inside(drawn, screen)) << piece;
      for (const char* w : {"MenuCanvas/LevelBar", "MenuCanvas/Name", "MenuCanvas/Shop/ShopTip", "MenuCanvas/Shop/Card", "MenuCanvas/Play"})
        EXPECT_FALSE(Overlap(drawn, ScreenRect(w))) << piece << " under " << w;
    }
  }
}

// Level 4 needs 4 / 2 + 1 = 3 wins, so two stored wins fill two thirds of the bar.
TEST_F(DashMenu, AtLevelFourTheBarHasThreeSplittersAndFillsInThirds) {
  Make();
  PlayerPrefs::SetInt("playerLevel", 4);
  PlayerPrefs::SetInt("levelsCompleted", 2);
  ASSERT_TRUE(Boot("DashMainMenu"));
  EXPECT_EQ(Splitters(), 3);
  EXPECT_NEAR(Fill(), 2.f / 3.f, 1e-5);
}

// One splitter per duel win needed up to 40; past that (a level only a damaged store reaches soon)
// the bar only fills instead of building tens of thousands of splitters.
TEST_F(DashMenu, TheBarShowsASplitterPerWinNeededUpToForty) {
  struct Case {
    int level;
    int splitters;
  };
  // The wins needed are level / 2 + 1 in whole numbers: 79 gives 40, the last count still drawn,
  // 80 gives 41 and 100000 gives 50001, both without splitters.
  for (Case c : {Case{4, 3}, Case{79, 40}, Case{80, 0}, Case{100000, 0}}) {
    Make();
    PlayerPrefs::SetInt("playerLevel", c.level);
    PlayerPrefs::SetInt("levelsCompleted", 1);
    ASSERT_TRUE(Boot("DashMainMenu"));
    EXPECT_EQ(Splitters(), c.splitters) << c.level;
    // The fill must stay right even where no splitters are drawn. At level 100000 one win is about
    // 0.00002, so the tolerance has to be this small to tell it from an empty bar.
    EXPECT_NEAR(Fill(), 1.f / (c.level / 2 + 1), 1e-6) << c.level;
    EXPECT_EQ(TextOf("MenuCanvas/LevelBar/Current/Text"), std::to_string(c.level));
  }
}

TEST_F(DashMenu, BuyingNeedsTheCoinsAndDoesNotSelect) {
  Home();
  auto* shop = Shop();
  ASSERT_GE(shop->skinList.size(), 6u);
  // Browse to the first skin that costs coins.
  int paid = -1;
  // Stops at the first skin that is not unlocked from the start, which means all those before it
  // are owned.
  for (int i = 0; i < (int)shop->skinList.size(); ++i)
    if (!shop->skinList[i]->isPreUnlocked) {
      paid = i;
      break;
    }
  // Rules out both -1, no paid skin at all, and 0, because the checks below need an owned skin
  // just before the paid one.
  ASSERT_GT(paid, 0);
  const int cost = shop->skinList[paid]->cost;
  for (int i = 0; i < paid; ++i) Tap("MenuCanvas/Shop/Right");
  EXPECT_EQ(shop->selected, paid);
  // Each owned skin passed on the way is stored as selected, so the store stays at the last owned
  // one while the shop shows the locked one.
  EXPECT_EQ(PlayerPrefs::GetInt("selectedSkin", -1), paid - 1) << "the locked skin is not stored as selected";
  EXPECT_TRUE(Active("MenuCanvas/Shop/Card/Lock"));

  // The coins go straight into the store while the shop is open, so a purchase depends on the
  // balance at the time of the tap, not at boot.
  PlayerPrefs::SetInt("coins", cost - 1);  // one coin short: nothing happens
  Tap("MenuCanvas/Shop/Card");
  EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), cost - 1);
  EXPECT_EQ(PlayerPrefs::GetInt(shop->skinList[paid]->StateKey(), 0), 0);

  PlayerPrefs::SetInt("coins", cost);  // exactly enough
  Tap("MenuCanvas/Shop/Card");
  // The default of -1 tells a balance spent down to 0 from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(shop->skinList[paid]->StateKey(), 0), 1);
  EXPECT_FALSE(Active("MenuCanvas/Shop/Card/Lock"));
  EXPECT_EQ(TextOf("MenuCanvas/Coins/Value"), "0");
  EXPECT_EQ(PlayerPrefs::GetInt("selectedSkin", -1), paid - 1) << "buying does not select";
  Tap("MenuCanvas/Shop/Card");  // bought already: nothing more
  EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), 0);

  // Browsing off and back onto the owned skin selects it.
  Tap("MenuCanvas/Shop/Left");
  Tap("MenuCanvas/Shop/Right");
  EXPECT_EQ(PlayerPrefs::GetInt("selectedSkin", -1), paid);
  // The selection is stored twice, as an index and as the skin's name, and both have to change
  // together.
  EXPECT_EQ(PlayerPrefs::GetString("Skin Selected", ""), shop->skinList[paid]->name);
}

TEST_F(DashMenu, BrowsingPastALockedSkinToAnOwnedOneSelectsTheOwnedOne) {
  Make();
  ASSERT_TRUE(Boot("DashMainMenu"));
  auto* shop = Shop();
  const int last = (int)shop->skinList.size() - 1;
  // Only the last skin is marked as bought, and after the boot, so the shop has to look up
  // ownership while browsing.
  PlayerPrefs::SetInt(shop->skinList[last]->StateKey(), 1);
  for (int i = 0; i < last; ++i) Tap("MenuCanvas/Shop/Right");
  EXPECT_EQ(PlayerPrefs::GetInt("selectedSkin", -1), last);
  EXPECT_FALSE(Active("MenuCanvas/Shop/Right"));
  // The right arrow is hidden on the last skin, so this tap must not move the selection out of the
  // list or wrap it round.
  Tap("MenuCanvas/Shop/Right");  // past the end: nothing
  EXPECT_EQ(shop->selected, last);
}

// A stored index outside the list falls back to skin 0, and the log line names the rejected value
// so the damage can be traced.
TEST_F(DashMenu, ADamagedSkinIndexWearsTheFirstSkinWithALogLine) {
  Make();
  PlayerPrefs::SetInt("selectedSkin", 99);
  ASSERT_TRUE(Boot("DashMainMenu"));
  EXPECT_EQ(Shop()->selected, 0);
  EXPECT_NE(log.Text().find("selectedSkin 99 is out of range"), std::string::npos);
}

TEST_F(DashMenu, TheNameTypedIsKeptAndNamesThePlayersRunner) {
  Home();
  Tap("MenuCanvas/Name");
  std::vector<json> typing;
  // Four backspaces clear four characters, though each takes three bytes in UTF-8, so deletion has
  // to work on whole characters.
  for (int i = 0; i < 4; ++i) typing.push_back({{"t", 0.05 * i}, {"key", "backspace"}});  // "小火柴人" away
  typing.push_back({{"t", 0.3}, {"text", "阿明"}});
  typing.push_back({{"t", 0.4}, {"key", "return"}});
  Play(typing);
  EXPECT_EQ(PlayerPrefs::GetString("playerName", ""), "阿明");
  // The name has to reach the race through the store, since the home scene and its input field are
  // gone after this load.
  engine::SceneManager::LoadScene("DashRace1");
  Run(0.2);
  ASSERT_NE(Player(), nullptr);
  EXPECT_EQ(Player()->name, "阿明");
}

TEST(DashNames, ANameListEndingWithALineFeedCanDrawTheEmptyLastLine) {
  engine::Engine e;
  engine::GameObject* go = engine::GameObject::Create("Runner");
  auto* rn = go->AddComponent<Dash::RandomName>();
  // Splitting at line feeds gives three entries, the last one empty, and that entry is drawn like
  // the others.
  rn->textFile = "阿飞\n小明\n";
  std::set<std::string> seen;
  // With an even draw, the chance of missing one of three entries in 200 tries is about (2/3)^200,
  // so the comparison of the full set does not fail by luck.
  for (int i = 0; i < 200; ++i) {
    rn->GetRandomName();
    seen.insert(go->name);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"阿飞", "小明", ""}));
}

TEST(DashNames, TheShippedNamesFileGivesComputerRunnersNames) {
  engine::EngineConfig cfg;
  engine::Engine e(cfg);
  engine::GameObject* go = engine::GameObject::Create("Runner");
  auto* rn = go->AddComponent<Dash::RandomName>();
  rn->GetRandomName();
  EXPECT_GE(rn->names.size(), 10u);
  EXPECT_NE(go->name, "Runner");
  // As the test above shows, a line feed at the end of the names would let an empty name be drawn,
  // and this check would then fail on some runs.
  EXPECT_FALSE(go->name.empty());
}

// The stored level and duel wins before one call of SavePlayerProgress, and the values expected
// after it.
struct ProgressCase {
  int level, completed;
  int levelAfter, completedAfter;
};

TEST(DashProgress, ADuelWinCountsUntilHalfTheLevelPlusOne) {
  // Level 2 needs 2 wins, so the first only counts and the second raises the level and resets the
  // count. In the last case level 5 needs 3 but 5 are reached: the count is compared as "at
  // least", and the surplus is dropped.
  const ProgressCase cases[] = {{1, 0, 2, 0}, {2, 0, 2, 1}, {2, 1, 3, 0}, {4, 1, 4, 2}, {4, 2, 5, 0}, {5, 4, 6, 0}};
  for (const auto& c : cases) {
    engine::Engine e;
    PlayerPrefs::SetInt("playerLevel", c.level);
    PlayerPrefs::SetInt("levelsCompleted", c.completed);
    engine::LogCapture log;
    engine::GameObject::Create("GM")->AddComponent<Dash::GameManager>()->SavePlayerProgress();
    EXPECT_EQ(PlayerPrefs::GetInt("playerLevel", 0), c.levelAfter) << c.level << "/" << c.completed;
    EXPECT_EQ(PlayerPrefs::GetInt("levelsCompleted", -1), c.completedAfter) << c.level << "/" << c.completed;
    // Of these cases only the one with four wins stored, where the fifth is being added, may log
    // the rating prompt.
    EXPECT_EQ(log.Contains("[GameManager] Rate us!"), c.completed == 4);
  }
}

// The store is outside input: counters far outside what play reaches are held to it (and logged)
// before they are counted on, so nothing overflows.
TEST(DashProgress, StoredCountersFarOutOfRangeAreHeldBeforeTheyAreCounted) {
  // The first case holds the level to 100000, which needs 50001 wins, and the held count still
  // reaches that, giving 100001. In the second a level held to 0 needs one win and becomes 1. The
  // smallest int is written as a subtraction because 2147483648 does not fit an int literal.
  const ProgressCase cases[] = {{2147483647, 2147483647, 100001, 0}, {-2147483647 - 1, -2147483647 - 1, 1, 0},
                                {2147483647, 0, 2147483647, 1}};  // not raised: the stored value stays
  for (const auto& c : cases) {
    engine::Engine e;
    PlayerPrefs::SetInt("playerLevel", c.level);
    PlayerPrefs::SetInt("levelsCompleted", c.completed);
    engine::LogCapture log;
    engine::GameObject::Create("GM")->AddComponent<Dash::GameManager>()->SavePlayerProgress();
    EXPECT_EQ(PlayerPrefs::GetInt("playerLevel", 0), c.levelAfter) << c.level << "/" << c.completed;
    EXPECT_EQ(PlayerPrefs::GetInt("levelsCompleted", -1), c.completedAfter) << c.level << "/" << c.completed;
    EXPECT_TRUE(log.Contains("stored \"playerLevel\"")) << log.Text();
  }
}

// An absent value is not written to the store at all, so the loader has to work from its own
// default.
struct StageCase {
  int playerLevel;  // -1: absent
  int lastBonus;    // -1: absent
  bool bonus;
};

TEST(DashStageChoice, ABonusStageFollowsEachRiseOfTheLevelTheFirstAtLevelFour) {
  // With no bonus stored the level is compared with 3, so 3 races and 4 gets a bonus. After a
  // bonus at 4, level 4 races again and level 6 gets the next one.
  const StageCase cases[] = {{-1, -1, false}, {1, -1, false}, {3, -1, false}, {4, -1, true}, {4, 4, false}, {6, 4, true}};
  for (const auto& c : cases) {
    engine::Engine e;
    if (c.playerLevel >= 0) PlayerPrefs::SetInt("playerLevel", c.playerLevel);
    if (c.lastBonus >= 0) PlayerPrefs::SetInt("lastBonusLevel", c.lastBonus);
    auto* l = engine::GameObject::Create("L")->AddComponent<Dash::LevelLoader>();
    // The two ranges do not meet, so the returned number alone shows which kind of stage was
    // chosen.
    l->raceScenes = {801, 808};
    l->bonusScenes = {841, 844};
    int s = l->ChooseStage();
    if (c.bonus) {
      EXPECT_TRUE(s >= 841 && s <= 844) << s;
      // The player's level is recorded with the choice; without it the same level would lead to a
      // bonus stage every time.
      EXPECT_EQ(PlayerPrefs::GetInt("lastBonusLevel", 0), c.playerLevel);
    } else {
      EXPECT_TRUE(s >= 801 && s <= 808) << s;
      EXPECT_EQ(PlayerPrefs::GetInt("lastLoadedRace", 0), s);
    }
  }
}

TEST(DashStageChoice, BothEndsOfARangeArePickedAndTheLastRaceIsNotRepeated) {
  engine::Engine e;
  auto* l = engine::GameObject::Create("L")->AddComponent<Dash::LevelLoader>();
  l->raceScenes = {801, 803};
  std::map<int, int> seen;
  // 0 is no scene number, so the first pick cannot count as a repeat.
  int last = 0;
  for (int i = 0; i < 300; ++i) {
    int s = l->ChooseStage();
    EXPECT_NE(s, last);
    last = s;
    seen[s]++;
  }
  // Checked before seen[803] is read, because reading a missing key would add it to the map.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_GT(seen[803], 0) << "the top of the range is picked";
  // A single race scene is loaded again.
  l->raceScenes = {805, 805};
  EXPECT_EQ(l->ChooseStage(), 805);
  // The last race is now 805 itself, so the rule against repeats has to give way when the range
  // holds nothing else.
  EXPECT_EQ(l->ChooseStage(), 805);
}

TEST(DashStageChoice, AnEmptyRangeIsAContentErrorAndPicksNothing) {
  engine::Engine e;
  engine::LogCapture log;
  auto* go = engine::GameObject::Create("L");
  auto* l = go->AddComponent<Dash::LevelLoader>();
  // A first scene above the last makes the range empty. Awake is called by hand afterwards so that
  // its check sees these values.
  l->raceScenes = {810, 805};
  l->Awake();
  EXPECT_TRUE(log.Contains("raceScenes is empty"));
  EXPECT_EQ(l->ChooseStage(), -1);
}

// The shipped loaders' ranges hold exactly the shipped stages, in every Dash scene.
TEST_F(DashMenu, EveryShippedLoaderRangeMatchesTheShippedStages) {
  std::vector<std::string> scenes = {"DashMainMenu"};
  for (int k = 1; k <= Dash::kRaceStages; ++k) scenes.push_back("DashRace" + std::to_string(k));
  // Content files leave out what equals the component's default, so a missing end is the default's.
  const Dash::LevelLoader fresh;
  // Gives one end of a range, taking the component's default when the whole range or just that end
  // is left out of the JSON.
  auto end = [](const json& c, const char* range, const char* which, const Dash::Range& dflt) {
    int d = std::string(which) == "first" ? dflt.first : dflt.last;
    return c.contains(range) ? c[range].value(which, d) : d;
  };
  for (auto& s : scenes) {
    json j = ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/scenes/" + s + ".json");
    bool found = false;
    for (auto& o : j["objects"])
      for (auto& c : o.value("components", json::array()))
        if (c["type"] == "Dash.LevelLoader") {
          found = true;
          EXPECT_EQ(end(c, "raceScenes", "first", fresh.raceScenes), Dash::kFirstRaceScene) << s;
          EXPECT_EQ(end(c, "raceScenes", "last", fresh.raceScenes), Dash::kFirstRaceScene + Dash::kRaceStages - 1) << s;
          // With no bonus stages the last scene would come before the first, so there is no range
          // to compare.
          if (Dash::kBonusStages > 0) {
            EXPECT_EQ(end(c, "bonusScenes", "first", fresh.bonusScenes), Dash::kFirstBonusScene) << s;
            EXPECT_EQ(end(c, "bonusScenes", "last", fresh.bonusScenes), Dash::kFirstBonusScene + Dash::kBonusStages - 1) << s;
          }
        }
    // Without this, a scene that has no loader would pass with nothing compared.
    EXPECT_TRUE(found) << s;
  }
}

// From the hub into Dash, a race, and back: the music ends on the way to the hub.
TEST_F(DashMenu, FromTheHubIntoARaceAndBackToTheHub) {
  Make();
  ASSERT_TRUE(Boot("GameBox"));
  engine::SceneManager::LoadScene("DashMainMenu");
  Run(0.2);
  EXPECT_EQ(SceneName(), "DashMainMenu");
  Tap("MenuCanvas/Play");
  Run(1.0);
  EXPECT_GE(SceneNumber(), Dash::kFirstRaceScene) << "a fresh install races first, not " << SceneName();
  EXPECT_LT(SceneNumber(), Dash::kFirstRaceScene + Dash::kRaceStages);
  ASSERT_TRUE(RunToStart());
  ASSERT_TRUE(Dash::SoundManager::instance);
  EXPECT_TRUE(Dash::SoundManager::instance->Music->isPlaying());
  // No input is played, so the runner never starts and the race is lost; the way home has to work
  // from a lost race too.
  PlayToEnd({}, 90);
  Run(2);
  Tap("GameCanvas/EndPanel/Panel/Home");
  Run(1.0);
  EXPECT_EQ(SceneName(), "DashMainMenu");
  Tap("MenuCanvas/ExitToMain");
  Run(0.5);
  EXPECT_EQ(SceneName(), "GameBox");
  EXPECT_FALSE(Dash::SoundManager::instance) << "Dash's sound manager leaves with the player";
}

}  // namespace
}  // namespace dashtest

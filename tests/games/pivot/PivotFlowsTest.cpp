// Pivot as a player goes through it: the home screen and its tips, labels and the saved level,
// the last level, a damaged saved level, the note, the sound switch, the camera fitted to the
// screen, the hub and a restart of the program, what every shipped scene must hold, and a random
// player on every scene.
#include <filesystem>
#include <functional>
#include <random>
#include <set>

#include "engine/core/AudioListener.h"
#include "engine/ui/Text.h"
#include "games/pivot/StartGame.h"
#include "tests/games/pivot/PivotFixture.h"

namespace pivottest {
namespace {

class PivotFlows : public PivotFixture {
 protected:
  std::string Label() { return Find("Canvas/CanvasStuff/LevelText")->GetComponent<engine::Text>()->text; }
  void WinLevel(int level) {
    PlaySolution(Solution(level));
    ASSERT_TRUE(Controller()->rotate) << "level " << level;
    WaitForWinPanel();
  }
};

TEST_F(PivotFlows, FreshInstallStartsAtLevelOneWithOneTip) {
  Make();
  ASSERT_TRUE(Boot("PivotMainMenu"));
  EXPECT_EQ(SceneNumber(), 6);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("tips", -1), 1);
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneName(), "PivotLevel1");
  EXPECT_EQ(SceneNumber(), 284);
  EXPECT_EQ(Label(), "关卡 1");
}

TEST_F(PivotFlows, GetThreeWithNoTipsStoredGivesFour) {
  Make();
  ASSERT_TRUE(Boot("PivotMainMenu"));
  engine::PlayerPrefs::DeleteKey("tips");
  Find("Menu")->GetComponent<GamePivot::StartGame>()->Get3();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("tips", -1), 4);
}

// The stored tips are held to 0 to 1,000,000 before get-three adds to them or the note takes one:
// a damaged value is logged and never overflows.
TEST_F(PivotFlows, StoredTipsFarOutOfRangeAreHeldBeforeTheyAreCounted) {
  struct Case { int stored; int afterGet3; int afterNote; };
  for (Case c : {Case{2147483647, 1000003, 999999}, Case{-2147483647 - 1, 3, 0}, Case{7, 10, 6}}) {
    SCOPED_TRACE(c.stored);
    Make();
    ASSERT_TRUE(Boot("PivotMainMenu"));
    engine::PlayerPrefs::SetInt("tips", c.stored);
    log.Clear();
    Find("Menu")->GetComponent<GamePivot::StartGame>()->Get3();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tips", -1), c.afterGet3);
    EXPECT_EQ(log.Contains("stored \"tips\""), c.stored != 7) << log.Text();
    engine::PlayerPrefs::SetInt("tips", c.stored);
    ASSERT_TRUE(Boot("PivotLevel2"));
    Tap("Canvas/CanvasStuff/NoteButton");
    Run(4.0);  // the note closes after 3.5 s and takes its tip
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tips", -1), c.afterNote);
  }
}

// Scene 300 is "关卡 17"; next stores 301 and opens it. Winning and going home saves nothing.
TEST_F(PivotFlows, NextSavesAndHomeDoesNot) {
  Make();
  ASSERT_TRUE(Boot("PivotLevel17"));
  ASSERT_EQ(SceneNumber(), 300);
  EXPECT_EQ(Label(), "关卡 17");
  WinLevel(17);
  Tap("Canvas/WinPanel/WinPanelInside/HomeButton");
  EXPECT_EQ(SceneName(), "PivotMainMenu");
  EXPECT_EQ(Stored(), -1);
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 284) << "the won level was left through home: it starts again";
  ASSERT_TRUE(Boot("PivotLevel17"));
  WinLevel(17);
  Tap("Canvas/WinPanel/WinPanelInside/NextButton");
  EXPECT_EQ(Stored(), 301);
  EXPECT_EQ(SceneNumber(), 301);
}

TEST_F(PivotFlows, NextOnTheLastLevelStartsOverFromTheHome) {
  Make();
  ASSERT_TRUE(Boot("PivotLevel51"));
  ASSERT_EQ(SceneNumber(), 334);
  Buttons()->NextLevel();
  Run(0.1);
  EXPECT_EQ(Stored(), 284);
  EXPECT_EQ(SceneName(), "PivotMainMenu");
}

TEST_F(PivotFlows, ADamagedSavedLevelIsClampedWithALogLine) {
  struct Case {
    int stored, opened;
  } cases[] = {{9999, 334}, {7, 284}, {-1, 284}, {334, 334}, {300, 300}};
  for (auto c : cases) {
    Make();
    ASSERT_TRUE(Boot("PivotMainMenu"));
    engine::PlayerPrefs::SetInt("SaveLevel", c.stored);
    log.Clear();
    Tap("Canvas/StartButton");
    EXPECT_EQ(SceneNumber(), c.opened) << c.stored;
    EXPECT_EQ(log.Contains("is not a Pivot level"), c.stored != c.opened) << c.stored;
  }
}

// The note opens whatever the counter holds, closes by itself after 3.5 s, and never stores a
// negative count.
TEST_F(PivotFlows, TheNoteOpensWithNoTipsAndTheCountStaysAtZero) {
  Make();
  ASSERT_TRUE(Boot("PivotLevel2"));
  engine::PlayerPrefs::SetInt("tips", 0);
  ASSERT_TRUE(Boot("PivotLevel2"));
  engine::Vector3 hidden = Find("Canvas/Note")->transform()->position();
  Tap("Canvas/CanvasStuff/NoteButton");
  Run(0.4);
  EXPECT_EQ(Find("Canvas/Note")->transform()->position(), Find("Canvas/NoteOBJPos")->transform()->position());
  EXPECT_FALSE(Find("Canvas/CanvasStuff/NoteButton")->GetComponent<engine::Button>()->interactable);
  Run(3.6);
  EXPECT_EQ(Find("Canvas/Note")->transform()->position(), hidden);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("tips", -1), 0);
  EXPECT_TRUE(Find("Canvas/CanvasStuff/NoteButton")->GetComponent<engine::Button>()->interactable);
}

TEST_F(PivotFlows, TheSoundSwitchMutesAndUnmutes) {
  Make();
  ASSERT_TRUE(Boot("PivotLevel1"));
  Tap("Canvas/CanvasStuff/SoundButton");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Mute", 0), 1);
  Run(0.1);
  EXPECT_EQ(engine::AudioListener::volume(), 0.f);
  Tap("Canvas/CanvasStuff/SoundButton");
  Run(0.1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Mute", 0), 0);
  EXPECT_EQ(engine::AudioListener::volume(), 1.f);
  EXPECT_EQ(Controller()->counter, 0) << "a press on the switch is no wrong tap";
}

TEST_F(PivotFlows, TheCameraIsFittedToTheScreen) {
  // The tall screens are the kit's to list (tests/engine/kits/tapturn); here the scene uses the fit.
  EXPECT_EQ(linegametest::FieldOfViewOn("PivotLevel1", 1080, 1920), 60.f);
  EXPECT_EQ(linegametest::FieldOfViewOn("PivotLevel1", 1080, 2340), 70.f);
}

// What every shipped scene holds: its number and label, targets that both readings agree on,
// distinct piece ids within the help positions and the created objects, three stars for three
// chances, and the mode the level table gives.
TEST_F(PivotFlows, EveryShippedSceneIsConsistent) {
  Make();
  std::map<std::string, int> modes;
  for (int k = 1; k <= GamePivot::kShippedLevels; ++k) {
    ASSERT_TRUE(Boot(LevelScene(k)));
    json sol = Solution(k);
    EXPECT_EQ(SceneNumber(), 283 + k);
    EXPECT_EQ(Label(), "关卡 " + std::to_string(k));
    auto* r = Controller();
    EXPECT_EQ(r->chanceRemaining, 3);
    EXPECT_EQ(r->_starImages.size(), 3u);
    int modeCount = r->moving + r->instobj + r->findDifference + r->mathematics;
    EXPECT_EQ(modeCount, 1) << "level " << k;
    modes[sol["mode"]]++;
    std::set<int> ids;
    for (auto* me : engine::FindObjectsOfType<GamePivot::RotateMe>()) {
      EXPECT_TRUE(GamePivot::RotateMe::ReadingsAgree(me->_targetRotation)) << "level " << k;
      EXPECT_TRUE(ids.insert(me->instObjArrayValue).second) << "level " << k << ": ids are distinct";
      if (!r->mathematics) EXPECT_LT(me->instObjArrayValue, (int)Buttons()->_helpPos.size());
      if (r->instobj || r->findDifference) {
        EXPECT_LT(me->instObjArrayValue, (int)r->_InstaObj.size());
        EXPECT_GT(me->_targetLocation.sqrMagnitude(), 0.01f) << "a spot at the origin";
      }
      if (r->moving)
        EXPECT_FALSE(GamePivot::RotateMe::SamePosition(me->transform()->position(), me->_targetLocation)) << "starts away";
    }
    EXPECT_FALSE(r->rotate);
  }
  for (auto& m : {"moving", "instobj", "findDifference", "mathematics"}) EXPECT_GE(modes[m], 10) << m;
  EXPECT_EQ(E().contentErrors, 0);
}

// Broken copies of shipped levels: each is refused as content when it starts, and playing it still
// goes on without an error (the taps past an array are guarded and logged).
TEST_F(PivotFlows, BrokenLevelsAreContentErrorsAndPlayGoesOn) {
  struct Case {
    const char* what;
    int level;
    const char* path;
    const char* type;
    const char* field;
    json value;
    const char* refused;
    int errors;  // a spot past both arrays is refused twice
    std::function<void()> play;
  };
  const Case cases[] = {
      {"a target its turn never matches", 1, "Figure/Door", "GamePivot.RotateMe", "_targetRotation", json::array({0.7071, 0, 0, 0.7071}),
       "Door has a target rotation its turn can never match", 1,
       [this] {
         Tap("Figure/Door");
         Run(1.1);
         Tap("Figure/Chimney");
         Run(4);
         EXPECT_FALSE(Controller()->rotate) << "the door never counts as home";
       }},
      {"more chances than stars", 1, "Level", "GamePivot.Rotateit", "chanceRemaining", 5, "5 chances but 3 star images", 1,
       [this] {
         for (int k = 0; k < 5; ++k) Tap("Figure/Roof");
         Run(1.6);
         EXPECT_TRUE(Lost());
         EXPECT_EQ(StarsShown(), 0);
       }},
      {"a piece past the help positions", 1, "Figure/Chimney", "GamePivot.RotateMe", "instObjArrayValue", 7,
       "Chimney is piece 7 but _helpPos holds 2", 1,
       [this] {
         Tap("Figure/Door");
         Run(1.1);
         Tap("Canvas/CanvasStuff/HelpButton");
         EXPECT_TRUE(log.Contains("no help position for piece 7"));
         EXPECT_FALSE(Active("Help"));
         Tap("Figure/Chimney");
         Run(1.2);
         EXPECT_TRUE(Controller()->rotate) << "the level is still won";
       }},
      {"a spot past the objects to create", 14, "Spots/Spot2", "GamePivot.RotateMe", "instObjArrayValue", 5,
       "Spot2 is piece 5 but _InstaObj holds 2", 2,
       [this] {
         Tap("Spots/Spot2");
         EXPECT_TRUE(log.Contains("no object to create for piece 5"));
         EXPECT_FALSE(Controller()->rotate);
         EXPECT_EQ(Controller()->chanceRemaining, 3);
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Make();
    ASSERT_TRUE(OpenChangedLevel(c.level, c.path, c.type, c.field, c.value));
    EXPECT_EQ(E().contentErrors, c.errors);
    EXPECT_TRUE(log.Contains(c.refused));
    c.play();
    EXPECT_EQ(E().unhandledErrors, 0);
  }
}

// Both readings of a target rotation agree only for the identity.
TEST(PivotTarget, OnlyTheIdentityReadsTheSameBothWays) {
  struct Case {
    GamePivot::TargetRotation t;
    bool agree;
  } cases[] = {{{0, 0, 0, 1}, true}, {{0, 0, 0, 2}, false}, {{0, 0, 0, -1}, false}, {{0.7071f, 0, 0, 0.7071f}, false},
               {{90, 0, 0, 1}, false}, {{0, 0.5f, 0, 0.866f}, false}};
  for (auto& c : cases) EXPECT_EQ(GamePivot::RotateMe::ReadingsAgree(c.t), c.agree) << c.t.x << " " << c.t.y << " " << c.t.w;
}

// From the hub into Pivot, a level won and next pressed, back to the hub; the program started
// again on the same store resumes at the saved level.
TEST_F(PivotFlows, FromTheHubAndBackAndAfterARestart) {
  auto dir = std::filesystem::temp_directory_path() / ("pivot-hub-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Make("none", dir.string());
  ASSERT_TRUE(E().Boot());
  Run(2.5);
  ASSERT_EQ(SceneName(), "GameBox");
  Tap("Agree");
  Tap("Pivot");
  ASSERT_EQ(SceneName(), "PivotMainMenu");
  Tap("Canvas/StartButton");
  ASSERT_EQ(SceneName(), "PivotLevel1");
  WinLevel(1);
  Tap("Canvas/WinPanel/WinPanelInside/NextButton");
  ASSERT_EQ(SceneName(), "PivotLevel2");
  Tap("Canvas/CanvasStuff/HomeButton");
  Tap("Canvas/ExitToMain");
  ASSERT_EQ(SceneName(), "GameBox");
  Make("none", dir.string());
  ASSERT_TRUE(E().Boot());
  Run(2.5);
  Tap("Pivot");
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 285);
  EXPECT_EQ(E().unhandledErrors, 0);
  std::filesystem::remove_all(dir);
}

TEST_F(PivotFlows, ARandomPlayerOnEveryScene) {
  std::vector<std::string> scenes{"PivotMainMenu"};
  for (int k = 1; k <= GamePivot::kShippedLevels; ++k) scenes.push_back(LevelScene(k));
  PlayRandomlyOn(scenes, 13);
}

}  // namespace
}  // namespace pivottest

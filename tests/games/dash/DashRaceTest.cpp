// Dash's race as a player plays it: the shipped solution of each race stage finishes in a
// qualifying place on whatever lane the player draws, letting go or holding into every obstacle
// is eliminated, and the heat keys carry the tournament (the duel, its rival's name, the level
// progress) from one stage scene to the next.
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/physics3d/Collider.h"
#include "games/dash/CameraController.h"
#include "games/dash/DashAds.h"
#include "games/dash/Course.h"
#include "games/dash/Hud.h"
#include "games/dash/Inputs.h"
#include "games/dash/LevelLoader.h"
#include "games/dash/Skins.h"
#include "games/dash/SoundManager.h"
#include "tests/games/dash/DashFixture.h"

namespace dashtest {
namespace {

using engine::PlayerPrefs;

class DashRace : public DashFixture {
 protected:
  // Boots a race stage and plays its solution for the lane the player drew.
  void Win(int stage, double shift = 0, const std::function<void()>& booted = nullptr) {
    ASSERT_TRUE(Boot("DashRace" + std::to_string(stage)));
    if (booted) booted();
    ASSERT_TRUE(RunToStart());
    json plan = Solution(stage)["hold"][PlayerLane()];
    ASSERT_TRUE(plan.is_array()) << "no plan for " << PlayerLane();
    PlayToEnd(Holds(plan, shift));
  }
};

class EveryRaceStage : public DashRace, public ::testing::WithParamInterface<int> {};

TEST_P(EveryRaceStage, TheSolutionFinishesInAQualifyingPlace) {
  Make();
  Win(GetParam());
  ASSERT_TRUE(Over());
  EXPECT_TRUE(GM()->playerWon);
  EXPECT_FALSE(GM()->playerLost);
  EXPECT_GE(Place(), 1);
  EXPECT_LT(Place(), (int)GM()->finishedPlayers.size()) << "the player came last";
  EXPECT_TRUE(Active("GameCanvas/EndPanel/Panel/NextLevel"));
  EXPECT_FALSE(Active("GameCanvas/EndPanel/Panel/Restart"));
  EXPECT_EQ(log.Count("[Finish] confetti"), 1) << "the player's crossing throws the confetti once";
  // Without a host the patch request completes at once, and its background is not left behind.
  EXPECT_EQ(log.Count("关闭插屏背景"), 1);
  EXPECT_FALSE(Active("GameCanvas/EndPanel/Panel/AdBg"));
}

// A finger is not exact: pressing and releasing a few frames early or late still wins.
TEST_P(EveryRaceStage, ATimingAFewFramesOffStillWins) {
  for (double shift : {-0.06, 0.08}) {
    Make();
    Win(GetParam(), shift);
    EXPECT_TRUE(GM()->playerWon) << "shift " << shift;
  }
}

TEST_P(EveryRaceStage, HoldingIntoEveryObstacleIsEliminated) {
  Make();
  ASSERT_TRUE(Boot("DashRace" + std::to_string(GetParam())));
  ASSERT_TRUE(RunToStart());
  PlayToEnd({json{{"t", 0.1}, {"pointer", "down"}, {"x", kHoldX}, {"y", kHoldY}}}, 90);
  ASSERT_TRUE(Over());
  EXPECT_TRUE(GM()->playerLost);
  EXPECT_EQ(Place(), (int)GM()->finishedPlayers.size());
  EXPECT_NE(log.Text().find("[PlayerInput] knocked down"), std::string::npos);
  EXPECT_TRUE(Active("GameCanvas/EndPanel/Panel/Restart"));
  EXPECT_EQ(log.Count("[Finish] confetti"), 0) << "no confetti for a runner who is out";
}

// The finish line's confetti: two 3D bursts over the arch, still until the player goes through.
TEST_P(EveryRaceStage, TheFinishLinesConfettiWaitsForThePlayer) {
  Make();
  ASSERT_TRUE(Boot("DashRace" + std::to_string(GetParam())));
  ASSERT_TRUE(RunToStart());
  auto* finish = engine::FindObjectOfType<Dash::Finish>();
  ASSERT_NE(finish, nullptr);
  ASSERT_EQ(finish->confetti.size(), 2u);
  for (auto& c : finish->confetti) {
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->threeD);
    EXPECT_FALSE(c->isPlaying());
  }
  finish->Celebrate();
  for (auto& c : finish->confetti) EXPECT_GT(c->alive(), 0);
}

TEST_P(EveryRaceStage, LettingGoIsEliminated) {
  Make();
  ASSERT_TRUE(Boot("DashRace" + std::to_string(GetParam())));
  ASSERT_TRUE(RunToStart());
  PlayToEnd({}, 90);
  ASSERT_TRUE(Over());
  EXPECT_TRUE(GM()->playerLost);
  EXPECT_EQ(Place(), (int)GM()->finishedPlayers.size());
}

std::vector<int> AllRaces() {
  std::vector<int> v;
  for (int k = 1; k <= Dash::kRaceStages; ++k) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(Shipped, EveryRaceStage, ::testing::ValuesIn(AllRaces()),
                         [](const auto& info) { return "DashRace" + std::to_string(info.param); });


// A three-runner heat won: the last runner is out, the next race is a duel against the best
// computer runner by name, and winning that duel counts towards the player's level.
TEST_F(DashRace, AThreeRunnerHeatLeadsToADuelThatCountsForTheLevel) {
  Make();
  Win(1);
  ASSERT_EQ(GM()->finishedPlayers.size(), 3u);
  ASSERT_TRUE(GM()->playerWon);
  std::string rival;
  for (auto& f : GM()->finishedPlayers)
    if (f->CompareTag("Enemy")) {
      rival = f->name;
      break;
    }
  EXPECT_EQ(PlayerPrefs::GetInt("secondLevel", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("maxPlayers", -1), 2);
  EXPECT_EQ(PlayerPrefs::GetString("enemyName", ""), GM()->currentInfo.enemyName);
  EXPECT_EQ(PlayerPrefs::GetInt("levelsCompleted", 0), 0) << "a heat of three is not a duel";
  // The leaderboard shows three rows; the third is struck through.
  auto* board = Find("GameCanvas/EndPanel/Panel/LeaderBoard");
  ASSERT_NE(board, nullptr);
  auto rows = board->GetComponentsInChildren<Dash::UILeaderInfo>();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[2]->deadImage->gameObject()->activeSelf());
  EXPECT_TRUE(rows[0]->firstImage->gameObject()->activeSelf());
  // Its card ends under the third row as far as the first row is under its top.
  engine::Rect card = ScreenRect("GameCanvas/EndPanel/Panel/LeaderBoard");
  engine::Rect first = ScreenRect("GameCanvas/EndPanel/Panel/LeaderBoard/Place1");
  engine::Rect third = ScreenRect("GameCanvas/EndPanel/Panel/LeaderBoard/Place3");
  EXPECT_GT(card.yMax() - first.yMax(), 0);
  EXPECT_NEAR(third.y - card.y, card.yMax() - first.yMax(), 1);

  // Next stage: the same scene again, now a duel (the loader would pick another race stage).
  engine::SceneManager::LoadScene("DashRace1");
  Run(0.1);
  ASSERT_TRUE(RunToStart());
  auto enemies = engine::GameObject::FindGameObjectsWithTag("Enemy");
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0]->name, PlayerPrefs::GetString("enemyName", ""));
  PlayToEnd(Holds(Solution(1)["hold"][PlayerLane()]));
  ASSERT_TRUE(GM()->playerWon);
  EXPECT_EQ(GM()->finishedPlayers.size(), 2u);
  // Level 1 needs 1 / 2 + 1 = 1 duel win: the level rises and the count starts again.
  EXPECT_EQ(PlayerPrefs::GetInt("playerLevel", 1), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("levelsCompleted", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("secondLevel", -1), 0);
}

// With the desktop host filling the patch ad, the end panel shows it in its place over its
// background, clear of the leaderboard and of every button, on the squarest and the tallest
// screens; the player's close takes the background away with it.
TEST_F(DashRace, ThePatchAdStandsInItsPlaceOverItsBackgroundUntilClosed) {
  for (linegametest::Shape shape : {linegametest::kShapes[3], linegametest::kShapes[2]}) {
    SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
    MakeWithDesktopAds(shape);
    // The ad manager, as the start scene leaves it to every scene after it.
    Win(1, 0, [] { engine::Instantiate(engine::Resources::LoadPrefab("SDKManager")); });
    ASSERT_TRUE(GM()->playerWon);
    Run(0.5);  // the panel opens and the host answers the patch request
    auto* desktop = dynamic_cast<engine::DesktopHost*>(&ads::CurrentHost());
    ASSERT_NE(desktop, nullptr);
    const int patch = Dash::kAds.patchPlacement();
    ASSERT_TRUE(desktop->IsShown(engine::DesktopHost::Placeholder::Patch, patch));
    const std::string panel = "GameCanvas/EndPanel/Panel";
    EXPECT_TRUE(Active(panel + "/AdBg"));
    std::optional<engine::Rect> slot = ads::PatchAdSlot();
    ASSERT_TRUE(slot.has_value());
    EXPECT_TRUE(Inside(*slot, ScreenRect(panel + "/AdBg")));
    EXPECT_FALSE(Overlap(*slot, ScreenRect(panel + "/LeaderBoard")));
    int buttons = 0;
    for (auto* b : Find(panel)->GetComponentsInChildren<engine::Button>()) {
      ++buttons;
      EXPECT_FALSE(Overlap(*slot, ScreenRect(panel + "/" + b->gameObject()->name))) << b->gameObject()->name;
    }
    EXPECT_EQ(buttons, 2) << "next and home after a win";
    const int closed = log.Count("关闭插屏背景");
    ASSERT_TRUE(desktop->ClickPlaceholder(engine::DesktopHost::Placeholder::Patch, patch));
    Run(0.3);
    EXPECT_EQ(log.Count("关闭插屏背景"), closed + 1);
    EXPECT_FALSE(Active(panel + "/AdBg"));
    EXPECT_TRUE(Active(panel + "/NextLevel")) << "the panel stays";
  }
}

TEST_F(DashRace, RestartClearsTheHeatWhileAReplayForAVideoRepeatsItAsItBegan) {
  Make();
  ASSERT_TRUE(Boot("DashRace1"));
  ASSERT_TRUE(RunToStart());
  PlayToEnd({}, 90);
  ASSERT_TRUE(GM()->playerLost);
  EXPECT_EQ(PlayerPrefs::GetInt("secondLevel", -1), 1) << "a lost heat of three still stores the duel set-up";
  // The replay for a video stores the heat as it was when this stage started: a fresh first heat.
  Tap("GameCanvas/EndPanel/Panel/RestartForAds");
  EXPECT_NE(log.Text().find("MobileAds: rewarded video completed"), std::string::npos);
  Run(0.3);
  EXPECT_EQ(PlayerPrefs::GetInt("secondLevel", -1), 0);

  // Now a duel set-up stored, then restarted: the heat is cleared.
  PlayerPrefs::SetInt("secondLevel", 1);
  PlayerPrefs::SetInt("maxPlayers", 2);
  PlayerPrefs::SetString("enemyName", "阿飞");
  engine::SceneManager::LoadScene("DashRace1");
  Run(0.2);
  ASSERT_TRUE(RunToStart());
  EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Enemy").size(), 1u);
  EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Enemy")[0]->name, "阿飞");
  GM()->Restart();
  Run(0.3);
  EXPECT_EQ(PlayerPrefs::GetInt("secondLevel", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetString("enemyName", ""), "null");
  ASSERT_TRUE(RunToStart());
  EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Enemy").size(), 2u);
}

// More runners asked for than the stage has lanes: one runner a lane, no runner without a path.
TEST_F(DashRace, AStoredHeatLargerThanTheLanesRacesOnTheLanesThereAre) {
  Make();
  PlayerPrefs::SetInt("secondLevel", 1);
  PlayerPrefs::SetInt("maxPlayers", 9);
  ASSERT_TRUE(Boot("DashRace1"));
  ASSERT_TRUE(RunToStart());
  EXPECT_EQ(GM()->players.size(), (size_t)Solution(1)["lanes"].get<int>());
  for (auto* e : engine::GameObject::FindGameObjectsWithTag("Enemy")) EXPECT_TRUE(e->GetComponent<Dash::mCharacterController>()->pathCreator);
  EXPECT_NE(log.Text().find("runners asked for"), std::string::npos);
}

TEST_F(DashRace, AKnockDownRevivesThreeSecondsAfterTheLastKnockThenIsImmune) {
  Make();
  ASSERT_TRUE(Boot("DashRace1"));
  ASSERT_TRUE(RunToStart());
  auto* player = Player();
  auto* cc = player->GetComponent<Dash::mCharacterController>();
  auto* input = player->GetComponent<Dash::PlayerInput>();
  auto* blades = Find("Spikes2/Blades");
  ASSERT_NE(blades, nullptr);
  auto* col = blades->GetComponent<engine::Collider>();
  input->OnTriggerEnter(col);
  EXPECT_TRUE(cc->dead);
  EXPECT_EQ(cc->movementType, Dash::MovementType::FreeFall);
  EXPECT_FALSE(Dash::CameraController::instance->cameras[0]->gameObject()->activeSelf());
  Run(2);
  input->OnTriggerEnter(col);  // knocked again while down
  Run(2);
  EXPECT_TRUE(cc->dead) << "the second knock starts the 3 seconds again";
  Run(1.2);
  EXPECT_FALSE(cc->dead);
  EXPECT_TRUE(input->invulnerability);
  EXPECT_TRUE(Dash::CameraController::instance->cameras[0]->gameObject()->activeSelf());
  input->OnTriggerEnter(col);
  EXPECT_FALSE(cc->dead) << "immune after standing up";
  Run(3.2);
  EXPECT_FALSE(input->invulnerability);
}

TEST_F(DashRace, ReleasingDuringAJumpStopsOnlyWhenTheJumpGivesControlBack) {
  Make();
  ASSERT_TRUE(Boot("DashRace1"));
  ASSERT_TRUE(RunToStart());
  auto* cc = Player()->GetComponent<Dash::mCharacterController>();
  cc->Move();
  auto* jump = Find("Jump4");
  ASSERT_NE(jump, nullptr);
  jump->GetComponent<Dash::ActionTrigger>()->Apply(cc);
  EXPECT_FALSE(cc->canBeControlled);
  cc->Stop();
  EXPECT_TRUE(cc->triedToStop);
  EXPECT_GT(cc->speed, 0);
  Run(1.0);  // the jump's animation events give control back and apply the remembered stop
  EXPECT_TRUE(cc->canBeControlled);
  EXPECT_EQ(cc->speed, 0);
  EXPECT_FALSE(cc->triedToStop);
}

struct TriggerCase {
  Dash::TriggerType type;
  bool exit;
  float limit;
  const char* flag;
};

TEST_F(DashRace, ActionTriggersSetTheirSpeedFactorsOncePerRunner) {
  Make();
  ASSERT_TRUE(Boot("DashRace1"));
  ASSERT_TRUE(RunToStart());
  auto* cc = Player()->GetComponent<Dash::mCharacterController>();
  const TriggerCase cases[] = {{Dash::TriggerType::Ladder, false, 0.4f, "On Ladder"}, {Dash::TriggerType::Ladder, true, 1, "On Ladder"},
                               {Dash::TriggerType::Balance, false, 0.5f, "Balance"}, {Dash::TriggerType::Balance, true, 1, "Balance"},
                               {Dash::TriggerType::Wall, false, 0.4f, "Wall"},       {Dash::TriggerType::Wall, true, 1, "Wall"},
                               {Dash::TriggerType::Slide, false, 1.3f, "Rope"},      {Dash::TriggerType::Slide, true, 1, "Rope"}};
  for (const auto& c : cases) {
    Dash::ActionTrigger t;
    t.triggerType = c.type;
    t.isExit = c.exit;
    t.Apply(cc);
    EXPECT_FLOAT_EQ(cc->speedLimit, c.limit) << c.flag << " exit " << c.exit;
    EXPECT_EQ(cc->anim->GetBool(c.flag), !c.exit) << c.flag;
  }
  // Through the collider: the runner is handled once per trigger.
  auto* in = Find("BalanceIn10")->GetComponent<Dash::ActionTrigger>();
  auto* col = Player()->GetComponent<engine::Collider>();
  in->OnTriggerEnter(col);
  EXPECT_FLOAT_EQ(cc->speedLimit, 0.5f);
  cc->SpeedLimit(1);
  in->OnTriggerEnter(col);
  EXPECT_FLOAT_EQ(cc->speedLimit, 1);
}

// The camera changes angle as the player passes its triggers (once each, only for the player).
TEST_F(DashRace, TheCameraChangesAngleThroughTheRace) {
  Make();
  Win(1);
  for (const char* a : {"Side", "Top", "Back", "Win"})
    EXPECT_NE(log.Text().find(std::string("[mEventTrigger] camera ") + a), std::string::npos) << a;
  EXPECT_EQ(Dash::CameraController::instance->cameraAngle, Dash::CameraAngle::Win);
  EXPECT_EQ(Dash::CameraController::instance->GetTarget(), nullptr) << "the target is cleared at the end";
  EXPECT_FALSE(Active("GameCanvas/Tip")) << "the hold-to-run tip is gone by the end";
}

}  // namespace
}  // namespace dashtest

namespace dashtest {
namespace {

class DashBonus : public DashFixture {};
class EveryBonusStage : public DashFixture, public ::testing::WithParamInterface<int> {};

TEST_P(EveryBonusStage, TheCrowdRunPaysEachSurvivorTimesThePlayerLevel) {
  Make();
  engine::PlayerPrefs::SetInt("playerLevel", 4);
  engine::PlayerPrefs::SetInt("coins", 5);
  const std::string scene = "DashBonus" + std::to_string(GetParam());
  ASSERT_TRUE(Boot(scene));
  ASSERT_TRUE(RunToStart());
  ASSERT_TRUE(Dash::BonusCharacterController::instance);
  EXPECT_EQ(Dash::BonusCharacterController::instance->bonusCharacters.size(), 20u);
  json sol = ReadJsonFile(std::string(GAMEBOX_CONTENT_DIR) + "/data/dash/" + scene + ".solution.json");
  PlayToEnd(Holds(sol["hold"]), 60);
  ASSERT_TRUE(GM()->bonusFinished);
  EXPECT_EQ(log.Count("[Finish] confetti"), 1) << "the crowd's first arrival throws the confetti once";
  Run(2.5);
  const int survivors = (int)Dash::BonusCharacterController::instance->bonusCharacters.size();
  EXPECT_GT(survivors, 15);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("coins", 0), 5 + 4 * survivors);
  engine::GameObject* payout = Find("GameCanvas/EndPanel/Panel/Payout/BonusCoins");
  ASSERT_NE(payout, nullptr);
  EXPECT_EQ(payout->GetComponent<engine::Text>()->text, std::to_string(4 * survivors));
  EXPECT_TRUE(Find("GameCanvas/HUDPanel")->transform()->childCount() <= 1) << "no progress markers in a bonus stage";
}

// Holding straight through loses runners to the obstacles: fewer coins than the plan earns.
TEST_P(EveryBonusStage, HoldingThroughEveryObstacleLosesRunners) {
  Make();
  engine::PlayerPrefs::SetInt("playerLevel", 4);
  ASSERT_TRUE(Boot("DashBonus" + std::to_string(GetParam())));
  ASSERT_TRUE(RunToStart());
  PlayToEnd({json{{"t", 0.1}, {"pointer", "down"}, {"x", kHoldX}, {"y", kHoldY}}}, 60);
  EXPECT_LT(Dash::BonusCharacterController::instance ? (int)Dash::BonusCharacterController::instance->bonusCharacters.size() : 0, 20);
}

std::vector<int> AllBonus() {
  std::vector<int> v;
  for (int k = 1; k <= Dash::kBonusStages; ++k) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(Shipped, EveryBonusStage, ::testing::ValuesIn(AllBonus()),
                         [](const auto& info) { return "DashBonus" + std::to_string(info.param); });

TEST_F(DashBonus, ACrowdThatFallsWholePaysNothing) {
  Make();
  engine::PlayerPrefs::SetInt("playerLevel", 4);
  ASSERT_TRUE(Boot("DashBonus1"));
  ASSERT_TRUE(RunToStart());
  auto* crowd = Dash::BonusCharacterController::instance.get();
  auto* blades = Find("Spikes2/Blades")->GetComponent<engine::Collider>();
  auto members = crowd->bonusCharacters;
  for (auto& m : members) m->OnTriggerEnter(blades);
  EXPECT_TRUE(crowd->bonusCharacters.empty());
  Run(2.5);
  EXPECT_EQ(GM()->gameState, Dash::GameState::Pause);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("coins", -1), 0);
  EXPECT_NE(log.Text().find("0 survivors"), std::string::npos);
}

}  // namespace
}  // namespace dashtest

namespace dashtest {
namespace {

class DashStage : public DashFixture {};

// Every third race start shows the plug-in's banner and starts the count again.
TEST_F(DashStage, EveryThirdStartShowsABanner) {
  Make();
  engine::PlayerPrefs::SetInt("banner", 1);
  ASSERT_TRUE(Boot("DashRace1"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("banner", -1), 2);
  EXPECT_FALSE(log.Contains("MobileAds: banner shown"));
  engine::SceneManager::LoadScene("DashRace1");
  Run(0.1);
  EXPECT_TRUE(log.Contains("MobileAds: banner shown"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("banner", -1), 0);
}

// One marker per runner on the strip, the player's larger, stacked in rows by spawn order, each
// moving along with its runner.
TEST_F(DashStage, EachRunnerHasAProgressMarker) {
  Make();
  ASSERT_TRUE(Boot("DashRace3"));
  ASSERT_TRUE(RunToStart());
  auto markers = Find("GameCanvas/HUDPanel")->GetComponentsInChildren<Dash::Tracker>();
  ASSERT_EQ(markers.size(), GM()->players.size());
  EXPECT_NEAR(markers[0]->transform()->localScale.x, 1.3f, 1e-5);
  EXPECT_NEAR(markers[1]->transform()->localScale.x, 1.0f, 1e-5);
  for (size_t i = 0; i < markers.size(); ++i) EXPECT_NEAR(markers[i]->minAnchor.y, 0.3f * i + 0.3f, 1e-5);
  // Each runner's skin keeps the scene's first one (the player's, spawned first).
  auto* first = engine::FindObjectOfType<Dash::CharacterSkin>();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject()->CompareTag("Player"));
  for (auto* skin : engine::FindObjectsOfType<Dash::CharacterSkin>()) EXPECT_EQ(skin->character.get(), first);
  Play({json{{"t", 0.1}, {"pointer", "down"}, {"x", kHoldX}, {"y", kHoldY}}}, 1.5);
  EXPECT_GT(markers[0]->value, 0.02f);
  EXPECT_NEAR(markers[0]->rectTransform->anchorMin.x, markers[0]->value, 1e-5);
}

}  // namespace
}  // namespace dashtest

namespace dashtest {
namespace {

// The music plays through every race, the one after a bonus stage too (the bonus end leaves it on).
TEST_F(DashStage, TheMusicPlaysInTheRaceAfterABonusStage) {
  Make();
  engine::PlayerPrefs::SetInt("playerLevel", 4);
  ASSERT_TRUE(Boot("DashBonus1"));
  ASSERT_TRUE(RunToStart());
  auto* crowd = Dash::BonusCharacterController::instance.get();
  auto* blades = Find("Spikes2/Blades")->GetComponent<engine::Collider>();
  auto members = crowd->bonusCharacters;
  for (auto& m : members) m->OnTriggerEnter(blades);
  Run(3);
  ASSERT_TRUE(Dash::SoundManager::instance);
  engine::SceneManager::LoadScene("DashRace1");
  Run(0.2);
  ASSERT_TRUE(RunToStart());
  EXPECT_TRUE(Dash::SoundManager::instance->Music->isPlaying());
}

}  // namespace
}  // namespace dashtest

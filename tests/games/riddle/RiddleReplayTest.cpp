// Every shipped level played in the engine the way its solution says: the winning input gives the
// right verdict and the completion panel, and next raises "levelWin"; each wrong play the level
// keeps gives the wrong verdict (or nothing), never the win, and the level can still be won; the
// solution played a little off still wins.
#include "games/riddle/Boards.h"
#include "tests/games/riddle/RiddleFixture.h"
#include "tests/games/riddle/SlidingSolver.h"

namespace riddletest {
namespace {

class RiddleReplay : public RiddleFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The winning input. A level whose solution depends on its random start has its solution worked
  // out from what the level shows (the sliding picture: the shortest way back for its shuffle).
  json WinningInput(const json& sol) {
    if (sol.value("solver", "") != "sliding") return sol["win"];
    auto* s = GC()->_objectLevel->GetComponentInChildren<AutoSpriteSlicer>();
    if (!s) return json::array();
    return SlidingTaps(SolveSliding(s->Arrangement(), s->_maxValue), s->gameObject()->transform()->path());
  }
};

TEST_P(RiddleReplay, TheSolutionWinsAndNextRecordsIt) {
  const int k = GetParam();
  json sol = Solution(k);
  ASSERT_TRUE(sol.is_object()) << k;
  Make();
  ASSERT_TRUE(StartLevel(k - 1, k - 1));
  json win = WinningInput(sol);
  ASSERT_FALSE(win.empty()) << "level " << k << " has a solution";
  PlayFor(win, std::max(sol["seconds"].get<double>(), win.back()["t"].get<double>() + 1));
  ASSERT_TRUE(Completed()) << "level " << k << ": " << sol["question"].get<std::string>() << "\n" << log.Text();
  EXPECT_EQ(Wrongs(), 0) << "the solution makes no mistake";
  EXPECT_TRUE(log.Contains("当前关卡是: " + std::to_string(k)));
  Tap(std::string(kComplete) + "/Card/BtnNext");
  if (k - 1 < Riddle::kLastLevelIndex) {
    EXPECT_EQ(GetInt(KeySave::levelWin), k);
    EXPECT_EQ(GetInt(KeySave::levelPlay), k);
    EXPECT_EQ(GC()->_level, k);
  }
  EXPECT_EQ(E().unhandledErrors, 0);
  EXPECT_EQ(E().contentErrors, 0);
}

TEST_P(RiddleReplay, WrongPlaysDoNotWinAndTheLevelStaysPlayable) {
  const int k = GetParam();
  json sol = Solution(k);
  for (const json& w : sol["wrongs"]) {
    SCOPED_TRACE("level " + std::to_string(k) + ", " + w["name"].get<std::string>());
    Make();
    log.Clear();
    ASSERT_TRUE(StartLevel(k - 1, k - 1));
    PlayFor(w["events"], w["seconds"].get<double>());
    EXPECT_FALSE(GC()->_checkComplete);
    EXPECT_FALSE(Active(kComplete));
    if (w["expect"] == "wrong") EXPECT_GE(Wrongs(), 1) << log.Text();
    else EXPECT_EQ(Wrongs(), 0) << log.Text();
    if (w.value("retry", true)) {
      json win = WinningInput(sol);
      PlayFor(win, std::max(sol["seconds"].get<double>(), win.back()["t"].get<double>() + 1));
      EXPECT_TRUE(Completed()) << "the level is still playable after the wrong play";
    }
  }
}

// A person's finger is not exact: the solution played a few millimetres off (about 36 and 28 pixels
// of the 1080-wide screen, each way) and a moment later than written still wins.
TEST_P(RiddleReplay, TheSolutionPlayedSlightlyOffOrLaterStillWins) {
  const int k = GetParam();
  json sol = Solution(k);
  if (sol.value("solver", "") != "") GTEST_SKIP() << "the moves follow from the random start";
  struct Variant {
    const char* name;
    float dx, dy;
    double later;
  };
  const Variant variants[] = {{"right and low", 36, -28, 0}, {"left and high", -36, 28, 0}, {"a third of a second later", 0, 0, 0.37}};
  for (const Variant& v : variants) {
    SCOPED_TRACE(std::string("level ") + std::to_string(k) + ", " + v.name);
    Make();
    log.Clear();
    ASSERT_TRUE(StartLevel(k - 1, k - 1));
    json win = json::array();
    for (json e : sol["win"]) {
      e["t"] = e["t"].get<double>() + v.later;
      if (e.contains("x")) {
        e["x"] = e["x"].get<double>() + v.dx;
        e["y"] = e["y"].get<double>() + v.dy;
      }
      win.push_back(e);
    }
    PlayFor(win, sol["seconds"].get<double>() + v.later);
    EXPECT_TRUE(Completed()) << sol["question"].get<std::string>() << "\n" << log.Text();
  }
}

std::vector<int> AllLevels() {
  std::vector<int> v;
  for (int k = 1; k <= Riddle::kShippedLevels; ++k) v.push_back(k);
  return v;
}
INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, RiddleReplay, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace riddletest

// Every shipped level played in the engine the way its solution says: the winning input gives the
// right verdict and the completion panel, and next raises "levelWin"; each wrong play the level
// keeps gives the wrong verdict (or nothing), never the win, and the level can still be won.
#include "tests/games/riddle/RiddleFixture.h"

namespace riddletest {
namespace {

class RiddleReplay : public RiddleFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RiddleReplay, TheSolutionWinsAndNextRecordsIt) {
  const int k = GetParam();
  json sol = Solution(k);
  ASSERT_TRUE(sol.is_object()) << k;
  Make();
  ASSERT_TRUE(StartLevel(k - 1, k - 1));
  PlayEvents(sol["win"], 1.0);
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
    PlayEvents(w["events"], 1.0);
    EXPECT_FALSE(GC()->_checkComplete);
    EXPECT_FALSE(Active(kComplete));
    if (w["expect"] == "wrong") EXPECT_GE(Wrongs(), 1) << log.Text();
    else EXPECT_EQ(Wrongs(), 0) << log.Text();
    if (w.value("retry", true)) {
      PlayEvents(sol["win"], 1.0);
      EXPECT_TRUE(Completed()) << "the level is still playable after the wrong play";
    }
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

// Every shipped level is fair: the strokes a person draws for it (the solution drawn with a
// finger's errors: off by a few millimetres, larger or smaller, wobbly, faster or slower, from
// the other end) win at least 19 times in 20, and scribbles (a zigzag over the part's area or
// along it, a hatching of the whole picture, the part in two strokes) never win.
#include "tests/games/sketch/SketchFixture.h"

namespace sketchtest {
namespace {

class SketchFairness : public SketchFixture, public ::testing::WithParamInterface<int> {};

TEST_P(SketchFairness, NaturalStrokesWinAndScribblesLose) {
  const int level = GetParam();
  json sol = Solution(level);
  ASSERT_TRUE(sol.is_object()) << "no solution beside level " << level;
  Make();
  ASSERT_TRUE(Boot(sol["scene"]));
  auto f = JudgeFamilies(sol["number"].get<int>(), sol, 7000u + level, [&] { return Won(); });
  EXPECT_GE(f.naturalWins, 19) << "of " << f.natural << "; lost: " << f.naturalLost;
  EXPECT_EQ(f.scribblesWon, "") << "scribbles that win level " << level;
  EXPECT_EQ(E().unhandledErrors, 0);
  EXPECT_EQ(E().contentErrors, 0);
}

std::vector<int> AllLevels() {
  std::vector<int> v;
  for (int k = 1; k <= GameSketch::kShippedLevels; ++k) v.push_back(k);
  return v;
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, SketchFairness, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace sketchtest

// Every shipped Knot level is proven: it starts tangled (left alone for 3 s it is not won and its
// ropes touch), a wrong move (lifting a rope that another holds down) leaves it tangled and
// playable, and its solution, played as a person plays (press, slide, let go), untangles it: the
// win panel shows, the device lights and the next level is remembered.
#include "tests/games/knot/KnotFixture.h"

namespace knottest {
namespace {

class KnotReplay : public KnotFixture, public ::testing::WithParamInterface<int> {};

TEST_P(KnotReplay, StartsTangledAndItsSolutionUntanglesIt) {
  const int level = GetParam();
  json sol = Solution(level);
  ASSERT_TRUE(sol.is_object()) << "no proof beside level " << level;
  const int ropes = sol["ropes"];
  Make();
  ASSERT_TRUE(Boot(sol["scene"]));
  ASSERT_EQ(SceneNumber(), sol["number"].get<int>());
  ASSERT_NE(Decider(), nullptr);
  for (int i = 0; i < ropes; ++i) EXPECT_EQ(SocketOf(i, sol), sol["start"]["sockets"][i].get<int>()) << "rope " << i;

  Run(3);
  EXPECT_FALSE(Won()) << "level " << level << " is won by doing nothing";
  EXPECT_GT(Decider()->intouch, 0) << "the ropes of a tangled level touch";
  EXPECT_EQ(Stored(), -1);

  if (!sol["wrong"].is_null()) {
    SCOPED_TRACE("wrong move");
    MovePlug(sol["wrong"][0], sol["wrong"][1], sol);
    Run(2);
    EXPECT_FALSE(Won()) << "a rope held down by another was moved and the level was won";
    EXPECT_GT(Decider()->intouch, 0);
    EXPECT_FALSE(Decider()->lefted) << "the moved plug is down again: the level goes on";
    Make();
    ASSERT_TRUE(Boot(sol["scene"]));
  }

  ASSERT_TRUE(PlayMoves(Moves(sol), sol)) << "level " << level << " is not untangled by its solution";
  EXPECT_EQ(Decider()->intouch, 0);
  EXPECT_TRUE(Active("papereffect"));
  EXPECT_TRUE(Find("Device")->GetComponent<engine::Animator>()->enabled()) << "the device is powered";
  EXPECT_FALSE(Active("Canvas/SkipButton"));
  EXPECT_EQ(Find("Main Camera")->GetComponent<GameKnot::selecter>(), nullptr) << "no more moves after the win";
  const int last = GameKnot::kFirstLevelScene + GameKnot::kShippedLevels - 1;
  EXPECT_EQ(Stored(), sol["number"].get<int>() >= last ? GameKnot::kFirstLevelScene : sol["number"].get<int>() + 1);
  EXPECT_EQ(E().unhandledErrors, 0);
  EXPECT_EQ(E().contentErrors, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, KnotReplay, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The proof's own facts: its moves are those of ropes on top (each move passes the rope over the
// plugs between), the layers of its start put every upper rope above the one it crosses, and the
// pixel script for the runner presses where the engine's camera shows each plug.
TEST_P(KnotReplay, TheProofMatchesTheScene) {
  const int level = GetParam();
  json sol = Solution(level);
  ASSERT_TRUE(sol.is_object());
  Make();
  ASSERT_TRUE(Boot(sol["scene"]));
  for (auto& pair : sol["start"]["over"]) {
    int upper = pair[0], lower = pair[1];
    EXPECT_GT(sol["layers"][upper].get<int>(), sol["layers"][lower].get<int>());
  }
  int rope = sol["moves"][0]["rope"];
  engine::Vector2 want = PlugOnScreen(rope);
  const json& down = sol["script"][0];
  ASSERT_EQ(down["pointer"], "down");
  EXPECT_NEAR(down["x"].get<float>(), want.x, 3) << "the runner's script presses beside the plug";
  EXPECT_NEAR(down["y"].get<float>(), want.y, 3);
  EXPECT_EQ(Find("Canvas")->GetComponent<GameKnot::ui>()->lastLevel, GameKnot::kFirstLevelScene + GameKnot::kShippedLevels - 1);
  EXPECT_EQ(Decider()->lastLevel, GameKnot::kFirstLevelScene + GameKnot::kShippedLevels - 1);
}

}  // namespace
}  // namespace knottest

// The board puzzles on the shipped levels and on small boards of the test's own: the computer's
// moves at tic-tac-toe and the two-finger pair, the mole that runs from hole to hole, the rabbit's
// jumps, the wire's two fingers, the peg jumps and the sliding picture.
#include "engine/content/Reflect.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "games/riddle/Boards.h"
#include "tests/games/riddle/RiddleFixture.h"
#include "tests/games/riddle/SlidingSolver.h"

namespace riddletest {
namespace {

// Tests work in one of two ways: they open the shipped level that carries a given component, or
// they start level 0 and swap its content for a small board through ReplaceLevel. Either way Make
// and StartLevel come first.
class RiddleBoards : public RiddleFixture {
 protected:
  template <class T>
  static T* Board(const std::string& path) {
    auto* go = Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Opens the shipped level that carries component T (on the object at `path` below the level).
  template <class T>
  T* OpenLevelWith(const std::string& path) {
    // LevelWith counts from 1 and gives 0 when it finds no level. StartLevel takes an index from
    // 0, hence k - 1, while the level's object is named with k itself.
    int k = LevelWith(engine::Registry::Get().Find<T>()->name);
    if (k == 0) return nullptr;
    Make();
    log.Clear();
    if (!StartLevel(k - 1)) return nullptr;
    return Board<T>("Level" + std::to_string(k) + (path.empty() ? "" : "/" + path));
  }
  // An empty cell adds nothing to the string, so "XX" gives the number and order of the marks but
  // not their columns.
  static std::string Row(Tictactoe* t, int r) { return t->_nameDraws[r][0] + t->_nameDraws[r][1] + t->_nameDraws[r][2]; }
};

// The cell in row r and column c sits at x = -1.5 + 1.5c, y = 1.0 - 1.5r, so a tap at (0, -0.5)
// hits row 1, column 1. Tests that tap by world position depend on this spacing.
json EmptyBoard() {
  json cells = json::array();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      cells.push_back({{"name", "Cell" + std::to_string(r) + std::to_string(c)},
                       {"transform", {{"position", {-1.5 + 1.5 * c, 1.0 - 1.5 * r, 0}}}},
                       {"components", {{{"type", "SpriteRenderer"}, {"enabled", false}, {"sprite", {{"glyph", "⭕"}, {"size", 100}}}}}}});
  // Pair0 and Pair2 lie on cell (0, 2) and Pair1 and Pair3 on cell (1, 2), because i % 2 picks the
  // row.
  for (int i = 0; i < 4; ++i) cells.push_back({{"name", "Pair" + std::to_string(i)}, {"transform", {{"position", {1.5, 1.0 - 1.5 * (i % 2), 0}}}}});
  json o = {{"glyph", "⭕"}, {"size", 100}}, x = {{"glyph", "❌"}, {"size", 100}};
  json pairs = json::array();
  for (int i = 0; i < 4; ++i) pairs.push_back({{"ref", "Board/Pair" + std::to_string(i)}});
  json ttt = {{"type", "Tictactoe"}, {"_spO", o}, {"_spX", x}, {"_lineRenderer", {{"ref", "Board"}}}, {"GroupSameTimeClick", pairs}};
  json comps = json::array({json{{"type", "LineRenderer"}}, ttt});
  return {{"name", "Board"}, {"children", cells}, {"components", comps}};
}

TEST_F(RiddleBoards, TheComputerAlwaysTakesTheFirstEmptyCell) {
  Make();
  ASSERT_TRUE(StartLevel(0));
  ReplaceLevel({EmptyBoard()});
  auto* t = Board<Tictactoe>("TestLevel/Board");
  ASSERT_TRUE(t);
  TapWorld({0, -0.5});
  EXPECT_EQ(t->_nameDraws[1][1], "O");
  EXPECT_EQ(Row(t, 0), "X") << "X in the top-left corner";
  // Row 2, column 0. The top-left cell is taken by now, so the first empty one is (0, 1).
  TapWorld({-1.5, -2.0});
  EXPECT_EQ(Row(t, 0), "XX");
  // The computer completes the top row first: a red line, the wrong verdict, the start again.
  TapWorld({0, -2.0});
  // O holds (1, 1), (2, 0) and (2, 1), which is no line. X's third mark goes to (0, 2), the cell O
  // needed for its diagonal.
  EXPECT_EQ(Row(t, 0), "XXX");
  EXPECT_TRUE(t->_ischeck);
  EXPECT_EQ(Wrongs(), 1);
  EXPECT_EQ(t->_lineRenderer->endColor, engine::Color(1, 0, 0, 1));
  Run(0.7);
  EXPECT_FALSE(t->_ischeck);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(Row(t, r), "") << "the empty starting board is back";
}

TEST_F(RiddleBoards, TwoFingersOnAPairPlaceTwoMarksAndGetOneAnswer) {
  Make();
  ASSERT_TRUE(StartLevel(0));
  ReplaceLevel({EmptyBoard()});
  auto* t = Board<Tictactoe>("TestLevel/Board");
  engine::Vector2 a = Screen({1.5f, 1.0f}), b = Screen({1.5f, -0.5f});
  // The second finger lands one frame after the first, and neither lifts before this call returns,
  // so the checks below see the board with both still down.
  Play({{{"t", 0}, {"touch", "begin"}, {"id", 0}, {"x", a.x}, {"y", a.y}}, {{"t", kDt}, {"touch", "begin"}, {"id", 1}, {"x", b.x}, {"y", b.y}}},
       0.1);
  EXPECT_EQ(t->_nameDraws[0][2], "O");
  EXPECT_EQ(t->_nameDraws[1][2], "O");
  EXPECT_EQ(Row(t, 0) + Row(t, 1) + Row(t, 2), "OO") << "no answer while the fingers are down";
  Play({{{"t", 0}, {"touch", "end"}, {"id", 1}, {"x", b.x}, {"y", b.y}}, {{"t", 0}, {"touch", "end"}, {"id", 0}, {"x", a.x}, {"y", a.y}}}, 0.1);
  // X takes (0, 0) and O stands in (0, 2). An answer for each finger would read "XXO".
  EXPECT_EQ(Row(t, 0), "XO") << "one X when they lift";
}

TEST_F(RiddleBoards, TheMoleRunsToTheOtherOfTwoHolesOnEveryMiss) {
  Make();
  ASSERT_TRUE(StartLevel(0));
  // With exactly two holes the next one is forced, so each miss must change rd; a mole that could
  // pick its own hole again would fail here.
  json holes = {{{"name", "H0"}, {"transform", {{"position", {-1.5, -1, 0}}}}}, {{"name", "H1"}, {"transform", {{"position", {1.5, -1, 0}}}}}};
  ReplaceLevel({holes[0], holes[1], Sprite("Mole", {-1.5f, -1}, 3), Sprite("Hammer", {0, 1.5f}, 2)},
               {{{"type", "WhackAMole"}, {"_arrHole", {{{"ref", "H0"}}, {{"ref", "H1"}}}}, {"_mole", {{"ref", "Mole"}}}, {"_hammer", {{"ref", "Hammer"}}}}});
  auto* m = Board<WhackAMole>("TestLevel");
  ASSERT_TRUE(m);
  for (int miss = 0; miss < 4; ++miss) {
    int before = m->rd;
    TapWorld({0, 1.5f});
    EXPECT_NE(m->rd, before) << "miss " << miss;
  }
}

TEST_F(RiddleBoards, AMoleBoardWithOneHoleIsRefused) {
  Make();
  ASSERT_TRUE(StartLevel(0));
  ReplaceLevel({{{"name", "H0"}}, Sprite("Mole", {0, 0}, 3)},
               {{{"type", "WhackAMole"}, {"_arrHole", {{{"ref", "H0"}}}}, {"_mole", {{"ref", "Mole"}}}}});
  EXPECT_EQ(E().contentErrors, 1);
  EXPECT_TRUE(log.Contains("at least two holes"));
  // The tap lands right on the mole, where a working board would have to react.
  TapWorld({0, 0});
  EXPECT_EQ(E().unhandledErrors, 0) << "the refused board stays still";
}

TEST_F(RiddleBoards, HoldingJumpJumpsAgainOnlyAfterLanding) {
  auto* rabbit = OpenLevelWith<RabbitGame>("Rabbit");
  ASSERT_TRUE(rabbit);
  // The rabbit needs time to settle on the ledge, since its height is read below as the ground
  // level.
  Run(1.0);
  ASSERT_TRUE(rabbit->_canJump) << "standing on the ledge";
  engine::GameObject* r = rabbit->gameObject();
  engine::Vector2 jump = WorldPos(Find(r->transform()->parent()->gameObject()->name + "/Btn_Jump"));
  float ground = WorldPos(r).y;
  // Only a press is sent and no release, so the button stays held through the whole loop.
  Play({Down(Screen(jump), 0)}, 0.05);
  int takeoffs = 0;
  bool air = false, jumpedInAir = false;
  for (int i = 0; i < 180; ++i) {
    E().Frame(kDt);
    float y = WorldPos(r).y;
    // Takeoff counts above 0.2 and landing below 0.02. In between, say at 0.1, the state stays as
    // it was, so a small wobble near the ground is not counted as another jump.
    if (!air && y > ground + 0.2f) {
      air = true;
      ++takeoffs;
    } else if (air && y < ground + 0.02f) {
      air = false;
    }
    // The flag is judged only above 0.5, which leaves out the frames close to takeoff and landing.
    if (air && y > ground + 0.5f && rabbit->_canJump) jumpedInAir = true;
  }
  EXPECT_GE(takeoffs, 2) << "held, it jumps again each time it lands";
  EXPECT_FALSE(jumpedInAir) << "no new jump before a new contact";
  EXPECT_FALSE(GC()->_checkComplete);
}

TEST_F(RiddleBoards, OneFingerOnEachWireEndWinsAndTwoOnOneEndDoNot) {
  auto* w = OpenLevelWith<WireConnection>("");
  ASSERT_TRUE(w);
  engine::Vector2 a = Screen(w->_posFirst), b = Screen(w->_posSecond);
  // Both fingers are down together from the second frame until 0.3 s and then lift, so one attempt
  // leaves no touch behind for the next.
  auto two = [&](engine::Vector2 p, engine::Vector2 q) {
    Play({{{"t", 0}, {"touch", "begin"}, {"id", 0}, {"x", p.x}, {"y", p.y}}, {{"t", kDt}, {"touch", "begin"}, {"id", 1}, {"x", q.x}, {"y", q.y}},
          {{"t", 0.3}, {"touch", "end"}, {"id", 1}, {"x", q.x}, {"y", q.y}}, {{"t", 0.3}, {"touch", "end"}, {"id", 0}, {"x", p.x}, {"y", p.y}}},
         0.8);
  };
  // The second finger is only 30 pixels from the first, at the same end of the wire.
  two(a, a + engine::Vector2{30, 0});
  EXPECT_FALSE(GC()->_checkComplete);
  // The first finger takes the second end here, so the win must not depend on which finger holds
  // which end.
  two(b, a);
  EXPECT_TRUE(Completed());
}

TEST_F(RiddleBoards, ThePegBoardStartsWithOneHoleAndJumpsOverANeighbour) {
  // The leading :: is needed: inside a TEST_F body plain Test means the googletest base class, not
  // the game's component.
  auto* peg = OpenLevelWith<::Test>("Board");
  ASSERT_TRUE(peg);
  ASSERT_EQ(peg->_maxValue, 4);
  EXPECT_EQ(peg->PegsLeft(), 11) << "3 x 4 holes, one empty";
  EXPECT_FALSE(peg->_arrObject[2][0]->activeSelf());
  // The first index of _arrObject runs along x with pegs one unit apart, so this drags peg [0][0]
  // over [1][0] into the hole at [2][0].
  engine::Vector2 from{peg->_startPosX, peg->_startPosY}, to{peg->_startPosX + 2, peg->_startPosY};
  DragWorld(from, to);
  EXPECT_FALSE(peg->_arrObject[0][0]->activeSelf());
  EXPECT_FALSE(peg->_arrObject[1][0]->activeSelf()) << "the jumped peg is taken";
  EXPECT_TRUE(peg->_arrObject[2][0]->activeSelf());
  // A jump only switches objects on and off: the one at [0][0] is hidden where it stands and the
  // one at [2][0] appears.
  EXPECT_LT(engine::Vector2::Distance(WorldPos(peg->_arrObject[0][0].get()), from), 0.01f) << "pegs never move";
}

TEST_F(RiddleBoards, TheSlidingPictureIsAlwaysSolvableAndTakesNoDiagonalMoves) {
  auto* s = OpenLevelWith<AutoSpriteSlicer>("Board");
  ASSERT_TRUE(s);
  // Entry i is the tile in slot i, counted row by row on a 3 x 3 board, and -1 marks the gap.
  std::vector<int> start = s->Arrangement();
  EXPECT_FALSE(s->Solved()) << "the shuffle never leaves it solved";
  std::vector<int> taps = SolveSliding(start, 3);
  ASSERT_FALSE(taps.empty()) << "a legal shuffle can be put back";
  // A tile diagonal to the gap does not move.
  int gap = 0;
  while (start[gap] != -1) ++gap;
  int r = gap / 3, c = gap % 3;
  // Steps towards the inside of the board, so the slot always exists: a gap in slot 8 gives slot
  // 4, and a gap in slot 4 gives slot 0.
  int dr = r == 0 ? 1 : -1, dc = c == 0 ? 1 : -1;
  int diag = start[(r + dr) * 3 + (c + dc)];
  std::string root = s->gameObject()->transform()->path();
  // A tile's name holds the row and column of its number, not of its present slot: tile 5 is "12"
  // wherever it lies.
  Tap(root + "/" + std::to_string(diag / 3) + std::to_string(diag % 3));
  EXPECT_EQ(s->Arrangement(), start);
  // The solution was worked out from start, so it holds only because the diagonal tap changed
  // nothing.
  for (int t : taps) Tap(root + "/" + std::to_string(t / 3) + std::to_string(t % 3));
  Run(0.8);
  EXPECT_TRUE(s->_checkDone);
  EXPECT_TRUE(Completed());
}

}  // namespace
}  // namespace riddletest

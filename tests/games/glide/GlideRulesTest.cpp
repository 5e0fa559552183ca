// The runner's slide rules on small test boards laid out in the test (walls, markers, cubes,
// bridge tiles, a hole, a runway), driven by swipes through the scripted input.
#include <gtest/gtest.h>

#include "games/glide/Markers.h"
#include "tests/games/glide/GlideFixture.h"

namespace {

using glidetest::GlideFixture;
using glidetest::json;
using glidetest::kDt;
using engine::Vector3;
using namespace GameGlide;

// --- Test board pieces (one unit cubes scaled; walls and markers on the ground layer 8). -------

json Piece(const std::string& name, Vector3 pos, Vector3 scale, json components, const std::string& tag = "", int layer = 0) {
  json o = {{"name", name}, {"transform", {{"position", {pos.x, pos.y, pos.z}}, {"scale", {scale.x, scale.y, scale.z}}}},
            {"components", components}};
  // Tag and layer are written only when they are set, so a plain piece keeps the loader's
  // defaults.
  if (!tag.empty()) o["tag"] = tag;
  if (layer) o["layer"] = layer;
  return o;
}
// Positions are centres, so the face a slide meets lies half the size nearer: a wall at z 5.5 with
// depth 1 has its face at 5. The slide distances in the tests below are worked out from that face.
json Wall(Vector3 pos, Vector3 size = {6, 2, 6}) { return Piece("Wall", pos, size, json::array({{{"type", "BoxCollider"}}}), "", 8); }
json Ice(Vector3 pos) { return Piece("Ice", pos, {1, 1, 1}, json::array({{{"type", "BoxCollider"}, {"isTrigger", true}}}), "ice"); }
json Coin(Vector3 pos) {
  return Piece("Gem", pos, {1, 1, 1}, json::array({{{"type", "SphereCollider"}, {"isTrigger", true}}}), "coin");
}
// The collider's size and centre are multiplied by the tile's scale: 0.98 of 6 is 5.88 wide, 10
// times 0.3 is 3 high, and the centre rises by 1.2. At y -0.15 the trigger spans -0.45 to 2.55, so
// a runner at height 0.5 passes through it. Tiles 6 apart keep a gap of 0.12, so their triggers do
// not overlap.
json Tile(const std::string& name, Vector3 pos) {
  return Piece(name, pos, {6, 0.3f, 6},
               json::array({{{"type", "MeshFilter"}, {"mesh", "Cube"}}, {{"type", "MeshRenderer"}},
                            {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {0.98, 10, 0.98}}, {"center", {0, 4, 0}}},
                            {{"type", "Fill_bridge"}}}),
               "fill");
}
// A solid box 4 wide, so its near face is 2 before its centre. The component decides what happens
// there: the runner stops 3 short of an auto marker's face but goes on to the centre of a corner.
json Marker(const std::string& tag, Vector3 pos, json component) {
  return Piece(tag, pos, {4, 2, 4}, json::array({{{"type", "BoxCollider"}}, component}), tag, 8);
}
json RunnerAt(Vector3 pos = {0, 0.5f, 0}) {
  return {{"prefab", "Glide/Runner"}, {"name", "Runner"}, {"transform", {{"position", {pos.x, pos.y, pos.z}}}}};
}

class GlideRules : public GlideFixture {
 protected:
  // A board on the home scene (no level, no screens): the runner and the given pieces.
  void Board(json pieces) {
    // The home scene brings no runner or board of its own into play, so the distances in a test
    // depend on its pieces alone. The runner is added at the origin, at height 0.5.
    Make();
    ASSERT_TRUE(Boot("GlideMainMenu"));
    pieces.push_back(RunnerAt());
    AddObjects(pieces);
    ASSERT_NE(Runner(), nullptr);
  }
  static Vector3 Pos() { return Runner()->transform()->position(); }
  // At rest means that all four motion flags are down. Tests check this along with the position,
  // which could otherwise be a point the runner is merely passing.
  static bool Idle() {
    auto* r = Runner();
    return !r->is_Moving && !r->is_Moving_auto && !r->hole_active && !r->is_moving_to_hole;
  }
};

TEST(GlideDirections, CornerAndArrowPiecesTurnAsTheirTableSays) {
  const Vector3 Z{};
  // Columns: the piece, the direction the runner arrives in, the redirect it already carries, and
  // the direction it leaves in. A corner turns arrivals from its two open sides; from another side
  // the carried redirect is kept, so forward_left entered going left with back carried gives back.
  // With nothing carried the result is zero. The arrow pieces give their own direction.
  struct Case {
    direction_type type;
    Vector3 arriving, current, expected;
  } cases[] = {
      {direction_type::forward_left, kBack, Z, kLeft},   {direction_type::forward_left, kRight, Z, kForward},
      {direction_type::forward_left, kLeft, kBack, kBack}, {direction_type::back_left, kForward, Z, kLeft},
      {direction_type::back_left, kRight, Z, kBack},     {direction_type::back_left, kBack, kRight, kRight},
      {direction_type::forward_right, kBack, Z, kRight}, {direction_type::forward_right, kLeft, Z, kForward},
      {direction_type::forward_right, kForward, Z, Z},   {direction_type::back_right, kLeft, Z, kBack},
      {direction_type::back_right, kForward, Z, kRight}, {direction_type::back_right, kRight, kLeft, kLeft},
      {direction_type::forward, kLeft, Z, kForward},     {direction_type::back, kLeft, Z, kBack},
      {direction_type::right, kBack, Z, kRight},         {direction_type::left, kForward, Z, kLeft},
  };
  for (auto& c : cases) EXPECT_EQ(NextDirection(c.type, c.arriving, c.current), c.expected) << (int)c.type;
  EXPECT_EQ(DirectionOf(type_of_collider::back), kBack);
  EXPECT_EQ(DirectionOf(type_of_collider::left), kLeft);
  EXPECT_EQ(Reverse(kForward), kBack);
  EXPECT_EQ(Reverse(kLeft), kRight);
  // Zero means no redirect yet, and reversing it must stay zero: a runner turned back before its
  // first redirect then has nowhere to go and stays put.
  EXPECT_EQ(Reverse(Z), Z);
}

TEST_F(GlideRules, ASwipeIntoAWallFiveUnitsAwayMovesTheRunnerTwoUnits) {
  // The face is at 5 and a slide ends 3 short of it, which gives 2.
  Board({Wall({0, 1, 5.5f}, {6, 2, 1})});
  Swipe("up", 0.5);
  EXPECT_TRUE(Idle());
  EXPECT_NEAR(Pos().z, 2, 0.02);
  EXPECT_NEAR(Pos().x, 0, 0.02);
}

TEST_F(GlideRules, ASlideWhoseTargetIsWithinOneUnitDoesNotStart) {
  Board({Wall({0, 1, 4.3f}, {6, 2, 1})});  // face at 3.8: the target would be 0.8 away
  Swipe("up", 0.3);
  EXPECT_NEAR(Pos().z, 0, 1e-4);
  // A target still at zero shows that the slide was rejected before it was set up, not that it
  // started and ended early.
  EXPECT_EQ(Runner()->next_Position, Vector3{});
}

TEST_F(GlideRules, ASwipeDuringASlideIsIgnoredAndARayThatHitsNothingDoesNothing) {
  // The first wall's face is at z 60, which makes the slide 57 long. The second runs beside the
  // whole path with its face at x 20, so a right swipe that was obeyed would carry the runner to x
  // 17.
  Board({Wall({0, 1, 60.5f}, {6, 2, 1}), Wall({20.5f, 1, 0}, {1, 2, 200})});
  Swipe("left", 0.2);  // nothing on the left
  EXPECT_NEAR(Pos().x, 0, 1e-4);
  auto ev = glidetest::SwipeEvents("up");
  // Starts 0.15 seconds into the same timeline. At the 36 units a second that the headless replay
  // reckons with, the 57 units take about 1.6 seconds, so this swipe falls within the slide.
  auto right = glidetest::SwipeEvents("right", 0.15);
  ev.insert(ev.end(), right.begin(), right.end());
  Play(ev, 2.0);
  EXPECT_NEAR(Pos().z, 57, 0.02);
  EXPECT_NEAR(Pos().x, 0, 0.02);
}

TEST_F(GlideRules, AnAutoMarkerStopsTheRunnerShortAndSendsItOnInItsDirection) {
  // The wall spans z 6 to 12 so that it stands across the runner's way at z 7, where the marker
  // sends it right. Its face at x 20 ends the second slide at 17.
  Board({Marker("auto", {0, 1, 12}, {{"type", "type_collider"}, {"colliderType", "right"}}), Wall({20.5f, 1, 9}, {1, 2, 6})});
  Swipe("up", 1.2);
  EXPECT_TRUE(Idle());
  EXPECT_NEAR(Pos().z, 7, 0.02);  // face at 10, 3 short
  EXPECT_NEAR(Pos().x, 17, 0.02);
  EXPECT_EQ(Runner()->next_dir, kRight);
}

TEST_F(GlideRules, ABackLeftCornerTurnsARunnerArrivingRightBackAndKeepsTheDirectionOfOneArrivingBack) {
  // Arriving right at a back_left corner turns the runner back. It turns on the corner's centre, x
  // 12, and then stops 3 short of the wall's face at z -10. The second corner lies off this path.
  Board({Marker("change_dir", {12, 1, 0}, {{"type", "Change_direction"}, {"directionType", "back_left"}}), Wall({12, 1, -10.5f}, {6, 2, 1}),
         Marker("change_dir", {0, 1, -30}, {{"type", "Change_direction"}, {"directionType", "back_left"}})});
  Swipe("right", 1.2);
  EXPECT_TRUE(Idle());
  EXPECT_NEAR(Pos().x, 12, 0.02);
  EXPECT_NEAR(Pos().z, -7, 0.02);
  EXPECT_EQ(Runner()->next_dir, kBack);
}

TEST_F(GlideRules, ACornerReachedFromAClosedSideWithNoRedirectYetLeavesTheRunnerOnIt) {
  // Swiping down arrives going back, a side on which back_left keeps the carried redirect. None is
  // carried yet, so the runner ends on the corner's centre.
  Board({Marker("change_dir", {0, 1, -12}, {{"type", "Change_direction"}, {"directionType", "back_left"}})});
  Swipe("down", 1.0);
  EXPECT_TRUE(Idle());
  EXPECT_NEAR(Pos().z, -12, 0.02);
  EXPECT_EQ(Runner()->next_dir, Vector3{});
}

TEST_F(GlideRules, AHoleDiveWithFourCubesGoesSixteenBelowAndTakesOneAndAHalfSeconds) {
  json pieces = {Ice({0, 0.5f, 4}), Ice({0, 0.5f, 6}), Ice({0, 0.5f, 8}), Ice({0, 0.5f, 10}),
                 Marker("hole", {0, 1, 16}, {{"type", "Hole"}, {"pos_transfert", {{"ref", "Exit"}}}}),
                 {{"name", "Exit"}, {"transform", {{"position", {30, 0.5, 0}}}}}};
  Board(pieces);
  // Zero extra time, so that the loop below steps the frames itself and sees the dive begin and
  // end.
  Play(glidetest::SwipeEvents("up"), 0);
  double diveStart = -1, diveEnd = -1, lowest = 1e9;
  for (int i = 0; i < 240 && diveEnd < 0; ++i) {
    E().Frame(kDt);
    auto* r = Runner();
    // The dive is timed from the first frame with is_moving_to_hole up and hole_active down until
    // is_moving_to_hole drops. The -1 values mean not seen yet and are ruled out before the times
    // are subtracted.
    if (diveStart < 0 && r->is_moving_to_hole && !r->hole_active) diveStart = Now();
    if (diveStart >= 0) lowest = std::min(lowest, (double)Pos().y);
    if (diveStart >= 0 && !r->is_moving_to_hole) diveEnd = Now();
  }
  ASSERT_GE(diveStart, 0);
  ASSERT_GE(diveEnd, 0);
  EXPECT_EQ(Runner()->cubeCount(), 4);
  // The runner starts at height 0.5, so the bottom is at -15.5. The height is sampled once a
  // frame, hence the wider tolerance.
  EXPECT_NEAR(lowest, 0.5 - 16, 0.05);
  EXPECT_NEAR(diveEnd - diveStart, 1.5, 0.05);
  EXPECT_NEAR(Pos().x, 30, 0.02);
  EXPECT_NEAR(Pos().y, 0.5, 0.02);
  EXPECT_NEAR(Pos().z, 0, 0.02);
}

TEST_F(GlideRules, TwoCubesFillTwoBridgeTilesAndTheThirdSendsTheRunnerBackAsTheLastRedirectReversed) {
  // The marker's face at x 10 stops the runner at x 7, the line on which the cubes, tiles and both
  // walls stand. The far wall is needed although it is not reached: a slide whose ray hits nothing
  // does not start.
  json pieces = {Marker("auto", {12, 1, 0}, {{"type", "type_collider"}, {"colliderType", "forward"}}),
                 Ice({7, 0.5f, 4}), Ice({7, 0.5f, 8}), Tile("Tile1", {7, -0.15f, 16}), Tile("Tile2", {7, -0.15f, 22}),
                 Tile("Tile3", {7, -0.15f, 28}), Wall({7, 1, 60.5f}, {6, 2, 1}), Wall({7, 1, -10.5f}, {6, 2, 1})};
  Board(pieces);
  Swipe("right", 3.0);
  auto tile = [](const char* n) { return Find(n)->GetComponent<Fill_bridge>()->is_fill; };
  EXPECT_TRUE(tile("Tile1"));
  EXPECT_TRUE(tile("Tile2"));
  EXPECT_FALSE(tile("Tile3"));
  // Two cubes pay for the tiles at z 16 and 22, and the one at 28 finds none. The way back crosses
  // the two paid tiles again without being stopped, and the wall's face at z -10 ends it at -7.
  EXPECT_EQ(Runner()->cubeCount(), 0);
  EXPECT_EQ(log.Count("显示插屏2"), 1) << "one ad request, at the first tile after the pickups";
  EXPECT_TRUE(log.Contains("no cube for the bridge tile Tile3"));
  EXPECT_TRUE(Idle());
  EXPECT_NEAR(Pos().x, 7, 0.02);
  EXPECT_NEAR(Pos().z, -7, 0.02);  // back, the reverse of the auto marker's forward
}

TEST_F(GlideRules, WithNoRedirectYetAnUnpaidTileHoldsTheRunnerUntilTheNextSwipe) {
  Board({Tile("Tile1", {0, -0.15f, 12}), Wall({0, 1, 40.5f}, {6, 2, 1})});
  Swipe("up", 1.0);
  EXPECT_TRUE(Idle());
  EXPECT_NEAR(Pos().z, 12, 0.02);
  // A further second without input shows that the runner is held on the tile and not just slow to
  // leave it.
  Run(1.0);
  EXPECT_NEAR(Pos().z, 12, 0.02);
  // The tile is still unpaid, but a new swipe from on top of it is let go and runs to 3 short of
  // the wall's face at 40.
  Swipe("up", 1.0);
  EXPECT_NEAR(Pos().z, 37, 0.02);
}

TEST_F(GlideRules, AGemIsStoredTheMomentItIsTaken) {
  Board({Coin({0, 1, 6}), Wall({0, 1, 20.5f}, {6, 2, 1})});
  Swipe("up", 0.8);
  // This board has no level to win, so the gem must have reached the store at the pickup and not
  // with a win's rewards.
  EXPECT_EQ(Pref("coin"), 1);
  EXPECT_EQ(Runner()->gemscore, 1);
  EXPECT_EQ(Find("Gem"), nullptr);
}

TEST_F(GlideRules, TenCubesAreShedInTenIntervalsAndTheZoneUnderTheEndAddsItsBonus) {
  json pieces = json::array();
  // The cubes lie at z 2 to 11, all before the stop marker at 14, so the first swipe collects the
  // ten and rests there.
  for (int k = 0; k < 10; ++k) pieces.push_back(Ice({0, 0.5f, 2.f + k}));
  pieces.push_back(Piece("stop", {0, 1, 14}, {4, 2, 4}, json::array({{{"type", "BoxCollider"}}}), "stop", 8));
  // The gate's trigger covers z 20 to 180, so the glide stays inside it. The zones under it meet
  // at z 50: +200 runs from 30 to 50 and +300 from 50 to 80, so winning over +300 means that the
  // glide passed 50.
  pieces.push_back({{"name", "Gate"}, {"layer", 9}, {"transform", {{"position", {0, 2, 100}}}},
                    {"components", json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {18, 4, 160}}}})}});
  pieces.push_back({{"name", "+200"}, {"transform", {{"position", {0, -1, 40}}}},
                    {"components", json::array({{{"type", "BoxCollider"}, {"size", {18, 1, 20}}}})}});
  pieces.push_back({{"name", "+300"}, {"transform", {{"position", {0, -1, 65}}}},
                    {"components", json::array({{{"type", "BoxCollider"}, {"size", {18, 1, 30}}}})}});
  Board(pieces);
  Swipe("up", 0.8);
  // The timing and the score below both count on ten cubes and on a start from the stop marker, so
  // the test ends here if either is off.
  ASSERT_EQ(Runner()->cubeCount(), 10);
  ASSERT_NEAR(Pos().z, 14, 0.02);
  Play(glidetest::SwipeEvents("up"), 0);
  double begin = -1, empty = -1;
  for (int i = 0; i < 180 && !Runner()->game_stop; ++i) {
    E().Frame(kDt);
    // The first frame with is_win up starts the clock and the first with no cubes left stops it.
    // Ten cubes at 0.08 seconds apiece make 0.8 seconds.
    if (begin < 0 && Runner()->is_win) begin = Now();
    if (empty < 0 && Runner()->cubeCount() == 0) empty = Now();
  }
  ASSERT_TRUE(Runner()->game_stop);
  EXPECT_NEAR(empty - begin, 10 * 0.08, 0.05) << "one cube every four physics steps";
  EXPECT_TRUE(log.Contains("Glide: level won over \"+300\", score 400")) << log.Text();
  EXPECT_EQ(Runner()->scr, 400);  // ten pickups of 10 and the zone's 300
}

}  // namespace

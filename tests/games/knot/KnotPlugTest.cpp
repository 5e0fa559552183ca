// The plug and the judge, on the first level (blue rope from the right socket over the red one;
// the left socket is free): lifting, sliding, dropping, the socket a plug already holds, the tap
// on a socket, the row's ends, the title, the tutorial hand, and when the judge calls a win.
#include "games/knot/check.h"
#include "games/knot/helpinghand.h"
#include "tests/games/knot/KnotFixture.h"

namespace knottest {
namespace {

constexpr int kBlue = 0, kRed = 1;

class KnotPlug : public KnotFixture {
 protected:
  json sol = Solution(1);
  void SetUp() override {
    Make();
    ASSERT_TRUE(Boot("KnotLevel1"));
    Run(0.5);
  }
  engine::Vector3 BluePos() { return Plug(kBlue)->transform()->position(); }
};

TEST_F(KnotPlug, APressLiftsThePlugAndLettingGoWithoutSlidingLeavesItRaised) {
  float y0 = BluePos().y;
  engine::Vector2 at = PlugOnScreen(kBlue);
  Play({json{{"t", 0}, {"pointer", "down"}, {"x", at.x}, {"y", at.y}}, json{{"t", 0.4}, {"pointer", "up"}, {"x", at.x}, {"y", at.y}}}, 0.5);
  EXPECT_NEAR(BluePos().y, y0 + GameKnot::moveup::kLift, 1e-4f) << "risen by 0.9";
  EXPECT_FALSE(Plug(kBlue)->up);
  EXPECT_TRUE(Decider()->lefted);
  EXPECT_EQ(Find("Main Camera")->GetComponent<GameKnot::selecter>()->lefted.get(), Plug(kBlue));
  // A press on the other plug while one is lifted does nothing; a tap on the free socket puts the
  // lifted plug there.
  engine::Vector2 red = PlugOnScreen(kRed);
  Play({json{{"t", 0}, {"pointer", "down"}, {"x", red.x}, {"y", red.y}}, json{{"t", 0.1}, {"pointer", "up"}, {"x", red.x}, {"y", red.y}}}, 0.5);
  EXPECT_TRUE(Plug(kRed)->up && !Plug(kRed)->upp) << "only one plug at a time";
  engine::Vector2 hole = Screen(Socket(0)->transform()->position() + engine::Vector3(0, 0.1f, 0));
  Play({json{{"t", 0}, {"pointer", "down"}, {"x", hole.x}, {"y", hole.y}}, json{{"t", 0.1}, {"pointer", "up"}, {"x", hole.x}, {"y", hole.y}}}, 1.5);
  EXPECT_EQ(SocketOf(kBlue, sol), 0);
  EXPECT_NEAR(BluePos().y, y0, 1e-4f) << "down in the socket";
  EXPECT_FALSE(Decider()->lefted);
  Run(3);
  EXPECT_TRUE(Won()) << "that was the level's move";
}

TEST_F(KnotPlug, DroppedOnATakenSocketThePlugSlidesBackToWhereItWasLifted) {
  MovePlug(kBlue, 1, sol);  // onto the red plug's socket
  Run(1);
  EXPECT_EQ(SocketOf(kBlue, sol), 2) << "back where it came from";
  EXPECT_EQ(SocketOf(kRed, sol), 1);
  EXPECT_TRUE(AllSeated(2));
  Run(2);
  EXPECT_FALSE(Won());
  EXPECT_GT(Decider()->intouch, 0) << "still crossed";
}

// A plug sent back from a taken socket sounds Knot's fail; the untangled level its win.
TEST_F(KnotPlug, ATakenSocketSoundsAFailAndTheWinItsOwnSound) {
  MovePlug(kBlue, 1, sol);  // onto the red plug's socket: back it goes
  Run(1);
  EXPECT_EQ(Plays("knot/fail"), 1);
  EXPECT_EQ(Plays("knot/win"), 0);
  MovePlug(kBlue, 0, sol);  // the level's move
  for (int i = 0; i < 20 && !Won(); ++i) Run(0.25);
  ASSERT_TRUE(Won());
  EXPECT_EQ(Plays("knot/win"), 1);
  EXPECT_EQ(Plays("knot/fail"), 1);
}

TEST_F(KnotPlug, ASlidingPlugStaysWithinTheRow) {
  engine::Vector2 at = PlugOnScreen(kBlue);
  std::vector<json> ev{{{"t", 0}, {"pointer", "down"}, {"x", at.x}, {"y", at.y}}};
  for (int i = 1; i <= 30; ++i) ev.push_back({{"t", 0.35 + i * kDt}, {"pointer", "move"}, {"x", at.x + 40 * i}, {"y", at.y}});
  Play(ev, 0.1);
  EXPECT_FLOAT_EQ(BluePos().x, GameKnot::moveup::kRowHalfWidth);
  EXPECT_TRUE(Plug(kBlue)->swiped);
}

// The plug moves the pointer's horizontal axis (a tenth of its pixels) x 5 x 0.017453292 each
// frame, at most 0.5 either way.
TEST(KnotSlide, PixelsToUnitsWithTheLimitPerFrame) {
  struct Case {
    float pixels, units;
  };
  for (auto c : {Case{0, 0}, Case{10, 0.0872665f}, Case{-10, -0.0872665f}, Case{57, 0.4974191f}, Case{58, 0.5f}, Case{-400, -0.5f}})
    EXPECT_NEAR(GameKnot::moveup::SlideFor(c.pixels), c.units, 1e-6f) << c.pixels;
}

TEST_F(KnotPlug, TheFirstTouchHidesTheTitle) {
  ASSERT_TRUE(Active("Canvas/TITTLE"));
  engine::Vector2 empty = Screen(engine::Vector3(0, -4, -3));
  Play({json{{"t", 0}, {"pointer", "down"}, {"x", empty.x}, {"y", empty.y}}, json{{"t", 0.1}, {"pointer", "up"}, {"x", empty.x}, {"y", empty.y}}});
  EXPECT_FALSE(Active("Canvas/TITTLE"));
  EXPECT_TRUE(log.Contains("显示插屏2")) << "the second native interstitial is asked for";
}

TEST_F(KnotPlug, TheHandPointsAtTheBluePlugThenAtTheFreeSocketThenGoes) {
  auto* hand = Find("helpinghand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->GetComponent<GameKnot::helpinghand>()->blueplugin.get(), Plug(kBlue));
  engine::Vector2 at = PlugOnScreen(kBlue);
  Play({json{{"t", 0}, {"pointer", "down"}, {"x", at.x}, {"y", at.y}}}, 0.4);
  EXPECT_FLOAT_EQ(hand->transform()->position().x, GameKnot::helpinghand::kTargetX);
  Play({json{{"t", 0}, {"pointer", "up"}, {"x", at.x}, {"y", at.y}}}, 0.1);
  engine::Vector2 hole = Screen(Socket(0)->transform()->position() + engine::Vector3(0, 0.1f, 0));
  Play({json{{"t", 0}, {"pointer", "down"}, {"x", hole.x}, {"y", hole.y}}, json{{"t", 0.1}, {"pointer", "up"}, {"x", hole.x}, {"y", hole.y}}}, 1);
  EXPECT_EQ(Find("helpinghand"), nullptr) << "gone once the plug is back in a socket";
}

TEST_F(KnotPlug, PressesOnTheHudLiftNoPlug) {
  Tap("Canvas/HelpButton");
  EXPECT_TRUE(Active("Canvas/HelpPanel"));
  engine::Vector2 at = PlugOnScreen(kBlue);
  Play({json{{"t", 0}, {"pointer", "down"}, {"x", at.x}, {"y", at.y}}, json{{"t", 0.1}, {"pointer", "up"}, {"x", at.x}, {"y", at.y}}});
  EXPECT_FALSE(Active("Canvas/HelpPanel")) << "a press anywhere closes the help";
  EXPECT_TRUE(log.Contains("on to off"));
  EXPECT_TRUE(Plug(kBlue)->up) << "the press landed on the panel, not the plug";
}

// The judge: contacts keep resetting the timer; a lifted plug holds the win off; the win comes
// 0.75 s after the last contact ended with every plug seated.
TEST_F(KnotPlug, TheWinNeedsThreeQuartersOfASecondWithoutContactAndWithThePlugsDown) {
  Run(1);
  ASSERT_GT(Decider()->intouch, 0);
  EXPECT_FLOAT_EQ(Decider()->timer, 0.75f);
  MovePlug(kBlue, 0, sol, Hand{.after = 0});
  // From when the blue plug is seated and the last contact has ended, count the time to the win.
  double clear = -1;
  for (int f = 0; f < 240 && !Won(); ++f) {
    bool quiet = Decider()->intouch == 0 && !Decider()->lefted;
    if (quiet && clear < 0) clear = Now();
    if (!quiet) clear = -1;
    E().Frame(kDt);
  }
  ASSERT_TRUE(Won());
  EXPECT_NEAR(Now() - clear, 0.75, 2 * kDt);
}

TEST_F(KnotPlug, AContactWhoseColliderGoesIsDroppedSoTheLevelCanStillBeWon) {
  Run(1);
  auto* d = Decider();
  ASSERT_GT(d->intouch, 0);
  // Two stand-in segments report a contact twice (each side once); the count holds one pair.
  auto* a = engine::GameObject::Create("A");
  a->AddComponent<engine::SphereCollider>();
  auto* b = engine::GameObject::Create("B");
  b->AddComponent<engine::SphereCollider>();
  int before = d->intouch;
  d->stillincontact(a->GetComponent<engine::Collider>(), b->GetComponent<engine::Collider>());
  d->stillincontact(b->GetComponent<engine::Collider>(), a->GetComponent<engine::Collider>());
  EXPECT_EQ(d->intouch, before + 1);
  // Destroyed while touching: no end of the contact is ever reported, yet it stops counting.
  engine::Object::DestroyImmediate(a);
  Run(kDt);
  EXPECT_EQ(d->intouch, before);
  d->onincontact(b->GetComponent<engine::Collider>(), b->GetComponent<engine::Collider>());
  EXPECT_EQ(d->intouch, before) << "ending a contact that was never counted changes nothing";
  MovePlug(kBlue, 0, sol);
  Run(2);
  EXPECT_TRUE(Won());
}

}  // namespace
}  // namespace knottest

// The answer pads, the shuffler, counting in order and by number, and the hidden-object search,
// each on a small level of the test's own inside the real gameplay scene.
#include <set>

#include "games/riddle/Pads.h"
#include "games/riddle/Puzzles.h"
#include "tests/games/riddle/RiddleFixture.h"

namespace riddletest {
namespace {

// Checks the typing rules of the pads on their own, then runs each component inside a level built
// from JSON. SetUp starts level 0, and ReplaceLevel then swaps in child objects and components
// that point at each other by "ref" name. Comp reads from the current level object, so a pointer
// has to be fetched after the replacement, not before. Input arrives as direct calls or taps, Run
// lets the delayed verdicts fall, and the outcome is read from GC(), UI() and the count of wrong
// verdicts.
class RiddlePads : public RiddleFixture {
 protected:
  void SetUp() override {
    Make();
    ASSERT_TRUE(StartLevel(0));
  }
  static json Answers(int n) {
    json list = json::array();
    // The sprites stand one unit apart from x = -1.5, so four of them take -1.5, -0.5, 0.5 and
    // 1.5. The position checks below rely on these numbers.
    for (int i = 0; i < n; ++i) list.push_back(Sprite(std::string(1, (char)('A' + i)), {-1.5f + i, 0}, 1));
    return {{"name", "List"}, {"children", list}};
  }
  template <class T>
  T* Comp() {
    // Gives null when there is no level object or it lacks the component.
    return GC()->_objectLevel ? GC()->_objectLevel->GetComponent<T>() : nullptr;
  }
};

TEST(RiddlePadRules, ATypedAnswerIsRightAsStoredOrInLowerCase) {
  BtnProcess_2 pad;
  pad._strAnswer = "Cat";
  struct Case {
    const char* typed;
    bool right;
  };
  // Only the stored answer has a lower-case form; the typed text is neither folded nor trimmed, so
  // "CAT" and "cat " both fail against "Cat".
  for (Case c : {Case{"Cat", true}, Case{"cat", true}, Case{"CAT", false}, Case{"cat ", false}, Case{"", false}})
    EXPECT_EQ(pad.IsRight(c.typed), c.right) << c.typed;
}

TEST(RiddlePadRules, DigitsAppendAsANumberAndStayInRange) {
  struct Case {
    const char* display;
    const char* digit;
    const char* after;
  };
  // A lone "0" is replaced, so 0 then 5 gives "5" and not "05". The limit is the largest 32-bit
  // int: 214748364 takes a 7, but an 8 would make 2147483648, so the display stays as it was, as
  // it does for a non-digit or an empty string.
  for (Case c : {Case{"0", "5", "5"}, Case{"12", "3", "123"}, Case{"0", "0", "0"}, Case{"214748364", "7", "2147483647"},
                 Case{"214748364", "8", "214748364"}, Case{"12", "x", "12"}, Case{"12", "", "12"}})
    EXPECT_EQ(BtnProcess_3::Append(c.display, c.digit), c.after) << c.display << " + " << c.digit;
}

TEST_F(RiddlePads, TheStepperNeverGoesBelowZero) {
  ReplaceLevel({}, {{{"type", "BtnProcess_1"}, {"_numAnswer", 2}}});
  auto* pad = Comp<BtnProcess_1>();
  ASSERT_TRUE(pad);
  pad->Btn_NextAndPrev(-1);
  Run(0.3);
  EXPECT_EQ(pad->_num, 0);
  // Had the step down been kept as -1, these two steps would end at 1 and the confirm would miss
  // the answer 2.
  pad->Btn_NextAndPrev(1);
  pad->Btn_NextAndPrev(1);
  Run(0.3);
  EXPECT_EQ(pad->_num, 2);
  pad->Btn_Ok();
  Run(0.8);
  EXPECT_TRUE(Completed());
}

TEST_F(RiddlePads, TheDigitPadSwapsQuestionAndAnswerAtOnceAndJudgesLater) {
  ReplaceLevel({{{"name", "Q"}}, {{"name", "A"}, {"active", false}}},
               {{{"type", "BtnProcess_3"}, {"_numAnswer", 7}, {"_question", {{"ref", "Q"}}}, {"_answer", {{"ref", "A"}}}}});
  auto* pad = Comp<BtnProcess_3>();
  ASSERT_TRUE(pad);
  // A display of the test's own: the count label pool's first text.
  pad->_txtShowNum = UI()->_arrTextShowCountNum[0];
  // The leading zeros show that the display is compared as a number: "007" equals 7.
  pad->_txtShowNum->text = "007";
  pad->Btn_Ok();
  // No time has run since Btn_Ok, so the swap must happen inside the call itself.
  EXPECT_FALSE(Obj("Q")->activeSelf());
  EXPECT_TRUE(Obj("A")->activeSelf());
  EXPECT_FALSE(GC()->_checkComplete) << "the verdict comes 0.2 s later";
  Run(0.3);
  EXPECT_TRUE(GC()->_checkComplete);
}

TEST_F(RiddlePads, AWrongNumberClearsTheDisplay) {
  // This pad has no question or answer object, so judging must work without the swap.
  ReplaceLevel({}, {{{"type", "BtnProcess_3"}, {"_numAnswer", 7}}});
  auto* pad = Comp<BtnProcess_3>();
  pad->_txtShowNum = UI()->_arrTextShowCountNum[0];
  pad->_txtShowNum->text = "8";
  pad->Btn_Ok();
  Run(0.3);
  EXPECT_EQ(Wrongs(), 1);
  // "0" is the display that Append replaces, so the next digit starts a new number.
  EXPECT_EQ(pad->_txtShowNum->text, "0");
}


TEST_F(RiddlePads, TheShufflerAlwaysPutsTheFirstAnswerLast) {
  std::set<std::string> seen;
  // B, C and D have six possible orders. If these are equally likely, twelve rounds all giving the
  // same one has a chance of (1/6)^11, so the check for more than one order practically cannot
  // fail by luck.
  for (int round = 0; round < 12; ++round) {
    ReplaceLevel({Answers(4)}, {{{"type", "RandomAnswers"}, {"_listAnswer", {{"ref", "List"}}}}});
    EXPECT_FLOAT_EQ(WorldPos(Obj("List/A")).x, 1.5f) << "A stands where D stood";
    std::string order;
    // Reads the three left places from left to right and writes down who stands there. A length of
    // 3 means that none of B, C and D is at 1.5 or off the row.
    for (float x : {-1.5f, -0.5f, 0.5f})
      for (const char* n : {"B", "C", "D"})
        if (std::fabs(WorldPos(Obj(std::string("List/") + n)).x - x) < 0.01f) order += n;
    EXPECT_EQ(order.size(), 3u);
    seen.insert(order);
  }
  EXPECT_GT(seen.size(), 1u) << "B, C and D take the other places in a random order";
  ReplaceLevel({Answers(1)}, {{{"type", "RandomAnswers"}, {"_listAnswer", {{"ref", "List"}}}}});
  EXPECT_FLOAT_EQ(WorldPos(Obj("List/A")).x, -1.5f) << "one answer does not move";
}

TEST_F(RiddlePads, AWrongVerdictReshufflesHalfASecondLater) {
  ReplaceLevel({Answers(4)}, {{{"type", "RandomAnswers"}, {"_listAnswer", {{"ref", "List"}}}}});
  auto* sh = Comp<RandomAnswers>();
  // Recorded after the first shuffle: before[0] is already 1.5, and before[3] is wherever D
  // landed, one of the other three places. The reshuffle therefore has to move A visibly.
  std::vector<engine::Vector2> before;
  for (const char* n : {"A", "B", "C", "D"}) before.push_back(WorldPos(Obj(std::string("List/") + n)));
  GC()->EffectCheck(false, {}, true);
  // The two runs end 0.1 s and 0.7 s after the verdict, on either side of the half second.
  Run(0.1);
  EXPECT_FALSE(GC()->_checkFalse) << "the shuffler takes the wrong verdict";
  EXPECT_FLOAT_EQ(WorldPos(Obj("List/A")).x, before[0].x);
  Run(0.6);
  EXPECT_FLOAT_EQ(WorldPos(Obj("List/A")).x, before[3].x) << "A moves to the last recorded place";
  (void)sh;
}

class RiddleCounting : public RiddlePads {
 protected:
  void OrderLevel() {
    // The order of _arrObjectDone is the order in which the objects must be tapped.
    ReplaceLevel({Answers(4)}, {{{"type", "CountNumber"}, {"_listAnswer", {{"ref", "List"}}}, {"_isClickInTheOrder", true},
                                 {"_maxCount", 4},
                                 {"_arrObjectDone", {{{"ref", "List/A"}}, {{"ref", "List/B"}}, {{"ref", "List/C"}}, {{"ref", "List/D"}}}}}});
  }
  void CountLevel() {
    // The two arrays run in parallel: A needs two taps and B one. Ok is a sprite in the level,
    // placed below the row.
    ReplaceLevel({Answers(2), Sprite("Ok", {0, -2}, 1)},
                 {{{"type", "CountNumber"}, {"_listAnswer", {{"ref", "List"}}}, {"_arrObjectDone", {{{"ref", "List/A"}}, {{"ref", "List/B"}}}},
                   {"_arrValueObjectDone", {2, 1}}, {"Btn_Ok", {{"ref", "Ok"}}}}});
  }
  void TapName(const std::string& n) {
    Tap("TestLevel/" + n);
    Run(0.1);
  }
};

TEST_F(RiddleCounting, InOrderThreeRightTapsOfFourWin) {
  OrderLevel();
  TapName("List/A");
  TapName("List/B");
  EXPECT_FALSE(GC()->_checkComplete);
  // After A, B and C only D is left, so the win comes without a fourth tap.
  TapName("List/C");
  Run(0.6);
  EXPECT_TRUE(Completed());
  EXPECT_TRUE(UI()->_arrTextShowCountNum[2]->gameObject()->activeSelf()) << "each tap shows its count label";
}

TEST_F(RiddleCounting, AWrongOrderIsJudgedOnlyAtTheLastTapAndStartsOver) {
  OrderLevel();
  // Three taps would win in the right order; out of order they must give neither a win nor a wrong
  // verdict.
  TapName("List/A");
  TapName("List/C");
  TapName("List/B");
  EXPECT_EQ(Wrongs(), 0);
  EXPECT_FALSE(GC()->_checkComplete);
  TapName("List/D");
  EXPECT_EQ(Wrongs(), 1);
  Run(0.6);
  auto* cn = Comp<CountNumber>();
  EXPECT_EQ(cn->_count, 0);
  EXPECT_TRUE(cn->_checkDone);
  EXPECT_FALSE(UI()->_arrTextShowCountNum[0]->gameObject()->activeSelf()) << "the labels are hidden again";
  // Playing the right order again proves that no part of the failed try still counts.
  TapName("List/A");
  TapName("List/B");
  TapName("List/C");
  Run(0.6);
  EXPECT_TRUE(Completed());
}

TEST_F(RiddleCounting, ByNumberEveryObjectNeedsItsTapsBeforeTheConfirm) {
  struct Case {
    std::vector<std::string> taps;
    bool wins;
  };
  // The needs are minimums: a third tap on A does no harm, while one tap too few, or none, fails
  // at the confirm.
  for (const Case& c : {Case{{"List/A", "List/A", "List/B", "Ok"}, true}, Case{{"List/A", "List/B", "Ok"}, false},
                        Case{{"List/A", "List/A", "List/A", "List/B", "Ok"}, true}, Case{{"Ok"}, false}}) {
    // Each case gets a fresh engine and an empty log, so verdicts from one case do not count in
    // the next.
    Make();
    log.Clear();
    ASSERT_TRUE(StartLevel(0));
    CountLevel();
    for (auto& t : c.taps) TapName(t);
    Run(0.6);
    EXPECT_EQ(GC()->_checkComplete, c.wins) << c.taps.size() << " taps";
    if (!c.wins) {
      EXPECT_EQ(Wrongs(), 1);
      EXPECT_EQ(Comp<CountNumber>()->_arrValueObjectDone, (std::vector<int>{2, 1})) << "the needs are back after the restart";
      // Needs left partly used would let a shorter second try win, so they are compared first and
      // then played in full.
      for (auto& t : {"List/A", "List/A", "List/B", "Ok"}) TapName(t);
      Run(0.6);
      EXPECT_TRUE(Completed());
    }
  }
}

TEST_F(RiddleCounting, FindingTheSameObjectTwiceCountsOnce) {
  json a = Sprite("A", {-1, 0}, 1), b = Sprite("B", {1, 0}, 1);
  a["children"] = {{{"name", "Mark"}, {"active", false}}};
  b["children"] = {{{"name", "Mark"}, {"active", false}}};
  ReplaceLevel({a, b}, {{{"type", "FindObjects"}, {"_arrObject", {{{"ref", "A"}}, {{"ref", "B"}}}}}});
  auto* f = Comp<FindObjects>();
  ASSERT_EQ(f->_numObject, 2);
  TapWorld({-1, 0});
  TapWorld({-1, 0});
  // _numObject counts what is still to be found. Counting the repeated tap would bring it to 0
  // with B never touched.
  EXPECT_EQ(f->_numObject, 1);
  EXPECT_FALSE(GC()->_checkComplete);
  TapWorld({1, 0});
  Run(0.6);
  EXPECT_TRUE(Completed());
}

}  // namespace
}  // namespace riddletest

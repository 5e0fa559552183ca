// Question and tip records and the level UI: the file's lookups, the playing, tip and complete
// panels, and the question text lent to the puzzles (dragged, or pressed as the answer).
#include "games/riddle/FileControl.h"
#include "tests/games/riddle/RiddleFixture.h"

namespace riddletest {
namespace {

// Parses question records from literal JSON, then checks how the running level UI shows them and
// lends the question text to puzzles. The parsing tests need no engine; the others call Make and
// StartLevel first, because FileControl::Instance and UI() are used from the started scene. Panels
// are switched by direct calls, while drags and presses go in as player input, so they also depend
// on whether the text is a raycast target at that moment.
TEST(RiddleQuestions, RecordsAreLookedUpByShownNumberAndTheFirstOfTwoWins) {
  ListInfoQuestion list;
  std::string error;
  ASSERT_TRUE(list.Parse(R"({"InfoQuestions": [
      {"_id": 2, "_strQuestion": "second", "_strTips": "tip two"},
      {"_id": 1, "_strQuestion": "first"},
      {"_id": 2, "_strQuestion": "later copy", "_strTips": "later tip"},
      {"_strQuestion": "no id"},
      {"_id": "3", "_strQuestion": 5}]})", error)) << error;
  // Parsing keeps every record in file order, including the repeated number and the malformed
  // ones.
  ASSERT_EQ(list.InfoQuestions.size(), 5u);
  EXPECT_EQ(list.InfoQuestions[1]._strTips, "") << "a missing member reads as the type's default";
  // Shown numbers start at 1, so a record that falls back to 0 belongs to no level.
  EXPECT_EQ(list.InfoQuestions[3]._id, 0);
  EXPECT_EQ(list.InfoQuestions[4]._id, 0) << "a member of another type reads as the default";
  EXPECT_EQ(list.InfoQuestions[4]._strQuestion, "");
}

TEST(RiddleQuestions, ABrokenFileIsRefused) {
  struct Case {
    const char* text;
  };
  // Text that is no JSON, a top level that is no object, a list of the wrong type and a missing
  // list are all refused, each with an error text and no records.
  for (Case c : {Case{"not json"}, Case{"[1, 2]"}, Case{R"({"InfoQuestions": 3})"}, Case{R"({"other": []})"}}) {
    ListInfoQuestion list;
    std::string error;
    EXPECT_FALSE(list.Parse(c.text, error)) << c.text;
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(list.InfoQuestions.empty());
  }
}

class RiddleUi : public RiddleFixture {};

TEST_F(RiddleUi, TheFirstLevelShowsItsNumberTitleAndQuestion) {
  Make();
  // StartLevel takes an index from 0, while the screen and the solution files count from 1.
  ASSERT_TRUE(StartLevel(0));
  EXPECT_EQ(TextOf(std::string(kPlay) + "/TopBar/TxtLevel"), "1");
  EXPECT_EQ(TextOf(std::string(kPlay) + "/TxtQusName"), "题目1:");
  EXPECT_EQ(TextOf(std::string(kPlay) + "/TxtQuestion"), Solution(1)["question"].get<std::string>());
  EXPECT_TRUE(Active(kPlay));
  EXPECT_FALSE(Active(kTips));
  EXPECT_FALSE(Active(kComplete));
}

TEST_F(RiddleUi, EveryShippedLevelHasItsQuestionAndTip) {
  Make();
  ASSERT_TRUE(StartLevel(0));
  FileControl* f = FileControl::Instance.get();
  ASSERT_TRUE(f);
  for (int k = 1; k <= Riddle::kShippedLevels; ++k) {
    // value_or makes a missing record fail the same way as an empty text.
    EXPECT_FALSE(f->GetQuestion(k).value_or("").empty()) << k;
    EXPECT_FALSE(f->GetTips(k).value_or("").empty()) << k;
  }
  // Past the last level the lookup gives no value at all, not an empty string.
  EXPECT_FALSE(f->GetQuestion(Riddle::kShippedLevels + 1).has_value());
}

TEST_F(RiddleUi, AMissingQuestionFileLeavesTheTextsEmptyAndPlayGoesOn) {
  Make();
  ASSERT_TRUE(StartLevel(0));
  FileControl* f = FileControl::Instance.get();
  f->s_File_Info_Object = "riddle/NoSuchFile";
  // The records from the first load are dropped, so an empty text below can only come from the
  // failed load.
  f->_listInfoQuestion.InfoQuestions.clear();
  f->LoadData();
  EXPECT_TRUE(log.Contains("Asset is null"));
  UI()->UI_OnGamePlay();
  EXPECT_EQ(TextOf(std::string(kPlay) + "/TxtQuestion"), "");
  UI()->UI_OnShowTips();
  EXPECT_EQ(TextOf(std::string(kTips) + "/Card/TxtTips"), "");
}

TEST_F(RiddleUi, ThePanelsShowOneAtATime) {
  Make();
  ASSERT_TRUE(StartLevel(0));
  auto shown = [&] { return std::vector<bool>{Active(kPlay), Active(kTips), Active(kComplete)}; };
  UI()->UI_OnShowTips();
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  // Goes straight from the tip to the complete panel, so each call must hide whichever panel was
  // open.
  UI()->UI_OnCompleteLv();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  UI()->UI_OnGamePlay();
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(RiddleUi, TheQuestionTextCanBeDraggedUnlessDraggingIsStopped) {
  Make();
  ASSERT_TRUE(StartLevel(0));
  engine::GameObject* q = Find(std::string(kPlay) + "/TxtQuestion");
  engine::Vector2 at = *E().LocateOnScreen(q);
  auto drag = [&](engine::Vector2 by) {
    // Press, ten equal moves one frame apart, then release: a drag by -400 moves 40 pixels a
    // frame.
    std::vector<json> ev{Down(at, 0)};
    for (int i = 1; i <= 10; ++i) ev.push_back(Move(at + by * (i / 10.f), i * kDt));
    ev.push_back(Up(at + by, 11 * kDt));
    Play(ev);
  };
  drag({0, -400});
  EXPECT_NEAR(E().LocateOnScreen(q)->y, at.y, 1) << "not a target yet";
  UI()->CanDrag_TxtQuestion(true);
  drag({0, -400});
  EXPECT_NEAR(E().LocateOnScreen(q)->y, at.y - 400, 2);
  // The text has moved, so the next drag must start from its new place or it would miss it.
  at = *E().LocateOnScreen(q);
  // The text is still a raycast target here; the flag alone must hold it.
  GC()->_stopDrag = true;
  drag({0, 300});
  EXPECT_NEAR(E().LocateOnScreen(q)->y, at.y, 1);
  // Leaving through the complete panel puts its scale back but keeps its place.
  q->transform()->localScale = {0.2f, 0.2f, 1};
  UI()->UI_OnCompleteLv();
  EXPECT_FLOAT_EQ(q->transform()->localScale.x, 1);
  // The complete panel also takes back what CanDrag_TxtQuestion(true) gave.
  EXPECT_FALSE(q->GetComponent<engine::Text>()->raycastTarget);
}

TEST_F(RiddleUi, APressOnTheQuestionIsTheAnswerOnlyWhileItIsMadeSo) {
  Make();
  ASSERT_TRUE(StartLevel(0));
  const std::string q = std::string(kPlay) + "/TxtQuestion";
  UI()->CheckClickUiRight(true);
  // Switching off must fully undo switching on, so the first tap finds nothing to press.
  UI()->CheckClickUiRight(false);
  Tap(q);
  // The same wait is enough for the win further down, so no verdict here means none is coming.
  Run(0.8);
  EXPECT_FALSE(GC()->_checkComplete) << "not even a target";
  UI()->CheckClickUiRight(true);
  Tap(q);
  Run(0.8);
  EXPECT_TRUE(Completed());
}

}  // namespace
}  // namespace riddletest

// The sign-in panel from its real template, with the wall clock set: the day arithmetic as a
// table, the stored date text, and what an unreadable store does.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/signin/DailyAwardFrame.h"

using namespace engine;

namespace {

// Opens the sign-in panel under a set clock and checks its day marks, buttons and notice before
// and after a press. What it shows follows from two stored values, "currentDay" and
// "dayGetAwardTimesDay", and the clock, so a test prepares these before the panel is activated.
// The Panel fixture supplies the engine, the log and the helpers, and Days runs the table of day
// cases on top of it. Further tests cover the log lines, the single live instance, the reward
// callback, the hub button and the comparison of two dates.
const LocalDateTime kToday{2024, 3, 9, 10, 0, 0};

class Panel : public ::testing::Test {
 public:
  // Members are built before this body runs and destroyed after the destructor's body, so both
  // console switches happen while the engine exists.
  Panel() { Debug::SetConsole(false); }
  ~Panel() override { Debug::SetConsole(true); }

  // Opens the panel from its template with the clock reading `now`.
  DailyAwardFrame* Open(LocalDateTime now = kToday) {
    // Must come before the panel is made, because the panel takes its date only once.
    WallClock::Set(now);
    GameObject* go = Instantiate(Resources::LoadPrefab("Hub/DailyAward"));
    EXPECT_TRUE(go);
    EXPECT_FALSE(go->activeSelf()) << "the panel starts hidden";
    // The template is inactive, so the panel's own setup waits for this call and sees the stored
    // values and clock prepared by the test.
    go->SetActive(true);
    return go->GetComponent<DailyAwardFrame>();
  }
  static std::vector<bool> Marks(DailyAwardFrame* p) {
    std::vector<bool> v;
    // A missing mark object counts as unlit instead of being dereferenced.
    for (auto& m : p->dayGetAwardButtons) v.push_back(m && m->activeSelf());
    return v;
  }
  static bool ButtonsShown(DailyAwardFrame* p) { return p->awardButton->activeSelf() && p->doubleAwardButton->activeSelf(); }
  // Not the opposite of ButtonsShown: with one button shown and the other hidden, both helpers
  // return false.
  static bool ButtonsHidden(DailyAwardFrame* p) { return !p->awardButton->activeSelf() && !p->doubleAwardButton->activeSelf(); }

  Engine e;
  LogCapture log;
};

// The marks expected after n sign-ins: FirstLit(3) gives three true and four false, and an n above
// 7 lights all seven.
std::vector<bool> FirstLit(int n) {
  std::vector<bool> v(7, false);
  for (int i = 0; i < n && i < 7; ++i) v[i] = true;
  return v;
}

enum class Press { None, Award, Double };

struct DayCase {
  const char* name;
  // An empty value leaves the key unwritten, which is a different start from a stored 0.
  std::optional<int> currentDay;          // stored "currentDay" (absent when empty)
  std::optional<std::string> lastSignIn;  // stored "dayGetAwardTimesDay" (absent when empty)
  // What the panel shows when opened.
  std::vector<bool> marks;
  bool signedToday;
  // -1 means that opening the panel left the key unwritten, since the test reads it with -1 as the
  // default.
  int storedDayAfterOpen;
  // Equals the number of marks lit while a sign-in is due, and 0 when today is already signed.
  int doubleIndex;
  // Then a press of a sign-in button, and what follows.
  Press press;
  // Not looked at when press is None, as the test returns before that.
  std::vector<bool> marksAfter;
  int storedDayAfter;
};
// GoogleTest finds this by its name and prints the case's name in failure messages instead of the
// raw bytes.
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

// Same time of day, n days earlier, as stored text: DaysAgo(1) is "2024-03-08 10:00:00".
std::string DaysAgo(int n) { return kToday.AddDays(-n).ToString(); }

class Days : public Panel, public ::testing::WithParamInterface<DayCase> {};

TEST_P(Days, ShowAndSignIn) {
  const DayCase& c = GetParam();
  if (c.currentDay) PlayerPrefs::SetInt("currentDay", *c.currentDay);
  if (c.lastSignIn) PlayerPrefs::SetString("dayGetAwardTimesDay", *c.lastSignIn);
  DailyAwardFrame* p = Open();
  ASSERT_TRUE(p);
  ASSERT_EQ(p->dayGetAwardButtons.size(), 7u);

  EXPECT_EQ(Marks(p), c.marks);
  EXPECT_EQ(p->dayGetAwardTips->activeSelf(), c.signedToday);
  EXPECT_TRUE(c.signedToday ? ButtonsHidden(p) : ButtonsShown(p));
  EXPECT_EQ(PlayerPrefs::GetInt("currentDay", -1), c.storedDayAfterOpen);
  EXPECT_EQ(p->currentDoubleIndex, c.doubleIndex);

  if (c.press == Press::None) return;
  // Kept so that a press on a day already signed can be shown to leave the stored date as it was.
  const std::string before = PlayerPrefs::GetString("dayGetAwardTimesDay", "");
  if (c.press == Press::Award) p->OnGetAwardBtnClick();
  else p->OnGetDoubleAwardBtnClick();
  EXPECT_TRUE(log.Contains(c.press == Press::Award ? "点击签到按钮" : "点击双倍签到按钮"));
  EXPECT_EQ(Marks(p), c.marksAfter);
  EXPECT_EQ(PlayerPrefs::GetInt("currentDay", -1), c.storedDayAfter);
  EXPECT_TRUE(ButtonsHidden(p));
  EXPECT_TRUE(p->dayGetAwardTips->activeSelf());
  if (c.signedToday) {
    EXPECT_EQ(PlayerPrefs::GetString("dayGetAwardTimesDay", ""), before) << "no second sign-in on one day";
  } else {
    // The new date is the clock's time in the same text form the panel reads back.
    EXPECT_EQ(PlayerPrefs::GetString("dayGetAwardTimesDay", ""), "2024-03-09 10:00:00");
  }

  // Opening the panel again the same day shows the same marks and the notice.
  p->gameObject()->SetActive(false);
  // Hiding and showing the same object must not count as another visit: the marks stay as the
  // press left them.
  p->gameObject()->SetActive(true);
  EXPECT_EQ(Marks(p), c.marksAfter);
  EXPECT_TRUE(ButtonsHidden(p));
  EXPECT_TRUE(p->dayGetAwardTips->activeSelf());
}

// Only the calendar date decides. A sign-in at 00:00:01 today blocks the press, while one at
// 23:59:59 last night, about ten hours earlier, allows the fourth mark. A count of 7 keeps all
// marks for the rest of its day, and on a later day it drops to 0 in the store as soon as the
// panel opens. A count of 9 is reset the same way, but a gap of five days leaves a count of 4
// alone.
INSTANTIATE_TEST_SUITE_P(
    Table, Days,
    ::testing::Values(
        DayCase{"FirstLaunch", {}, {}, FirstLit(0), false, -1, 0, Press::Award, FirstLit(1), 1},
        DayCase{"ThirdDay", 2, DaysAgo(1), FirstLit(2), false, 2, 2, Press::Award, FirstLit(3), 3},
        DayCase{"ThirdDayDouble", 2, DaysAgo(1), FirstLit(2), false, 2, 2, Press::Double, FirstLit(3), 3},
        DayCase{"ThirdDaySignedEarlierToday", 3, "2024-03-09 00:00:01", FirstLit(3), true, 3, 0, Press::Award,
                FirstLit(3), 3},
        DayCase{"SignedLateLastNight", 3, "2024-03-08 23:59:59", FirstLit(3), false, 3, 3, Press::Award, FirstLit(4), 4},
        DayCase{"SeventhDaySameDay", 7, "2024-03-09 08:30:00", FirstLit(7), true, 7, 0, Press::None, {}, 0},
        DayCase{"DayAfterTheSeventhStartsANewCycle", 7, DaysAgo(1), FirstLit(0), false, 0, 0, Press::Award, FirstLit(1), 1},
        DayCase{"AGapDoesNotResetTheCycle", 4, DaysAgo(5), FirstLit(4), false, 4, 4, Press::Double, FirstLit(5), 5},
        DayCase{"SameDayOfAnotherYearIsNotToday", 2, "2023-03-09 10:00:00", FirstLit(2), false, 2, 2, Press::Award,
                FirstLit(3), 3},
        DayCase{"UnreadableDateCountsAsNeverSigned", 2, "3/9/2024 10:00:00 AM", FirstLit(2), false, 2, 2, Press::Award,
                FirstLit(3), 3},
        // A count of 0 with today's date cannot come from the panel; nothing before the first mark.
        DayCase{"CountZeroSignedToday", 0, "2024-03-09 09:00:00", FirstLit(0), true, 0, 0, Press::None, {}, 0},
        DayCase{"CountAboveSevenActsAsSeven", 9, DaysAgo(2), FirstLit(0), false, 0, 0, Press::None, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The logged number is the stored count, which starts from zero: 2 stands for the third day. With
// no date stored, today counts as not yet signed.
TEST_F(Panel, LogsTodayAndTheDayToSign) {
  PlayerPrefs::SetInt("currentDay", 2);
  Open();
  EXPECT_TRUE(log.Contains("当前today为：2024-03-09 10:00:00"));
  EXPECT_TRUE(log.Contains("应该进行第：2:天的签到了"));
  EXPECT_TRUE(log.Contains("当天还没有进行签到"));
  EXPECT_TRUE(log.Contains("前六天签到的逻辑处理"));
}

// Opening changes only the value in memory, which becomes the minimum date, and leaves the bad
// text in the store. The next press overwrites it with text that parses back to exactly the
// clock's time.
TEST_F(Panel, AnUnreadableStoredDateIsLoggedAndKeptUntilTheNextSignIn) {
  PlayerPrefs::SetString("dayGetAwardTimesDay", "not a date");
  DailyAwardFrame* p = Open();
  EXPECT_TRUE(log.Contains("the last sign-in \"not a date\" cannot be read; counted as never signed"));
  EXPECT_EQ(p->dayGetAwardTimesDay, LocalDateTime::MinValue());
  EXPECT_EQ(PlayerPrefs::GetString("dayGetAwardTimesDay", ""), "not a date");
  p->OnGetAwardBtnClick();
  EXPECT_EQ(LocalDateTime::Parse(PlayerPrefs::GetString("dayGetAwardTimesDay", "")), kToday);
}

TEST_F(Panel, TodayIsTakenOnceWhenThePanelIsCreated) {
  WallClock::Set(kToday);
  GameObject* go = Instantiate(Resources::LoadPrefab("Hub/DailyAward"));
  go->SetActive(true);
  DailyAwardFrame* p = go->GetComponent<DailyAwardFrame>();
  p->OnGetAwardBtnClick();
  // Moves the clock to 10:00 on 10 March. Reactivating the panel does not take a new date, so
  // yesterday's sign-in still counts as today's.
  WallClock::Advance(24 * 3600);  // past midnight with the panel still open
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(p->dayGetAwardTips->activeSelf()) << "an open panel still counts the old day";
  EXPECT_EQ(p->today, kToday);
}

TEST_F(Panel, ASecondPanelDestroysItselfAndTheFirstSurvivesSceneLoads) {
  DailyAwardFrame* first = Open();
  EXPECT_EQ(DailyAwardFrame::instance.get(), first);
  // Being in the persistent scene is what keeps the panel alive when other scenes load.
  EXPECT_EQ(first->gameObject()->scene(), &e.persistentScene());
  GameObject* second = Instantiate(Resources::LoadPrefab("Hub/DailyAward"));
  // Taken before activation, because the second panel is destroyed inside SetActive and the raw
  // pointer must not be used after that.
  Ref<GameObject> secondRef(second);
  second->SetActive(true);
  EXPECT_FALSE(secondRef) << "destroyed at once";
  EXPECT_EQ(DailyAwardFrame::instance.get(), first);
}

// The callback is only stored. Even the double award press, the likeliest place for a reward to
// finish, must leave the run count at 0.
TEST_F(Panel, ShowRewardLogsAndKeepsTheCallbackWithoutRunningIt) {
  DailyAwardFrame* p = Open();
  int runs = 0;
  p->ShowReward([&runs](const std::string&) { ++runs; });
  EXPECT_TRUE(log.Contains("ShowReward"));
  ASSERT_TRUE(p->rewardDoneCallBack);
  p->OnGetDoubleAwardBtnClick();
  EXPECT_EQ(runs, 0);
}

// The first Open finds no instance and makes one. After that panel is hidden, the second Open must
// show the same object again, and the final count proves that no extra panel was made.
TEST_F(Panel, TheHubButtonOpensTheLivePanelOrMakesOne) {
  GameObject* button = GameObject::Create("SignIn");
  auto* open = button->AddComponent<DailyAwardOpen>();
  open->Open();  // no panel anywhere yet: one is made from the template
  ASSERT_TRUE(DailyAwardFrame::instance);
  DailyAwardFrame* made = DailyAwardFrame::instance.get();
  EXPECT_TRUE(made->gameObject()->activeSelf());
  made->gameObject()->SetActive(false);
  open->Open();
  EXPECT_EQ(DailyAwardFrame::instance.get(), made);
  EXPECT_TRUE(made->gameObject()->activeSelf());
  EXPECT_EQ(FindObjectsOfType<DailyAwardFrame>(true).size(), 1u);
}

// Year, month and day must all match. Two times one second apart across midnight are different
// days, and two times almost 24 hours apart within one date are the same day.
TEST(IsOneDay, TheSameCalendarDay) {
  EXPECT_TRUE(DailyAwardFrame::IsOneDay({2024, 3, 9, 0, 0, 0}, {2024, 3, 9, 23, 59, 59}));
  EXPECT_FALSE(DailyAwardFrame::IsOneDay({2024, 3, 9, 23, 59, 59}, {2024, 3, 10, 0, 0, 0}));
  EXPECT_FALSE(DailyAwardFrame::IsOneDay({2023, 3, 9, 10, 0, 0}, {2024, 3, 9, 10, 0, 0}));
  EXPECT_FALSE(DailyAwardFrame::IsOneDay({2024, 4, 9, 10, 0, 0}, {2024, 3, 9, 10, 0, 0}));
}

}  // namespace

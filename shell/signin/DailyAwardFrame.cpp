/*
 * Runs the sign-in panel from two stored values, the count of the cycle and the last sign-in.
 * Awake keeps one panel alive across scenes and fixes today. Each enabling redraws marks and
 * buttons from the store through ShowDayAward, and both buttons end in SignIn, which writes the
 * store and updates the same objects directly. ShowDayAward also starts a new cycle, so it has to
 * run before a sign-in that follows a full one.
 */
#include "shell/signin/DailyAwardFrame.h"

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

Ref<DailyAwardFrame> DailyAwardFrame::instance;

namespace {
const char* kCurrentDay = "currentDay";
const char* kLastSignIn = "dayGetAwardTimesDay";
}  // namespace

LocalDateTime DailyAwardFrame::ReadLastSignIn() {
  // A missing key yields the earliest date as text, so it takes the same way through Parse as a
  // stored date.
  const std::string never = LocalDateTime::MinValue().ToString();
  const std::string text = PlayerPrefs::GetString(kLastSignIn, never);
  if (auto t = LocalDateTime::Parse(text)) return *t;
  Debug::LogWarning("DailyAwardFrame: the last sign-in \"" + text + "\" cannot be read; counted as never signed");
  return LocalDateTime::MinValue();
}

void DailyAwardFrame::Awake() {
  // A second panel removes its whole object at once and returns before it can replace instance.
  if (instance && instance.get() != this) {
    Object::DestroyImmediate(gameObject());
    return;
  }
  Object::DontDestroyOnLoad(gameObject());
  instance = this;
  today = WallClock::Now();
  Debug::Log("当前today为：" + today.ToString());
  dayGetAwardTimesDay = ReadLastSignIn();
}

void DailyAwardFrame::Show(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void DailyAwardFrame::SetMark(int index, bool on) {
  // Indices outside the authored marks (a damaged count in the store) touch nothing.
  if (index < 0 || index >= (int)dayGetAwardButtons.size()) return;
  Show(dayGetAwardButtons[index], on);
}

// With a count of 3 and no sign-in today, marks 0 to 2 are lit and the rest are off; after today's
// sign-in the count is 4 and marks 0 to 3 are lit.
void DailyAwardFrame::ShowDayAward() {
  const int a = PlayerPrefs::GetInt(kCurrentDay, 0);
  Debug::Log("应该进行第：" + std::to_string(a) + ":天的签到了");
  dayGetAwardTimesDay = ReadLastSignIn();
  const bool signedToday = IsOneDay(dayGetAwardTimesDay, today);
  if (signedToday) {
    Debug::Log("当天进行签到过");
    Show(awardButton, false);
    Show(doubleAwardButton, false);
    Show(dayGetAwardTips, true);
  } else {
    Debug::Log("当天还没有进行签到");
    Show(awardButton, true);
    Show(doubleAwardButton, true);
    Show(dayGetAwardTips, false);
  }
  const int n = (int)dayGetAwardButtons.size();
  // A count of 7 is a full cycle, and the date decides what it shows: signed today, the marks stay
  // lit; otherwise the stored count goes back to 0 and the marks go out.
  if (a >= 7) {
    if (signedToday) {
      Debug::Log("索引7的时候 并且签到过,证明当天是第七天,所以全部设置为 已签到状态");
      for (int i = 0; i < n; ++i) SetMark(i, true);
    } else {
      Debug::Log("当天没有签到过索引还是7,证明这是新的签到开始了");
      currentDoubleIndex = 0;
      PlayerPrefs::SetInt(kCurrentDay, 0);
      for (int i = 0; i < n; ++i) SetMark(i, false);
    }
    return;
  }
  Debug::Log("前六天签到的逻辑处理");
  for (int i = 0; i < n; ++i) {
    if (i != a) {
      SetMark(i, i < a);
    } else if (signedToday) {
      SetMark(a - 1, true);  // today's sign-in (nothing before the first mark)
    } else {
      SetMark(a, false);
      currentDoubleIndex = a;
    }
  }
}

void DailyAwardFrame::SignIn(const char* logText) {
  Debug::Log(logText);
  // The buttons are hidden once signed; a call that still arrives the same day (a second click
  // in the same frame, a binding from code) must not count a second sign-in.
  if (IsOneDay(ReadLastSignIn(), today)) {
    Debug::Log("当天进行签到过");
    return;
  }
  const int a = PlayerPrefs::GetInt(kCurrentDay, 0);
  // The old count is also the index of the mark to light: a stored 3 becomes 4 and lights mark 3.
  PlayerPrefs::SetInt(kCurrentDay, a + 1);
  SetMark(a, true);
  Show(awardButton, false);
  Show(doubleAwardButton, false);
  Show(dayGetAwardTips, true);
  PlayerPrefs::SetString(kLastSignIn, today.ToString());
  dayGetAwardTimesDay = today;
}

void DailyAwardFrame::OnGetAwardBtnClick() { SignIn("点击签到按钮"); }
void DailyAwardFrame::OnGetDoubleAwardBtnClick() { SignIn("点击双倍签到按钮"); }

void DailyAwardFrame::ShowReward(std::function<void(const std::string&)> doneCallBack) {
  Debug::Log("ShowReward");
  rewardDoneCallBack = std::move(doneCallBack);
}

void DailyAwardFrame::Clear() { PlayerPrefs::DeleteAll(); }

void DailyAwardOpen::Open() {
  DailyAwardFrame* panel = DailyAwardFrame::instance.get();
  // instance is set only in Awake, so a panel whose Awake has not run yet must be searched for.
  if (!panel) panel = FindObjectOfType<DailyAwardFrame>(true);
  if (!panel) {
    Prefab p = Resources::LoadPrefab("Hub/DailyAward");
    GameObject* go = p ? Instantiate(p) : nullptr;
    panel = go ? go->GetComponent<DailyAwardFrame>() : nullptr;
    if (!panel) {
      Debug::LogError("DailyAwardOpen: no sign-in panel \"Hub/DailyAward\"");
      return;
    }
  }
  panel->gameObject()->SetActive(true);
}

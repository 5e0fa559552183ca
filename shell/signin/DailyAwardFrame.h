#pragma once
// The seven-day sign-in panel. The player may sign in once per calendar day; each sign-in lights
// the mark of the next day, and after the seventh a new cycle begins. Both buttons (normal and
// double) record the sign-in the same way; the panel pays no reward itself.
//
// Stored keys: "currentDay" (int, default 0): sign-ins in the current cycle, 0 to 7;
// "dayGetAwardTimesDay" (text, "yyyy-MM-dd HH:mm:ss", default the earliest date): the last
// sign-in. A stored date that cannot be read counts as never signed and is logged.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"

class DailyAwardFrame : public engine::Component {
 public:
  static engine::Ref<DailyAwardFrame> instance;

  std::vector<engine::Ref<engine::GameObject>> dayGetAwardButtons;  // the day marks, in day order
  engine::Ref<engine::GameObject> awardButton;
  engine::Ref<engine::GameObject> doubleAwardButton;
  engine::Ref<engine::GameObject> dayGetAwardTips;  // "signed today" notice
  std::function<void(const std::string&)> rewardDoneCallBack;
  std::int32_t currentDoubleIndex = 0;
  engine::LocalDateTime today;                // taken once from the wall clock, when the panel is created
  engine::LocalDateTime dayGetAwardTimesDay;  // the last sign-in as read from the store

  void Awake() override;
  void OnEnable() override { ShowDayAward(); }

  void ShowDayAward();
  void OnGetAwardBtnClick();
  void OnGetDoubleAwardBtnClick();
  static bool IsOneDay(const engine::LocalDateTime& time1, const engine::LocalDateTime& time2) { return time1.SameDay(time2); }
  void ShowReward(std::function<void(const std::string&)> doneCallBack);
  void Clear();

  // The last sign-in in the store (the earliest date when none or unreadable).
  static engine::LocalDateTime ReadLastSignIn();

  static void Reflect(engine::Reflector<DailyAwardFrame>& r) {
    r.Field("dayGetAwardButtons", &DailyAwardFrame::dayGetAwardButtons);
    r.Field("awardButton", &DailyAwardFrame::awardButton);
    r.Field("doubleAwardButton", &DailyAwardFrame::doubleAwardButton);
    r.Field("dayGetAwardTips", &DailyAwardFrame::dayGetAwardTips);
    r.Method("ShowDayAward", &DailyAwardFrame::ShowDayAward);
    r.Method("OnGetAwardBtnClick", &DailyAwardFrame::OnGetAwardBtnClick);
    r.Method("OnGetDoubleAwardBtnClick", &DailyAwardFrame::OnGetDoubleAwardBtnClick);
    r.Method("Clear", &DailyAwardFrame::Clear);
  }

 private:
  void SignIn(const char* logText);
  void SetMark(int index, bool on);
  static void Show(const engine::Ref<engine::GameObject>& go, bool on);
};

// The hub's sign-in button: opens the live sign-in panel, the one the scene holds if none has
// started yet, or a new one from the template "Hub/DailyAward".
class DailyAwardOpen : public engine::Component {
 public:
  void Open();
  static void Reflect(engine::Reflector<DailyAwardOpen>& r) { r.Method("Open", &DailyAwardOpen::Open); }
};

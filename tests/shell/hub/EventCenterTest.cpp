// The event centre's rules as one table: each case is a short script of adds, removes and
// broadcasts, with the invocations it must produce or the error it must raise.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "shell/hub/EventCenter.h"

namespace {

// Runs short scripts against the event centre and compares the calls that reach the listeners, and
// the text of any error, with a table. RunStep turns each step into the add, remove or broadcast
// call whose template arguments fit its signature, and the Behave test feeds it the steps in
// order. The listeners of a test write to one shared log, so the log also shows the order of calls
// between them. Each test builds its own Engine first, so registrations from one do not reach the
// next. Two separate tests cover listeners that change the list, or throw, while a broadcast is
// running.
struct Listener {
  std::string name;
  std::vector<std::string>* log;
  void OnNone() { log->push_back(name); }
  void OnBool(bool b) { log->push_back(name + (b ? ":true" : ":false")); }
  void OnString(std::string s) { log->push_back(name + ":" + s); }
  void OnTwo(int a, std::string b) { log->push_back(name + ":" + std::to_string(a) + b); }
};

// One step: op is "add", "remove" or "cast"; sig is "0" (none), "b" (bool), "s" (string), "is" (int, string).
struct Step {
  // RunStep treats an op other than "add" or "remove" as a broadcast, and a sig it does not know
  // does nothing.
  std::string op, sig;
  EventInfo ev;
  // Used directly as an index into the three listeners, so it must be 0 to 2. Broadcast steps
  // leave it out.
  int who = 0;  // listener index
};
struct Case {
  // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> calls;  // invocations, in order
  std::string error;               // expected error of the last step ("" for none)
};

// Add and remove each build a new callback from the same object and method. A removal therefore
// works only because two callbacks built apart compare equal.
void RunStep(const Step& s, std::vector<Listener>& ls) {
  Listener* l = &ls[s.who];
  if (s.op == "add") {
    if (s.sig == "0") EventCenter::AddListener(s.ev, EventCallBack<>(l, &Listener::OnNone));
    if (s.sig == "b") EventCenter::AddListener(s.ev, EventCallBack<bool>(l, &Listener::OnBool));
    if (s.sig == "s") EventCenter::AddListener(s.ev, EventCallBack<std::string>(l, &Listener::OnString));
    if (s.sig == "is") EventCenter::AddListener(s.ev, EventCallBack<int, std::string>(l, &Listener::OnTwo));
  } else if (s.op == "remove") {
    if (s.sig == "0") EventCenter::RemoveListener(s.ev, EventCallBack<>(l, &Listener::OnNone));
    if (s.sig == "b") EventCenter::RemoveListener(s.ev, EventCallBack<bool>(l, &Listener::OnBool));
    if (s.sig == "s") EventCenter::RemoveListener(s.ev, EventCallBack<std::string>(l, &Listener::OnString));
  } else {
    // The broadcast without arguments follows other rules than the typed ones: on an event that
    // holds bool listeners it is silent, where a typed broadcast of the wrong signature raises an
    // error.
    if (s.sig == "0") EventCenter::BroadCast(s.ev);
    // The arguments are fixed here and show up in the expected calls as ":true", ":hi" and ":1x".
    if (s.sig == "b") EventCenter::BroadCast<bool>(s.ev, true);
    if (s.sig == "s") EventCenter::BroadCast<std::string>(s.ev, std::string("hi"));
    if (s.sig == "is") EventCenter::BroadCast<int, std::string>(s.ev, 1, std::string("x"));
  }
}

class EventCenterCases : public ::testing::TestWithParam<Case> {};

TEST_P(EventCenterCases, Behave) {
  engine::Engine e;  // a fresh table
  std::vector<std::string> log;
  // Indices 0, 1 and 2 are A, B and C. Callbacks keep pointers into this vector, so it must not
  // grow once a step has run.
  std::vector<Listener> ls{{"A", &log}, {"B", &log}, {"C", &log}};
  const auto& c = GetParam();
  std::string error;
  for (size_t i = 0; i < c.steps.size(); ++i) {
    try {
      RunStep(c.steps[i], ls);
    } catch (const EventCenterError& ex) {
      // Only the last step may fail: with three steps an error is accepted at i = 2 and ends the
      // test at i = 0 or 1.
      ASSERT_EQ(i + 1, c.steps.size()) << "unexpected error at step " << i << ": " << ex.what();
      error = ex.what();
    }
  }
  EXPECT_EQ(log, c.calls);
  // Stays empty when nothing was thrown, so this also catches an expected error that did not come.
  // The whole message is compared.
  EXPECT_EQ(error, c.error);
}

using E = EventInfo;
const E Home = E::OnTranslationToHome, Hide = E::HideExitCanvas, Toast = E::ShowToast;

// For the last occurrence, adding A, B, A and removing A must leave A, B; taking out the first A
// would give B, A. An event whose listeners are all removed differs from one never registered:
// removing again gives another message, and a typed broadcast raises the type error instead of
// staying silent. The emptied event does accept a new signature.
INSTANTIATE_TEST_SUITE_P(
    Table, EventCenterCases,
    ::testing::Values(
        Case{"same_callback_twice_runs_twice", {{"add", "0", Home, 0}, {"add", "0", Home, 0}, {"cast", "0", Home}}, {"A", "A"}, ""},
        Case{"removing_once_leaves_one", {{"add", "0", Home, 0}, {"add", "0", Home, 0}, {"remove", "0", Home, 0}, {"cast", "0", Home}}, {"A"}, ""},
        Case{"order_of_addition", {{"add", "b", Hide, 1}, {"add", "b", Hide, 0}, {"cast", "b", Hide}}, {"B:true", "A:true"}, ""},
        Case{"removing_the_last_occurrence", {{"add", "0", Home, 0}, {"add", "0", Home, 1}, {"add", "0", Home, 0}, {"remove", "0", Home, 0}, {"cast", "0", Home}}, {"A", "B"}, ""},
        Case{"removing_a_stranger_changes_nothing", {{"add", "s", Toast, 0}, {"remove", "s", Toast, 2}, {"cast", "s", Toast}}, {"A:hi"}, ""},
        Case{"remove_after_last_removed", {{"add", "b", Hide, 0}, {"remove", "b", Hide, 0}, {"remove", "b", Hide, 0}}, {}, "移除监听错误：事件HideExitCanvas没有对应的委托"},
        Case{"remove_from_never_registered", {{"remove", "0", Home, 0}}, {}, "移除事件错误，没有事件OnTranslationToHome"},
        Case{"remove_with_other_signature", {{"add", "b", Hide, 0}, {"remove", "s", Hide, 0}}, {},
             "移除监听错误：事件HideExitCanvas移除了不同类型的委托，当前委托类型为EventCallBack<bool>,被移除委托类型为EventCallBack<string>。"},
        Case{"add_other_signature_fails", {{"add", "b", Hide, 0}, {"add", "s", Hide, 1}}, {},
             "尝试为事件HideExitCanvas添加不同类型的委托，当前事件所对应的委托类型为EventCallBack<bool>，要添加的委托类型为EventCallBack<string>。"},
        Case{"failed_add_keeps_old_listeners", {{"add", "b", Hide, 0}, {"cast", "b", Hide}}, {"A:true"}, ""},
        Case{"empty_event_takes_a_new_signature", {{"add", "b", Hide, 0}, {"remove", "b", Hide, 0}, {"add", "s", Hide, 1}, {"cast", "s", Hide}}, {"B:hi"}, ""},
        Case{"no_arg_broadcast_of_one_arg_event_is_silent", {{"add", "b", Hide, 0}, {"cast", "0", Hide}}, {}, ""},
        Case{"typed_broadcast_after_all_removed_fails", {{"add", "b", Hide, 0}, {"remove", "b", Hide, 0}, {"cast", "b", Hide}}, {},
             "广播事件错误，事件HideExitCanvas对应委托具有不同类型。"},
        Case{"typed_broadcast_with_wrong_signature_fails", {{"add", "b", Hide, 0}, {"cast", "s", Hide}}, {}, "广播事件错误，事件HideExitCanvas对应委托具有不同类型。"},
        Case{"typed_broadcast_of_unregistered_is_silent", {{"cast", "s", Toast}}, {}, ""},
        Case{"broadcast_home_without_listeners", {{"cast", "0", Home}}, {}, ""},
        Case{"two_arguments", {{"add", "is", E::OnRefreshMainLayout, 2}, {"cast", "is", E::OnRefreshMainLayout}}, {"C:1x"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A listener that unsubscribes itself and subscribes another during a broadcast changes only
// later broadcasts.
struct SelfRemover {
  std::vector<std::string>* log;
  // The listener to add during the broadcast, or null to add none.
  SelfRemover* other = nullptr;
  std::string name;
  void On() {
    log->push_back(name);
    EventCenter::RemoveListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &SelfRemover::On));
    if (other) EventCenter::AddListener(EventInfo::OnTranslationToHome, EventCallBack<>(other, &SelfRemover::On));
  }
};

// The first broadcast starts with A and C. A removes itself and adds B, yet C still runs and B
// does not. C then removes itself, which leaves B alone for the second broadcast, and B's own
// removal brings the count to 0.
TEST(EventCenter, BroadcastSeesTheListAsItStoodWhenItBegan) {
  engine::Engine e;
  std::vector<std::string> log;
  SelfRemover b{&log, nullptr, "B"};
  SelfRemover a{&log, &b, "A"};
  SelfRemover c{&log, nullptr, "C"};
  EventCenter::AddListener(EventInfo::OnTranslationToHome, EventCallBack<>(&a, &SelfRemover::On));
  EventCenter::AddListener(EventInfo::OnTranslationToHome, EventCallBack<>(&c, &SelfRemover::On));
  EventCenter::BroadCast(EventInfo::OnTranslationToHome);
  EXPECT_EQ(log, (std::vector<std::string>{"A", "C"}));  // B was added during the broadcast
  EventCenter::BroadCast(EventInfo::OnTranslationToHome);
  EXPECT_EQ(log, (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_TRUE(EventCenter::HasKey(EventInfo::OnTranslationToHome));  // keys are never deleted
  EXPECT_EQ(EventCenter::ListenerCount(EventInfo::OnTranslationToHome), 0u);
}

// The exception passes through BroadCast to the caller with its type kept. The second listener is
// registered after the failing one, so an empty log proves that it was not reached.
TEST(EventCenter, AnErrorInAListenerEndsTheBroadcast) {
  engine::Engine e;
  struct Bad {
    void On() { throw std::runtime_error("listener failed"); }
  } bad;
  std::vector<std::string> log;
  Listener after{"after", &log};
  EventCenter::AddListener(EventInfo::OnTranslationToHome, EventCallBack<>(&bad, &Bad::On));
  EventCenter::AddListener(EventInfo::OnTranslationToHome, EventCallBack<>(&after, &Listener::OnNone));
  EXPECT_THROW(EventCenter::BroadCast(EventInfo::OnTranslationToHome), std::runtime_error);
  EXPECT_TRUE(log.empty());
}

}  // namespace

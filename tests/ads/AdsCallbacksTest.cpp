// The host's answers to "SDKManager": which continuation runs how often, the toast of a failed
// video, unknown placements, bad payloads, unknown objects and methods, and analytics events.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using Strings = std::vector<std::string>;

// Adds nothing to AdsFixture; it names the suite of the plain tests and is the base that the
// parameterised suites below join with WithParamInterface.
class AdsCallbacksTest : public AdsFixture {};

// ---------------------------------------------------------------------------------------------
// An interstitial's continuation: close runs it once, a failure runs it and stays armed.

struct AnswerCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores, as GoogleTest demands.
  const char* name;
  Strings answers;  // handler names, each answered for placement 16
  // Runs expected in total, after the last answer.
  int runs;
};
class InterstitialAnswers : public AdsCallbacksTest, public ::testing::WithParamInterface<AnswerCase> {};

// Makes one request and then plays the answers in order, so a case also shows what an earlier
// answer left armed for a later one.
TEST_P(InterstitialAnswers, RunTheContinuation) {
  const AnswerCase& c = GetParam();
  AdsMgr* m = Started();
  int runs = 0;
  m->RequestNativeInterstitialAd([&] { ++runs; });
  for (const std::string& a : c.answers) Answer(a, Payload("16", "120"));
  EXPECT_EQ(runs, c.runs);
}

// A close uses up its own entry, so the second close finds nothing and the count stays 1. A
// failure leaves its entry in place, so two failures give 2. Closed then failed also gives 2,
// because the close does not take away what the request armed for failures.
INSTANTIATE_TEST_SUITE_P(
    Table, InterstitialAnswers,
    ::testing::Values(AnswerCase{"CloseRunsOnce", {"onAdClose", "onAdClose"}, 1},
                      AnswerCase{"FailedThenClosedRunsTwice", {"onAdFailed", "onAdClose"}, 2},
                      AnswerCase{"FailureStaysArmed", {"onAdFailed", "onAdFailed"}, 2},
                      AnswerCase{"ClosedThenFailedRunsTwice", {"onAdClose", "onAdFailed"}, 2},
                      AnswerCase{"ShowReadyAndClickRunNothing", {"onAdReady", "onAdShow", "onAdClick"}, 0},
                      AnswerCase{"CompleteRunsNothing", {"onAdComplete"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The continuation asks for the next ad while the close of the first is still being handled. If
// the manager erased the entry after running it, the erasure would hit the new request and second
// would stay 0.
TEST_F(AdsCallbacksTest, AContinuationThatRequestsAgainKeepsItsNewEntry) {
  AdsMgr* m = Started();
  int first = 0, second = 0;
  m->RequestNativeInterstitialAd([&] {
    ++first;
    AdsMgr::ins->RequestNativeInterstitialAd([&] { ++second; });
  });
  Answer("onAdClose", Payload("16", "120"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // One call for the request above and one for the request made inside the continuation.
  EXPECT_EQ(recording->Count("showWaterFallInterstitialAd(16)"), 2);
  Answer("onAdClose", Payload("16", "120"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1) << "the new request's continuation was not dropped by the close of the old one";
}

// A failure keeps its entry, so here the callback overwrites the map entry it was started from.
// The manager must keep the running callable alive until it returns; the second failure then finds
// the replacement, which gives 1 and 1.
TEST_F(AdsCallbacksTest, AFailedContinuationMayReplaceItsOwnEntry) {
  AdsMgr* m = Started();
  int first = 0, second = 0;
  m->RequestNativeInterstitialAd([&] {
    ++first;
    // Replaces the very callback that is running.
    AdsMgr::ins->RequestNativeInterstitialAd([&] { ++second; });
  });
  Answer("onAdFailed", Payload("16", "120"));
  Answer("onAdFailed", Payload("16", "120"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(AdsCallbacksTest, PatchCloseRunsOnceAndShowRunsItsEntry) {
  AdsMgr* m = Started();
  int closes = 0, shows = 0;
  m->RequestWaterFallPatchAd(10005, [&] { ++closes; });
  // The failure comes first, while the close entry is still armed, so a wrongly shared entry would
  // show as a run here.
  Answer("onAdFailed", Payload("10005", "80"));
  EXPECT_EQ(closes, 0) << "a patch leaves nothing for failures";
  Answer("onAdClose", Payload("10005", "80"));
  Answer("onAdClose", Payload("10005", "80"));
  EXPECT_EQ(closes, 1);
  // Nothing in the game fills the show map; an entry put there runs on every show.
  m->onAdShowDic[10005] = [&] { ++shows; };
  // An entry without a callable: the show of 10006 must pass over it, so shows stays at the 2 runs
  // of 10005.
  m->onAdShowDic[10006] = nullptr;
  Answer("onAdShow", Payload("10005", "80"));
  Answer("onAdShow", Payload("10005", "80"));
  Answer("onAdShow", Payload("10006", "80"));
  EXPECT_EQ(shows, 2);
}

// ---------------------------------------------------------------------------------------------
// Rewarded video answers.

TEST_F(AdsCallbacksTest, FailedVideoShowsTheToastAndNothingElse) {
  AdsMgr* m = Started();
  int paid = 0;
  m->RequestRewardVideoAd([&] { ++paid; });
  // Drops the call that the request itself recorded, so the comparison below can demand the toast
  // and nothing more.
  recording->calls.clear();
  Answer("onAdFailed", Payload("101"));
  EXPECT_EQ(recording->calls, Strings{"showToast(暂无广告资源)"});
  EXPECT_TRUE(log.Contains("ShowToast暂无广告资源"));
  EXPECT_EQ(paid, 0);
  // A completed video is different: CompletionLogsTheRoadOfTheReward expects the gate open right
  // after the answer.
  EXPECT_FALSE(m->isRequestAble) << "the gate waits for its timer";
  EXPECT_TRUE(m->onAdCompleteDic.count(101)) << "the reward stays armed";
}

TEST_F(AdsCallbacksTest, TheToastComparesTheCanonicalPlacement) {
  // Both texts read as the number 101, so a leading zero must not hide the toast.
  for (const char* param : {"0101", "101"}) {
    Started();
    recording->calls.clear();
    Answer("onAdFailed", Payload(param));
    EXPECT_EQ(recording->calls, Strings{"showToast(暂无广告资源)"}) << param;
  }
  Started();
  recording->calls.clear();
  Answer("onAdFailed", Payload("16"));
  // Begins with the digits of 101 but is another number, which catches a comparison by the start
  // of the text.
  Answer("onAdFailed", Payload("1010"));
  EXPECT_EQ(recording->calls, Strings{}) << "only the reward placement shows the toast";
}

TEST_F(AdsCallbacksTest, TheToastFollowsAnAuthoredRewardPlacement) {
  Make();
  AdsMgr* m = Spawn();
  // Set before the first frame runs and before any request, so that request and toast both have to
  // follow the field instead of a fixed 101.
  m->m_RewardVideoAdParam = 202;
  Frames(1);
  int paid = 0;
  m->RequestRewardVideoAd([&] { ++paid; });
  EXPECT_EQ(recording->Count("showWaterFallRewardAd(202)"), 1);
  // The usual placement is now a foreign one and must stay silent.
  Answer("onAdFailed", Payload("101"));
  EXPECT_EQ(recording->Count("showToast(暂无广告资源)"), 0);
  Answer("onAdFailed", Payload("202"));
  EXPECT_EQ(recording->Count("showToast(暂无广告资源)"), 1);
  // The failure before it left the reward armed, so this completion still pays.
  Answer("onAdComplete", Payload("202"));
  EXPECT_EQ(paid, 1);
}

TEST_F(AdsCallbacksTest, CompletionLogsTheRoadOfTheReward) {
  AdsMgr* m = Started();
  // The reward writes a log line of its own, which fixes its place in the sequence: after
  // "===>>>2" and before "===>>>3".
  m->RequestRewardVideoAd([] { engine::Debug::Log("reward paid"); });
  // Removes what start and request logged, because the whole list of lines is compared below.
  log.Clear();
  std::string payload = Payload("101");
  Answer("onAdComplete", payload);
  Strings lines;
  std::vector<engine::LogLevel> levels;
  for (auto& en : log.entries()) {
    lines.push_back(en.message);
    levels.push_back(en.level);
  }
  Strings expected = {"KX onAdComplete:" + payload, "KX :140", "KX :101", "KX :ok", "===>>>101", "===>>>1",
                      "===>>>2", "reward paid", "===>>>3"};
  EXPECT_EQ(lines, expected);
  // The first four lines repeat the payload and its fields, so the trace starts at index 4. Both
  // sizes bound the loop, and the prefix test leaves out the reward's own line, which has another
  // level.
  for (size_t i = 4; i < levels.size() && i < lines.size(); ++i)
    if (lines[i].rfind("===>>>", 0) == 0) {
      EXPECT_EQ(levels[i], engine::LogLevel::Error) << lines[i];
    }
  // The completion has opened the gate for the next request by the time the handler is done.
  EXPECT_TRUE(m->isRequestAble);
}

TEST_F(AdsCallbacksTest, AnUnknownPlacementLogsAndDoesNothing) {
  AdsMgr* m = Started();
  int paid = 0, closes = 0;
  // Arms a reward and an interstitial under their own placements, so an answer for 555 that
  // reached a wrong entry would be counted.
  m->RequestRewardVideoAd([&] { ++paid; });
  m->RequestNativeInterstitialAd([&] { ++closes; });
  recording->calls.clear();
  log.Clear();
  for (const char* handler : {"onAdComplete", "onAdClose", "onAdFailed", "onAdShow", "onAdReady"})
    Answer(handler, Payload("555"));
  EXPECT_TRUE(log.Contains("===>>>555"));
  EXPECT_FALSE(log.Contains("===>>>1")) << "the map has no entry for 555";
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(recording->calls, Strings{});
  // Looking a placement up with operator[] would insert an empty entry in a standard map; the
  // count shows that none was made.
  EXPECT_FALSE(m->onAdCloseDic.count(555)) << "an answer never adds entries";
}

// Nothing is requested first, so the payload line has to appear whether or not a placement has an
// entry. The log is not cleared between the handlers; the handler's name in the tag keeps their
// lines apart.
TEST_F(AdsCallbacksTest, EveryHandlerLogsThePayloadAfterItsTag) {
  Started();
  log.Clear();
  for (const char* handler : {"onAdReady", "onAdShow", "onAdClick", "onAdClose", "onAdFailed", "onAdComplete"}) {
    Answer(handler, Payload("9"));
    EXPECT_TRUE(log.Contains(std::string("KX ") + handler + ":" + Payload("9"))) << handler;
  }
}

// ---------------------------------------------------------------------------------------------
// Bad input from the host.

struct BadPayload {
  const char* name;
  std::string payload;
};
class BadPayloads : public AdsCallbacksTest, public ::testing::WithParamInterface<BadPayload> {};

// Arms entries for 101 in the close, show, failed and complete maps, so a payload that is wrongly
// read as 101 runs something and raises runs.
TEST_P(BadPayloads, EndTheHandlerWithAnErrorBeforeAnyCallback) {
  const BadPayload& c = GetParam();
  AdsMgr* m = Started();
  int runs = 0;
  m->RequestRewardVideoAd([&] { ++runs; });
  m->RequestNativeInterstitialAd([&] { ++runs; });
  m->RequestWaterFallPatchAd(101, [&] { ++runs; });
  m->onAdShowDic[101] = [&] { ++runs; };
  m->onAdFailedDic[101] = [&] { ++runs; };
  recording->calls.clear();
  for (const char* handler : {"onAdReady", "onAdShow", "onAdClose", "onAdFailed", "onAdComplete"}) {
    // Cleared for each handler, so an error left by the one before cannot satisfy the check.
    log.Clear();
    Answer(handler, c.payload);
    bool error = false;
    // Looks for an error line that starts with the handler's tag, a colon and a space. The
    // ordinary payload line has no space after the colon, so it does not count.
    for (auto& en : log.entries())
      error |= en.level == engine::LogLevel::Error && en.message.rfind(std::string("KX ") + handler + ": ", 0) == 0;
    EXPECT_TRUE(error) << handler << " logged no error for " << c.name << ":\n" << log.Text();
  }
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(recording->calls, Strings{}) << "not even the toast";
  // The handlers must deal with bad input themselves; a failure that escaped to the engine would
  // be counted here.
  EXPECT_EQ(e().unhandledErrors, 0);
  // onAdClick only logs, whatever it gets.
  log.Clear();
  Answer("onAdClick", c.payload);
  for (auto& en : log.entries()) EXPECT_NE(en.level, engine::LogLevel::Error) << en.message;
}

// The cases go from text that is no JSON object, through a missing or wrongly typed param, to a
// param that is no plain decimal int. Several are near misses of 101: 0x65 is 101 in hexadecimal,
// and a lenient reader would accept the space or the plus. 2147483648 and -2147483649 lie one
// beyond each end of the 32-bit range.
INSTANTIATE_TEST_SUITE_P(
    Table, BadPayloads,
    ::testing::Values(BadPayload{"Empty", ""}, BadPayload{"NotJson", "onAdComplete 101"},
                      BadPayload{"Truncated", R"({"type":"140","param":"101")"},
                      BadPayload{"NotAnObject", R"(["101"])"}, BadPayload{"JustANumber", "101"},
                      BadPayload{"NoParam", R"({"type":"140","msg":"ok"})"},
                      BadPayload{"ParamIsANumber", R"({"type":"140","param":101})"},
                      BadPayload{"ParamIsNull", R"({"param":null})"},
                      BadPayload{"ParamNotDecimal", R"({"param":"abc"})"},
                      BadPayload{"ParamHex", R"({"param":"0x65"})"},
                      BadPayload{"ParamWithSpace", R"({"param":" 101"})"},
                      BadPayload{"ParamWithPlus", R"({"param":"+101"})"},
                      BadPayload{"ParamFraction", R"({"param":"101.0"})"},
                      BadPayload{"ParamEmpty", R"({"param":""})"},
                      BadPayload{"ParamTooLarge", R"({"param":"2147483648"})"},
                      BadPayload{"ParamTooSmall", R"({"param":"-2147483649"})"},
                      BadPayload{"ParamHuge", R"({"param":"99999999999999999999999999"})"},
                      BadPayload{"TypeNotAString", R"({"type":140,"param":"101"})"},
                      BadPayload{"InvalidUtf8", "{\"param\":\"101\",\"msg\":\"\xff\xfe\"}"},
                      BadPayload{"LongGarbage", std::string(100000, '{')}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of ParamTooLarge and ParamTooSmall: the last values inside the range must still
// reach their entries.
TEST_F(AdsCallbacksTest, TheInt32RangeEndsAreGoodPlacements) {
  AdsMgr* m = Started();
  int runs = 0;
  m->onAdShowDic[2147483647] = [&] { ++runs; };
  // Written as a subtraction because 2147483648 does not fit an int, so the plain negative literal
  // would have a wider type.
  m->onAdShowDic[-2147483647 - 1] = [&] { ++runs; };
  Answer("onAdShow", Payload("2147483647"));
  Answer("onAdShow", Payload("-2147483648"));
  EXPECT_EQ(runs, 2);
}

TEST_F(AdsCallbacksTest, AHugePayloadIsLoggedBounded) {
  Started();
  log.Clear();
  // Well-formed and with a usable param; only its length of more than 50,000 characters is
  // unusual.
  std::string big = "{\"param\":\"7\",\"msg\":\"" + std::string(50000, 'x') + "\"}";
  Answer("onAdClick", big);
  ASSERT_FALSE(log.entries().empty());
  // The logged line must be cut to under 2000 characters, and the next check wants the text
  // "bytes)" in the log.
  EXPECT_LT(log.entries().back().message.size(), 2000u);
  EXPECT_TRUE(log.Contains("bytes)"));
}

TEST_F(AdsCallbacksTest, MessagesToUnknownObjectsOrMethodsAreLoggedAndDropped) {
  AdsMgr* m = Started();
  int paid = 0;
  m->RequestRewardVideoAd([&] { ++paid; });
  // A stored value as a witness: if the message "Clear" reached the store, the key would be gone
  // at the end.
  engine::PlayerPrefs::SetInt("RiddleLevel", 7);
  log.Clear();
  // Right method and placement but wrong object, so the armed reward must not be paid.
  e().PostMessage("NoSuchObject", "onAdComplete", Payload("101"));
  // Only the six answers can be called by name: the store and the application are out of reach.
  for (const char* method : {"onAdDone", "Clear", "Quit", "RequestRewardVideoAd", "Awake", ""})
    e().PostMessage("SDKManager", method, Payload("101"));
  // The messages are only posted above, so frames have to run before the results are checked.
  Frames(2);
  EXPECT_TRUE(log.Contains("no object named \"NoSuchObject\""));
  EXPECT_TRUE(log.Contains("has no method \"Clear\""));
  EXPECT_TRUE(log.Contains("has no method \"Quit\""));
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("RiddleLevel"));
  EXPECT_FALSE(e().quitRequested());
  EXPECT_EQ(e().unhandledErrors, 0);
}

// ---------------------------------------------------------------------------------------------
// Analytics.

struct EventCase {
  const char* name;
  int type;
  const char* desc;  // null: the one-argument form
  Strings calls;
};
class Analytics : public AdsCallbacksTest, public ::testing::WithParamInterface<EventCase> {};

// Replaces the authored items with four of its own: one of type 3, two of type 7 and one of type 9
// with an empty id. Type 4 is left out on purpose for the case that sends nothing.
TEST_P(Analytics, SendTheFirstAuthoredItemOfTheType) {
  const EventCase& c = GetParam();
  AdsMgr* m = Started();
  m->tdDataItems = {{AdsMgr::TDDataType{3}, "level_win"},
                    {AdsMgr::TDDataType{7}, "first_seven"},
                    {AdsMgr::TDDataType{7}, "second_seven"},
                    {AdsMgr::TDDataType{9}, ""}};
  recording->calls.clear();
  // A null desc selects the one-argument overload, which has to send "1:1" as the description.
  if (c.desc) m->ReportTalkingDataEvent(AdsMgr::TDDataType{c.type}, c.desc);
  else m->ReportTalkingDataEvent(AdsMgr::TDDataType{c.type});
  EXPECT_EQ(recording->calls, c.calls);
}

// Type 7 has two items and only the first may be sent. An empty id does not stop the event, while
// a type without an item gives no call at all.
INSTANTIATE_TEST_SUITE_P(
    Table, Analytics,
    ::testing::Values(EventCase{"WithDescription", 3, "关卡 5", {"tdEvent(level_win,关卡 5)"}},
                      EventCase{"OneArgumentSendsOneToOne", 3, nullptr, {"tdEvent(level_win,1:1)"}},
                      EventCase{"FirstOfTwoItems", 7, "x", {"tdEvent(first_seven,x)"}},
                      EventCase{"EmptyIdIsStillSent", 9, "y", {"tdEvent(,y)"}},
                      EventCase{"UnknownTypeSendsNothing", 4, "z", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsCallbacksTest, AnalyticsWithoutHostSendNothing) {
  // Started with "none" as the host, so the check goes to the log and not to the recorded calls.
  // The item exists and matches the type, which rules out a missing item as the cause of the
  // silence.
  AdsMgr* m = Started("none");
  m->tdDataItems = {{AdsMgr::TDDataType{1}, "open"}};
  m->ReportTalkingDataEvent(AdsMgr::TDDataType{1});
  EXPECT_FALSE(log.Contains("tdEvent"));
}

TEST_F(AdsCallbacksTest, TheTemplateAuthorsTheEvents) {
  Make();
  AdsMgr* m = Spawn();
  Frames(1);
  // Stops the test if the template brings no event, because item 0 is read right after.
  ASSERT_GE(m->tdDataItems.size(), 1u);
  recording->calls.clear();
  m->ReportTalkingDataEvent(m->tdDataItems[0].type, "d");
  // The expected id comes from the item itself, so the template's ids can change without breaking
  // the test.
  EXPECT_EQ(recording->calls, Strings{"tdEvent(" + m->tdDataItems[0].evtId + ",d)"});
}

}  // namespace
}  // namespace adstest

// The hub screen from its real template, against a real HTTPS list service on loopback: the
// merge of the service's answers (fixtures in content/data/gamebox/), the failures that keep the
// authored list, one set of buttons per refresh, the sound button and the compliance buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsMgr.h"
#include "ads/HostService.h"
#include "engine/content/Resources.h"
#include "engine/core/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/net/NetService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/gamebox/UIGameBox.h"
#include "shell/hub/GameBoxManager.h"
#include "tests/shell/gamebox/RecordingHost.h"
#include "tests/support/https/TempDir.h"
#include "tests/support/https/TestCa.h"
#include "tests/support/https/TestHttpsServer.h"

using namespace engine;
using json = nlohmann::json;
using testsupport::TestCa;
using testsupport::TestHttpsServer;
using testsupport::TestReply;
using Clock = std::chrono::steady_clock;

namespace {

const char* kPath = "/index.php/getGameBox";
// The authored names are the games' Chinese titles; the buttons are named after the home scenes.
const std::vector<std::string> kAuthored = {"脑洞谜题", "弹射射手", "冰块跑酷", "点点解谜", "旋转水管", "神笔一画", "补画大师", "淘汰赛跑", "解绳插头"};
// Runs parallel to kAuthored: the same index is the same game. The service's ids count from 1, so
// id 2 is index 1, "Volley".
const std::vector<std::string> kObjects = {"Riddle", "Volley", "Glide", "Pivot", "Turn", "Ink", "Sketch", "Dash", "Knot"};

// Gives each test its own engine, certificate authority and server. A test first sets the route
// and the settings, then calls Open, because enabling the screen already starts the request; after
// that it drives the frames itself.
class ScreenTest : public ::testing::Test {
 public:
  ScreenTest() {
    Debug::SetConsole(false);
    e.settings.Set("trustedCaFile", ca.caFile);
    // The short limits let the case of a server that never answers fail well inside the 6 seconds
    // that RunUntil waits.
    e.settings.Set("connectTimeout", 1);
    e.settings.Set("totalTimeout", 1);
    e.settings.Set("listServiceHost", server.baseUrl());
    auto h = std::make_unique<hubtest::RecordingHost>();
    // Taken before the move, since the unique_ptr is empty afterwards. The fixture does not own
    // the host and must not delete it.
    host = h.get();
    ads::InstallHost(e, std::move(h));
    std::string err;
    // EXPECT rather than ASSERT: a fatal assertion returns from the function, which a constructor
    // does not allow.
    EXPECT_TRUE(e.buildList.Load(e.config.contentDir, err)) << err;
  }
  // The console switch is static, so it outlives this fixture and has to be turned back on for
  // later tests.
  ~ScreenTest() override { Debug::SetConsole(true); }

  // Serves a fixture of content/data/gamebox/ (or a literal body) as the list's answer.
  void Serve(const std::string& fixtureOrBody, int status = 200) {
    // A name that finds no fixture is sent as the body itself. The status goes with either kind,
    // so an error reply can carry a fixture too.
    auto text = Resources::LoadText("gamebox/" + fixtureOrBody);
    server.Route(kPath, TestReply::Json(text ? *text : fixtureOrBody, status));
  }

  // The hub as the scene holds it: ad manager, hub manager and the screen from its template, with
  // the authored list edited by `edit` first.
  UIGameBox* Open(const std::function<void(json& screenCanvas)>& edit = {}) {
    Instantiate(Resources::LoadPrefab("SDKManager"));
    Instantiate(Resources::LoadPrefab("Hub/GameBoxManager"));
    Prefab p = Resources::LoadPrefab("Hub/GameBoxScreen");
    EXPECT_TRUE(p);
    if (edit) {
      // The prefab's data is const and shared, so the edit is made on a copy that then replaces
      // the pointer in this local prefab only.
      json copy = *p.data;
      for (auto& child : copy["children"])
        if (child["name"] == "ScreenCanvas") edit(child);
      p.data = std::make_shared<const json>(std::move(copy));
    }
    GameObject* root = Instantiate(p);
    // Gives null when nothing was instantiated or the component is absent, which is why the tests
    // wrap Open in ASSERT_TRUE.
    screen = root ? root->GetComponentInChildren<UIGameBox>() : nullptr;
    return screen;
  }
  // Returns a reference into the given canvas, so a change made through it lands in the copy that
  // Open instantiates. A template without the component throws, which GoogleTest reports as a
  // failure.
  static json& Box(json& canvas) {
    for (auto& c : canvas["components"])
      if (c["type"] == "UIGameBox") return c;
    throw std::runtime_error("no UIGameBox in the template");
  }

  // Drives the engine by hand until the condition holds. The limit is real time in seconds, while
  // each frame is told that 1/60 second passed, so game time and real time drift apart here.
  bool RunUntil(const std::function<bool()>& done, double limit = 6) {
    const auto end = Clock::now() + std::chrono::duration<double>(limit);
    // The condition is tested before the clock: one that already holds runs no frame, and one met
    // by the last frame still counts as success.
    while (!done()) {
      if (Clock::now() > end) return false;
      e.Frame(1.f / 60);
      // Gives up the processor between frames, so that the server can work and the loop does not
      // spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The lines the screen logs for each completed request: "kx" followed by the body or the error.
  int Answers() const {
    // Counts "kx" alone, which is an empty body, and "kx{" or "kxHTTP 500", but not "kx" followed
    // by a space. Failures are counted like answers, so one wait serves both.
    int n = 0;
    for (auto& en : log.entries())
      if (en.level == LogLevel::Info && en.message.rfind("kx", 0) == 0 && (en.message.size() == 2 || en.message[2] != ' ')) ++n;
    return n;
  }
  // The number is a total since the log was started or cleared, not a number of further answers:
  // after a first answer, the next one is awaited with 2.
  bool WaitAnswers(int n) { return RunUntil([&] { return Answers() >= n; }); }

  std::vector<bool> States() const {
    std::vector<bool> v;
    // A button that has been destroyed reads as hidden instead of being dereferenced. Only the
    // button's own switch is read, not that of its parents.
    for (auto& b : screen->buttons()) v.push_back(b && b->activeSelf());
    return v;
  }
  // Asks the layout itself, so buttons left over from an earlier set would show up here even if
  // the screen no longer lists them.
  int LayoutChildren() const { return screen->layout->childCount(); }
  // The path starts below the screen's own transform. Null means that the object is missing or has
  // no Button.
  Button* Find(const std::string& path) {
    Transform* t = screen->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<Button>() : nullptr;
  }

  // The order of these members matters. They are built from top to bottom, so the directory exists
  // before the authority is made in it and the authority before the server that uses it. They go
  // in reverse, so the engine is gone before the servers it talks to.
  testsupport::TempDir dir;
  testsupport::TempDir otherDir{"gamebox-untrusted"};
  TestCa ca = TestCa::Make(dir.path());
  TestHttpsServer server{ca};
  std::unique_ptr<TestHttpsServer> untrusted;
  Engine e;
  LogCapture log;
  hubtest::RecordingHost* host = nullptr;
  UIGameBox* screen = nullptr;
  // The count is static, so tests compare with this starting value instead of 0. It is taken
  // before the constructor body runs, and so before any request of this test.
  const int handles = NetService::liveHandles();
};

// One row of the merge table. The three lists are indexed by game, and an empty authored list
// leaves the template's states as they are.
struct MergeCase {
  const char* name;
  std::function<void(ScreenTest&)> setup;
  std::vector<bool> authored;  // authored states (all shown when empty)
  std::vector<bool> states;    // the buttons shown after the answer
  std::vector<std::string> names;
  const char* logPart;         // a part of the log that the case produces
};
// GoogleTest finds this by its argument type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

const std::vector<bool> kAll(9, true);

// `open` repeated `depth` times around `inner`, closed again: a deeply nested value.
std::string Nested(const std::string& open, const std::string& close, int depth, const std::string& inner) {
  // Nested("[", "]", 3, "1") gives "[[[1]]]"; the reserve is exact, here 3 * (1 + 1) + 1 = 7
  // characters, so deep cases do not reallocate.
  std::string s;
  s.reserve(depth * (open.size() + close.size()) + inner.size());
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

class Merge : public ScreenTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(Merge, BuildsOneButtonPerGameFromTheMergedList) {
  const MergeCase& c = GetParam();
  // Has to come before Open: a route or host set later would miss the request that enabling the
  // screen sends.
  c.setup(*this);
  ASSERT_TRUE(Open([&](json& canvas) {
    if (c.authored.empty()) return;
    auto& items = Box(canvas)["boxIdDesc"]["items"];
    // The authored state is a JSON boolean, unlike the service's, where true hides a game. The
    // cast turns the element of a vector<bool>, which may be a proxy, into a plain bool.
    for (size_t i = 0; i < items.size(); ++i) items[i]["state"] = (bool)c.authored[i];
  }));
  ASSERT_TRUE(WaitAnswers(1)) << log.Text();
  EXPECT_TRUE(log.Contains(c.logPart)) << log.Text();

  // Fatal, because the loop below indexes nine buttons. A hidden game still has its button, only
  // inactive, so the number is the same in every case.
  ASSERT_EQ(screen->buttons().size(), 9u);
  EXPECT_EQ(LayoutChildren(), 9);
  EXPECT_EQ(States(), c.states);
  for (size_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(c.names[i]);
    GameObject* b = screen->buttons()[i].get();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name, kObjects[i]) << "a rename keeps the button's path";
    EXPECT_EQ(screen->boxIdDesc.items[i].gameName, c.names[i]);
    ASSERT_NE(b->transform()->Find("Label"), nullptr);
    EXPECT_EQ(b->transform()->Find("Label")->gameObject()->GetComponent<Text>()->text, c.names[i]);
    // The picture follows the name; a name without a picture gets a button without one.
    const Sprite& pic = b->GetComponent<Image>()->sprite;
    // The expectation is looked up in the content instead of being written into the table. In the
    // Rename case index 1 takes the title authored for index 2, and so has to show whatever
    // picture that title has.
    const bool hasPicture = Resources::Resolve("images/ButtonBg/" + c.names[i], {"%s.png"}).has_value();
    EXPECT_EQ((bool)pic, hasPicture);
    if (pic) EXPECT_EQ(pic.data()->path, "Images/ButtonBg/" + c.names[i]);
  }
  // Whether the request succeeded, failed or timed out, its handle must have been given back by
  // now.
  EXPECT_EQ(NetService::liveHandles(), handles);
}

// The positions are indexes from 0, not the service's ids: {1, ...} renames the game with id 2.
// The copy leaves kAuthored as it was.
std::vector<std::string> Renamed(std::vector<std::pair<int, std::string>> changes) {
  auto v = kAuthored;
  for (auto& [i, n] : changes) v[i] = n;
  return v;
}

// Each row gives name, setup, authored states, expected states, expected names and log text. The
// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, Merge,
    ::testing::Values(
        MergeCase{"Rename", [](ScreenTest& t) { t.Serve("rename"); }, {}, kAll,
                  Renamed({{1, "冰块跑酷"}, {4, "管道大师"}}), "kx{"},
        // 1 and "1" show; "0", 0, true and other text hide; no state or null keeps; id 99 is ignored.
        MergeCase{"States", [](ScreenTest& t) { t.Serve("states"); },
                  {false, false, true, true, true, true, true, true, true},
                  {true, true, false, false, false, false, true, true, true}, kAuthored, "no game with id 99"},
        MergeCase{"MissingOrBadIds", [](ScreenTest& t) { t.Serve("missing"); }, {},
                  {true, true, true, true, true, true, true, true, false}, kAuthored, "confList[0] has no id"},
        MergeCase{"NoData", [](ScreenTest& t) { t.Serve("nodata"); }, {}, kAll, kAuthored, "has no \"data\""},
        MergeCase{"ArrayBody", [](ScreenTest& t) { t.Serve("notobject"); }, {}, kAll, kAuthored, "not a JSON object"},
        MergeCase{"NotJson", [](ScreenTest& t) { t.Serve("<html>502 Bad Gateway</html>"); }, {}, kAll, kAuthored,
                  "not a JSON object"},
        // About 120 KB whose id is an array nested 60,000 deep: refused as a whole, in one short line.
        MergeCase{"IdNested60000Deep",
                  [](ScreenTest& t) {
                    // The list behind the deep id is well formed and would hide game 1. All nine
                    // buttons staying visible shows that nothing of the body was applied.
                    t.Serve(R"({"data":{"id":)" + Nested("[", "]", 60000, "1") +
                            R"(,"confList":[{"id":1,"state":"0"}]}})");
                  },
                  {}, kAll, kAuthored, "nested deeper than 64 levels"},
        // Within the depth limit a bad value is still named by its kind, not printed.
        MergeCase{"NameNested60Deep",
                  [](ScreenTest& t) {
                    // The root, data, the list and its entry are 4 levels, and with the 60 inside
                    // the name that makes 64, exactly the limit. The name is refused but the state
                    // beside it still counts, so id 2 is hidden.
                    t.Serve(R"({"data":{"confList":[{"id":2,"name":)" + Nested("{\"a\":", "}", 60, "1") +
                            R"(,"state":"0"}]}})");
                  },
                  {}, {true, false, true, true, true, true, true, true, true}, kAuthored,
                  "confList[0].name is not a string: an object of 1 member"},
        MergeCase{"Http500", [](ScreenTest& t) { t.Serve("error500", 500); }, {}, kAll, kAuthored, "kxHTTP 500"},
        MergeCase{"NeverAnswers", [](ScreenTest& t) { t.server.Route(kPath, TestReply::Hang()); }, {}, kAll, kAuthored,
                  "timed out"},
        MergeCase{"UntrustedCertificate",
                  [](ScreenTest& t) {
                    // This authority is made in its own directory, while trustedCaFile still names
                    // the first one, so the certificate cannot be verified. The fixture holds the
                    // server so that it lives as long as the test.
                    t.untrusted = std::make_unique<TestHttpsServer>(TestCa::Make(t.otherDir.path()));
                    // A reply that would hide game 1 if it were accepted, so the unchanged list
                    // proves the refusal.
                    t.untrusted->Route(kPath, TestReply::Json(R"({"data":{"confList":[{"id":1,"state":"0"}]}})"));
                    t.e.settings.Set("listServiceHost", t.untrusted->baseUrl());
                  },
                  {}, kAll, kAuthored, "certificate"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, MissingAndBadMembersAreLoggedAndSkipped) {
  Serve("missing");
  ASSERT_TRUE(Open());
  ASSERT_TRUE(WaitAnswers(1));
  for (const char* part : {"confList[0] has no id", "confList[1] has no id", "confList[2].id is not a number",
                           "confList[3].id is not a number", "confList[4] is not an object",
                           "confList[5].name is not a string"})
    EXPECT_TRUE(log.Contains(part)) << part << "\n" << log.Text();
  EXPECT_EQ(screen->boxIdDesc.id, 0);
  EXPECT_EQ(screen->boxIdDesc.chanelName, "");
}

// The long text appears four times, so the body has over 800,000 characters; the checks are that
// bad values are named by kind and that no line grows with them.
TEST_F(ScreenTest, AHostileAnswerIsLoggedInShortLines) {
  // A long text as the box name and as a game's id, and a body far longer than any real list.
  const std::string longText(200000, 'x');
  Serve(R"({"data":{"name":[")" + longText + R"("],"id":")" + longText + R"(","confList":[{"id":")" + longText +
        R"("}]},"pad":")" + longText + R"("})");
  log.Clear();  // the fixture first looks the body up as a fixture name
  ASSERT_TRUE(Open());
  ASSERT_TRUE(WaitAnswers(1)) << log.Text();
  for (const char* part : {"data.name is not a string: an array of 1 element", "data.id is not a number: a string",
                           "confList[0].id is not a number: a string"})
    EXPECT_TRUE(log.Contains(part)) << part;
  // This covers the "kx" line too, so a long body has to be cut there. The substr keeps a failure
  // message readable.
  for (auto& en : log.entries()) EXPECT_LT(en.message.size(), 2200u) << en.message.substr(0, 200);
  EXPECT_EQ(States(), kAll);
}

TEST_F(ScreenTest, TheAnswerSetsTheBoxIdNameAndChannel) {
  Serve("rename");
  ASSERT_TRUE(Open());
  ASSERT_TRUE(WaitAnswers(1));
  EXPECT_EQ(screen->boxIdDesc.id, 1047);
  EXPECT_EQ(screen->boxIdDesc.chanelName, "xiaomi");
  EXPECT_EQ(screen->boxIdDesc.gameName, "小游戏盒子");
  // Fatal, since the next lines read the first request; it also pins that one opening asks once.
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "GET");
  EXPECT_EQ(server.requests()[0].query, "box_id=1047");
}

TEST_F(ScreenTest, WithIsTestTheAnswerIsLoggedAndNotApplied) {
  Serve("states");
  const std::string body = *Resources::LoadText("gamebox/states");
  ASSERT_TRUE(Open([](json& canvas) { Box(canvas)["isTest"] = true; }));
  ASSERT_TRUE(WaitAnswers(1));
  EXPECT_TRUE(log.Contains("kx" + body));
  // The same fixture hides four games when it is applied, as the States case shows.
  EXPECT_EQ(States(), kAll);
  EXPECT_EQ(screen->boxIdDesc.items[0].gameName, "脑洞谜题");
}

TEST_F(ScreenTest, EveryEnablingAsksAgainAndShowsOneSetOfButtons) {
  Serve("states");
  ASSERT_TRUE(Open());
  ASSERT_TRUE(WaitAnswers(1));
  // Copies of the references, kept past the refreshes to see whether the objects they point to are
  // destroyed.
  std::vector<Ref<GameObject>> first = screen->buttons();
  GameObject* root = screen->transform()->root()->gameObject();
  // Opening was round 1, so the round is also the expected total of answers and of hits.
  for (int round = 2; round <= 3; ++round) {
    root->SetActive(false);
    root->SetActive(true);
    ASSERT_TRUE(WaitAnswers(round));
    EXPECT_EQ(server.hits(kPath), round);
    EXPECT_EQ(LayoutChildren(), 9) << "the earlier set is replaced, not added to";
    EXPECT_EQ(screen->buttons().size(), 9u);
  }
  for (auto& b : first) EXPECT_FALSE(b) << "the first set is gone";
  EXPECT_EQ(States(), (std::vector<bool>{true, true, false, false, false, false, true, true, true}));
}

TEST_F(ScreenTest, WithoutAListHostTheAuthoredListShowsAtOnce) {
  // Undoes what the constructor set, so the key is absent rather than empty.
  e.settings.values.erase("listServiceHost");
  ASSERT_TRUE(Open());
  // Before any frame ran.
  EXPECT_TRUE(log.Contains("kxno list service host configured (setting \"listServiceHost\")")) << log.Text();
  EXPECT_EQ(screen->buttons().size(), 9u);
  EXPECT_EQ(States(), kAll);
  // A few frames give a request that should not exist the chance to go out, and a repeated log
  // line the chance to appear.
  e.RunFrames(5);
  EXPECT_EQ(server.requests().size(), 0u);
  EXPECT_EQ(Answers(), 1);
}

TEST_F(ScreenTest, APlainHttpListHostIsRefusedAndTheAuthoredListShows) {
  // The port of the running server, so the address is real and the scheme alone is the reason for
  // the refusal.
  e.settings.Set("listServiceHost", "http://127.0.0.1:" + std::to_string(server.port()));
  ASSERT_TRUE(Open());
  EXPECT_TRUE(log.Contains("kxthe list service must be reached over https")) << log.Text();
  EXPECT_EQ(States(), kAll);
  e.RunFrames(5);
  EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(ScreenTest, LeavingTheScreenMidRequestRunsNoCallbackAndReleasesTheRequest) {
  server.Route(kPath, TestReply::Delayed(0.4, R"({"data":{"confList":[{"id":1,"state":"0"}]}})"));
  ASSERT_TRUE(Open());
  // Waits until the server has seen the request; otherwise the screen might be destroyed before
  // anything was under way.
  ASSERT_TRUE(RunUntil([&] { return server.hits(kPath) > 0; }));
  Object::Destroy(screen->transform()->root()->gameObject());
  // The screen goes with its root, so the pointer is cleared before anything can use it.
  screen = nullptr;
  e.Frame(1.f / 60);
  EXPECT_EQ(NetService::liveHandles(), handles);
  // Longer than the reply's delay of 0.4, so a callback that was still attached would have run by
  // the end.
  const auto until = Clock::now() + std::chrono::milliseconds(700);
  // The condition is just the clock: this keeps frames running for that time, and the result needs
  // no check.
  RunUntil([&] { return Clock::now() > until; });
  EXPECT_EQ(Answers(), 0) << log.Text();
  EXPECT_EQ(e.unhandledErrors, 0);
}

class GameButton : public ScreenTest, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

// The rename fixture gives the button at index 1 the title of index 2, yet it must still load
// VolleyMainMenu: the scene does not follow the shown name.
TEST_P(GameButton, LoadsItsHomeSceneThroughTheHubManager) {
  Serve("rename");
  ASSERT_TRUE(Open());
  ASSERT_TRUE(WaitAnswers(1));
  e.Frame(1.f / 60);  // the hub manager starts
  ASSERT_TRUE(GameBoxManager::Ins);
  GameObject* b = screen->buttons()[GetParam().first].get();
  b->GetComponent<Button>()->Press();
  e.Frame(1.f / 60);
  EXPECT_EQ(SceneManager::GetActiveScene().name, GetParam().second);
  EXPECT_FALSE(log.Contains("no hub manager"));
}

INSTANTIATE_TEST_SUITE_P(Games, GameButton,
                         ::testing::Values(std::make_pair(0, "RiddleMainMenu"), std::make_pair(1, "VolleyMainMenu"),
                                           std::make_pair(7, "DashMainMenu")));

TEST_F(ScreenTest, SwitchingTheSoundOffShowsAnInterstitialAndOnDoesNot) {
  Serve("rename");
  ASSERT_TRUE(Open());
  e.Frame(1.f / 60);  // Start: the ad manager takes the host, the screen binds its sound button
  Transform* off = screen->btnSound->transform()->Find("off");
  ASSERT_TRUE(off);
  EXPECT_FALSE(off->gameObject()->activeSelf()) << "no stored switch: sound on";
  // The text as RecordingHost writes it, name and number without spaces, because Count compares
  // whole entries.
  const std::string interstitial = "showWaterFallInterstitialAd(16)";

  screen->btnSound->Press();
  EXPECT_TRUE(off->gameObject()->activeSelf());
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("GameAudioController", -1), 0);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_EQ(AudioListener::volume(), 0.f);
  EXPECT_EQ(host->Count(interstitial), 1);

  screen->btnSound->Press();
  EXPECT_FALSE(off->gameObject()->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("GameAudioController", -1), 1);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_EQ(host->Count(interstitial), 1) << "switching sound on shows no ad";
}

TEST_F(ScreenTest, TheOffMarkShowsAStoredSwitchThatIsOff) {
  Serve("rename");
  // Stored before the screen opens, so the mark has to come from the stored value and not from a
  // press.
  PlayerPrefs::SetInt("GameAudioController", 0);
  ASSERT_TRUE(Open());
  e.Frame(1.f / 60);
  EXPECT_TRUE(screen->btnSound->transform()->Find("off")->gameObject()->activeSelf());
  screen->btnSound->Press();  // on again: no interstitial
  EXPECT_EQ(host->Count("showWaterFallInterstitialAd(16)"), 0);
  EXPECT_FALSE(screen->btnSound->transform()->Find("off")->gameObject()->activeSelf());
}

TEST_F(ScreenTest, ComplianceButtonsHandOverToTheAdManager) {
  Serve("rename");
  ASSERT_TRUE(Open());
  e.Frame(1.f / 60);
  // Two of the buttons call the same method and differ only in the number, so the entry with its
  // argument tells them apart.
  struct {
    const char* button;
    const char* call;
  } cases[] = {{"ButtonPrivate", "showPrivacyDialog(0)"}, {"Button8plus", "showPrivacyDialog(1)"}, {"ButtonCxx", "jump(3)"}};
  for (auto& c : cases) {
    Button* b = Find(c.button);
    ASSERT_TRUE(b) << c.button;
    b->Press();
    EXPECT_EQ(host->Count(c.call), 1) << c.button;
  }
}

// A text must be a number from end to end, so " 1" and "12a" are refused. 2.0 is whole and gives
// 2, while 2.5 gives nothing. 2147483647 is the largest value that fits; 4294967296 would turn
// into 0 if it were simply cut to 32 bits.
TEST(UIGameBoxRead, IdsAreNumbersOrDigitStrings) {
  struct {
    json v;
    std::optional<std::int32_t> id;
  } cases[] = {
      {1, 1},           {"1047", 1047},     {-3, -3},           {"-3", -3},          {2.0, 2},
      {2.5, {}},        {"2.5", {}},        {"abc", {}},        {"12a", {}},         {" 1", {}},
      {"", {}},         {true, {}},         {json::array(), {}}, {json::object(), {}}, {4294967296LL, {}},
      {"2147483648", {}}, {2147483647, 2147483647},
  };
  for (auto& c : cases) EXPECT_EQ(UIGameBox::ReadInt32(c.v), c.id) << c.v.dump();
}

// Stricter than the ids: 1.0 hides the game although ReadInt32 takes 2.0 as 2, and "01" hides it
// because the text is compared, not its value.
TEST(UIGameBoxRead, StateIsShownExactlyForTheText1) {
  struct {
    json v;
    bool shown;
  } cases[] = {{1, true}, {"1", true}, {0, false}, {"0", false}, {true, false}, {"true", false},
               {2, false}, {"01", false}, {1.0, false}, {json::array({1}), false}};
  for (auto& c : cases) EXPECT_EQ(UIGameBox::ReadState(c.v), c.shown) << c.v.dump();
}

// Each game's button shows the player's progress, read from that game's own key.
TEST_F(ScreenTest, EachButtonShowsTheProgressOfItsGame) {
  // A failed answer keeps the authored list, so the progress shown here cannot depend on the
  // service.
  server.Route(kPath, TestReply::Json("{}", 500));
  struct Case {
    const char* object;
    const char* key;
    int stored;  // -1: absent
    const char* shown;
  };
  // Sketch stores 36 and counts from 24, so it shows 36 - 24 + 1 = 13. Riddle stores the levels
  // passed, so 5 shows 6, while Dash shows its 4 unchanged under another word.
  const Case cases[] = {
      {"Sketch", "SketchLevel", 36, "关卡 13"},   // scene numbers from 24
      {"Ink", "InkLevel No. ", -1, "关卡 1"},      // absent: the game's own default
      {"Riddle", "levelWin", 5, "关卡 6"},         // levels passed, counted from 0
      {"Glide", "level", 11, "关卡 12"},
      {"Volley", "Last Level", 200, "关卡 12"},
      {"Pivot", "SaveLevel", 290, "关卡 7"},
      {"Turn", "Turnlv", 229, "关卡 1"},
      {"Knot", "Knotlevel", 3, "关卡 1"},          // before the first level: corrupt, shown as 1
      {"Dash", "playerLevel", 4, "等级 4"},
  };
  for (const Case& c : cases)
    if (c.stored >= 0) PlayerPrefs::SetInt(c.key, c.stored);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(WaitAnswers(1)) << log.Text();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    // Looked up by object name, which stays fixed when a game's title changes.
    Transform* t = screen->layout->Find(std::string(c.object) + "/Progress");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->gameObject()->activeSelf());
    EXPECT_EQ(t->gameObject()->GetComponent<Text>()->text, c.shown);
  }
  // The value is below the first level, so it is reported in the log as well as shown as level 1.
  EXPECT_TRUE(log.Contains("\"Knotlevel\" holds 3, before the first level 127")) << log.Text();
  // A game without a progress key shows no progress line.
  UIGameBox::BoxIdDescItem none;
  // The result is an empty text, and the static call needs no screen.
  EXPECT_EQ(UIGameBox::ProgressOf(none), "");
}

}  // namespace

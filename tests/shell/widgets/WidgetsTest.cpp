// The small shared widgets in a headless engine: the mute switch, the music player and its
// duplicate, the gradient background, the unlock item, the floating-icon marker, the launcher and
// the ad controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/AdsMgr.h"
#include "ads/HostService.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"
#include "engine/core/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "shell/hub/EventCenter.h"
#include "shell/widgets/AdWidgets.h"
#include "shell/widgets/BackgroundManager.h"
#include "shell/widgets/ItemToUnLock.h"
#include "shell/widgets/Main.h"
#include "shell/widgets/MusicManager.h"
#include "shell/widgets/ShowFlo.h"
#include "shell/widgets/SoundCtr.h"
#include "tests/shell/gamebox/RecordingHost.h"
#include "tests/support/InputFeed.h"
#include "tests/support/https/TempDir.h"

using namespace engine;
using json = nlohmann::json;

namespace {

// A power of two, so frame times add up without rounding in float: 64 frames are exactly one
// second.
constexpr float kDt = 1.f / 64;

// Builds an object tree from inline content, as a scene file would.
GameObject* Build(const json& j) {
  // No file is read here: path and file are only labels, and the parsed JSON itself is handed over
  // through data.
  Prefab p;
  p.path = "test";
  p.file = "test.json";
  p.data = std::make_shared<const json>(j);
  return Instantiate(p);
}

// Each call runs one whole frame, so the press or release has already reached the UI when it
// returns.
void Pointer(Engine& e, bool down, Vector2 p) { down ? testsupport::PointerDown(e, p, kDt) : testsupport::PointerUp(e, p, kDt); }

// Gives each test its own engine and log. Both members are built before the constructor body and
// destroyed after the destructor body, so the console is off only while the test itself runs.
class Widgets : public ::testing::Test {
 public:
  Widgets() { Debug::SetConsole(false); }
  ~Widgets() override { Debug::SetConsole(true); }
  Engine e;
  LogCapture log;
};

// ---------------------------------------------------------------------------------------------
struct MuteCase {
  const char* name;
  // Empty leaves the key unset, which is a different start from a stored 0.
  std::optional<int> stored;
  bool heard;       // sound on before the press
  int storedAfter;  // "Mute" after one press
  bool heardAfter;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const MuteCase& c, std::ostream* os) { *os << c.name; }

class Mute : public Widgets, public ::testing::WithParamInterface<MuteCase> {};

// Follows one press from the stored flag to what is heard and seen. With 1 stored, the first frame
// gives volume 0 and the Off picture, the press writes 0, and the frame after it gives volume 1
// and the On picture.
TEST_P(Mute, TheStoredFlagDrivesVolumeAndPicture) {
  const MuteCase& c = GetParam();
  // Stored before the tree is built, so the component finds the value however early it reads it.
  if (c.stored) PlayerPrefs::SetInt("Mute", *c.stored);
  GameObject* go = Build(json::parse(R"({"name": "Mute", "rect": {}, "components": [
      {"type": "Image"}, {"type": "Button"},
      {"type": "SoundCtr", "muteButton": {"ref": "."},
       "On": {"shape": "circle", "size": [64, 64], "fill": "#00FF00"},
       "Off": {"shape": "circle", "size": [64, 64], "fill": "#FF0000"}}]})"));
  auto* ctr = go->GetComponent<SoundCtr>();
  auto* img = go->GetComponent<Image>();
  e.RunFrames(1, kDt);
  EXPECT_EQ(AudioListener::volume(), c.heard ? 1.f : 0.f);
  EXPECT_EQ(img->sprite, c.heard ? ctr->On : ctr->Off);
  // The press reaches MuteUnmute through this listener. It has to toggle just once: in the rows
  // starting from 0 and 1, a second toggle would undo the first.
  go->GetComponent<Button>()->onClick.AddListener([ctr] { ctr->MuteUnmute(); });
  go->GetComponent<Button>()->Press();
  // The default of -1 tells a missing key from a stored 0 or 1. The value is read before the next
  // frame, so the press itself must have written it.
  EXPECT_EQ(PlayerPrefs::GetInt("Mute", -1), c.storedAfter);
  e.RunFrames(1, kDt);  // the next frame applies the change
  EXPECT_EQ(AudioListener::volume(), c.heardAfter ? 1.f : 0.f);
  EXPECT_EQ(img->sprite, c.heardAfter ? ctr->On : ctr->Off);
}

// A missing key counts as sound on, like a stored 0, and a press turns both into 1. A stored 2 is
// silent as well, but a press neither changes it nor brings the sound back. The names become part
// of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stored, Mute,
                         ::testing::Values(MuteCase{"Absent", {}, true, 1, false}, MuteCase{"On", 0, true, 1, false},
                                           MuteCase{"Off", 1, false, 0, true},
                                           MuteCase{"OtherValueStaysOff", 2, false, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
json MusicPlayer(const std::string& name) {
  // The "." references point at the object itself, so the manager drives the source beside it.
  // With playOnAwake off, a playing source shows that the manager started it.
  json j = json::parse(R"({"components": [
      {"type": "AudioSource", "playOnAwake": false},
      {"type": "MusicManager", "audioClips": [{"clip": "sounds/music/loop"}], "audioSource": [{"ref": "."}]}]})");
  j["name"] = name;
  return j;
}

// Takes one player through its whole life: it starts its clip, outlives a duplicate, and is
// destroyed by the broadcast for the return home.
TEST_F(Widgets, AMusicPlayerLoopsItsFirstClipUntilTheReturnToTheHub) {
  GameObject* go = Build(MusicPlayer("Music"));
  // The Ref turns false once the object is destroyed, while the raw pointer would dangle. Nothing
  // may go through go or src after the broadcast below.
  Ref<GameObject> player(go);
  e.RunFrames(1, kDt);
  auto* src = go->GetComponent<AudioSource>();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_TRUE(src->loop);
  EXPECT_EQ(src->clip.name(), "sounds/music/loop");
  // The object has left the scene it was built in, so unloading that scene doesn't take the music
  // with it.
  EXPECT_EQ(go->scene(), &e.persistentScene());

  // A second player arriving with a later scene loses its component at once; its object stays.
  GameObject* copy = Build(MusicPlayer("Music2"));
  Ref<GameObject> copyRef(copy);
  // No frame has run since Build, so the duplicate must drop its component while it is being
  // created.
  EXPECT_EQ(copy->GetComponent<MusicManager>(), nullptr);
  e.RunFrames(3, kDt);
  EXPECT_TRUE(copyRef);
  EXPECT_FALSE(copy->GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(MusicManager::Instance.get(), go->GetComponent<MusicManager>());
  EXPECT_TRUE(src->isPlaying()) << "the first keeps playing";
  // One listener, not two: the duplicate left no subscription behind.
  EXPECT_EQ(EventCenter::ListenerCount(EventInfo::OnTranslationToHome), 1u);

  EventCenter::BroadCast(EventInfo::OnTranslationToHome);
  // The destruction is checked after a full frame, not straight after the broadcast.
  e.RunFrames(1, kDt);
  EXPECT_FALSE(player) << "the player ends itself on the way back to the hub";
  // A subscription left here would let a later broadcast call into a destroyed component.
  EXPECT_EQ(EventCenter::ListenerCount(EventInfo::OnTranslationToHome), 0u);
  EXPECT_EQ(e.unhandledErrors, 0) << log.Text();
}

// The player has one source and one clip, so 0 is the only valid number in either list. The calls
// try one number past the end and one below zero, each with a valid partner, so each log line can
// be traced to one bad number.
TEST_F(Widgets, PlayMusicIgnoresNumbersOutsideItsLists) {
  GameObject* go = Build(MusicPlayer("Music"));
  e.RunFrames(1, kDt);
  auto* m = go->GetComponent<MusicManager>();
  // The first number picks the source and the second the clip, as the two messages show.
  m->PlayMusic(3, 0, false);
  m->PlayMusic(0, -1, false);
  EXPECT_TRUE(log.Contains("MusicManager: no audio source 3"));
  EXPECT_TRUE(log.Contains("MusicManager: no clip -1"));
  // Loop was switched on in the first frame, so it would reveal a call that had gone on to change
  // the source.
  EXPECT_TRUE(go->GetComponent<AudioSource>()->loop) << "the playing music is left alone";
}

// ---------------------------------------------------------------------------------------------
json Background(const std::vector<std::pair<std::string, std::string>>& gradients) {
  // Starts as an array, so that no gradients gives an empty list and not a JSON null.
  json g = json::array();
  for (auto& [top, bot] : gradients) g.push_back({{"topColor", top}, {"botColor", bot}});
  json j = json::parse(R"({"name": "Background", "components": [
      {"type": "MeshFilter", "mesh": "Quad"},
      {"type": "MeshRenderer", "material": {"shader": "Gradient"}},
      {"type": "BackgroundManager"}]})");
  // Index 2 is the BackgroundManager entry above; a component added before it would move the
  // gradients to the wrong one.
  j["components"][2]["gradients"] = g;
  return j;
}

// Sends the text through Color and back, so expected values have the same form as those read from
// the renderer.
std::string Hex(const std::string& s) {
  Color c;
  Color::FromHex(s, c);
  return c.ToHex();
}

// Reads back what the manager chose as "top/mid". A gradient's botColor ends up in _ColorMid, so
// that is the property to compare with it.
std::string Picked(GameObject* go) {
  auto* r = go->GetComponent<MeshRenderer>();
  return r->GetColor("_ColorTop").ToHex() + "/" + r->GetColor("_ColorMid").ToHex();
}

// With a single entry the random pick has no choice, so ten different seeds must all give the same
// colours.
TEST(BackgroundGradient, OneGradientIsAlwaysTheOneUsed) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    EngineConfig cfg;
    cfg.seed = seed;
    // Made inside the loop because the seed is part of the engine's configuration; the engine ends
    // with each pass before the next one starts.
    Engine e(cfg);
    GameObject* go = Build(Background({{"#112233", "#445566"}}));
    e.RunFrames(1, kDt);
    EXPECT_EQ(Picked(go), Hex("#112233") + "/" + Hex("#445566")) << seed;
  }
}

// Runs each of thirty seeds twice in a new engine. Both runs must agree, and together the seeds
// must reach all three gradients. The seeds are fixed, so the outcome doesn't vary from one test
// run to the next.
TEST(BackgroundGradient, SeveralArePickedAtRandomAndTheSameSeedPicksTheSame) {
  // Tops are pure red and bottoms pure green, each in three strengths. A top taken from one
  // gradient with the bottom of another, such as #110000 with #002200, is therefore not in the
  // allowed set.
  const std::vector<std::pair<std::string, std::string>> g = {{"#110000", "#001100"}, {"#220000", "#002200"}, {"#330000", "#003300"}};
  std::set<std::string> allowed;
  for (auto& [t, b] : g) allowed.insert(Hex(t) + "/" + Hex(b));
  std::set<std::string> seen;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
      EngineConfig cfg;
      cfg.seed = seed;
      Engine e(cfg);
      GameObject* go = Build(Background(g));
      e.RunFrames(1, kDt);
      const std::string p = Picked(go);
      EXPECT_TRUE(allowed.count(p)) << p;
      if (run == 0) first = p;
      else EXPECT_EQ(p, first) << "seed " << seed;
    }
    // One entry for each seed is enough, since the second run was just compared with the first.
    seen.insert(first);
  }
  EXPECT_EQ(seen.size(), 3u) << "every gradient comes up over thirty seeds";
}

// The material names only a shader and the manager has nothing to apply, so both colours read back
// as white.
TEST_F(Widgets, ABackgroundWithoutGradientsKeepsItsMaterial) {
  GameObject* go = Build(Background({}));
  e.RunFrames(1, kDt);
  EXPECT_TRUE(log.Contains("BackgroundManager: no gradients"));
  EXPECT_EQ(Picked(go), Color::white().ToHex() + "/" + Color::white().ToHex());
}

// Runs the same check on the hub's real prefab, taking the allowed pairs from the component's own
// list, so editing the gradients there needs no change here.
TEST_F(Widgets, TheHubBackgroundTakesOneOfItsAuthoredGradients) {
  GameObject* screen = Instantiate(Resources::LoadPrefab("Hub/GameBoxScreen"));
  ASSERT_TRUE(screen);
  e.RunFrames(1, kDt);
  Transform* bg = screen->transform()->Find("Background");
  ASSERT_TRUE(bg);
  auto* mgr = bg->gameObject()->GetComponent<BackgroundManager>();
  ASSERT_TRUE(mgr && mgr->renderer);
  std::set<std::string> allowed;
  for (auto& g : mgr->gradients) allowed.insert(g.topColor.ToHex() + "/" + g.botColor.ToHex());
  // The set drops repeats, so equal sizes mean that no two gradients share both colours. An empty
  // list would pass here but fail the next check.
  EXPECT_EQ(allowed.size(), mgr->gradients.size());
  EXPECT_TRUE(allowed.count(Picked(bg->gameObject())));
}

// ---------------------------------------------------------------------------------------------
json Lockable(const std::string& item) {
  // The Lock child holds both the lock picture and its button, so hiding that one object takes
  // away the press target too.
  json j = json::parse(R"({"name": "Item", "rect": {},
      "components": [{"type": "ItemToUnLock", "Itemimg": {"ref": "Picture"}, "Lockimg": {"ref": "Lock"}, "LockBtn": {"ref": "Lock"}}],
      "children": [{"name": "Picture", "components": [{"type": "Image"}]},
                   {"name": "Lock", "components": [{"type": "Image"}, {"type": "Button"}]}]})");
  // ItemName doubles as the PlayerPrefs key under which the unlocked state is stored.
  j["components"][0]["ItemName"] = item;
  return j;
}

// Brackets the delay from both sides. Half a second is 32 frames of 1/64 s; the first wait ends
// after 25 or 26 frames and the second after 34 to 36, however the part frames are rounded, so the
// unlock falls clearly between them.
TEST_F(Widgets, AnItemUnlocksHalfASecondAfterThePressAndStaysUnlocked) {
  GameObject* go = Build(Lockable("Item_Cat"));
  auto* item = go->GetComponent<ItemToUnLock>();
  // Checked before the first frame, so building the object is enough to switch the picture off.
  EXPECT_FALSE(item->Itemimg->raycastTarget) << "the locked picture ignores the pointer";
  e.RunFrames(1, kDt);
  ASSERT_TRUE(item->Lockimg->gameObject()->activeSelf());
  item->LockBtn->Press();
  e.RunSeconds(0.4, kDt);
  EXPECT_TRUE(item->Lockimg->gameObject()->activeSelf());
  // The press alone stores nothing: at 0.4 s the key is still missing.
  EXPECT_EQ(PlayerPrefs::GetInt("Item_Cat", 0), 0);
  e.RunSeconds(0.15, kDt);
  EXPECT_FALSE(item->Lockimg->gameObject()->activeSelf());
  EXPECT_TRUE(item->Itemimg->raycastTarget);
  EXPECT_EQ(PlayerPrefs::GetInt("Item_Cat", 0), 1);
}

// Takes the other way into the unlocked state: the stored 1 is read at start, with no press and no
// delay.
TEST_F(Widgets, AnItemUnlockedInAnEarlierRunShowsUnlockedFromTheFirstFrame) {
  PlayerPrefs::SetInt("Item_Dog", 1);
  GameObject* go = Build(Lockable("Item_Dog"));
  auto* item = go->GetComponent<ItemToUnLock>();
  e.RunFrames(1, kDt);
  EXPECT_FALSE(item->Lockimg->gameObject()->activeSelf());
  EXPECT_TRUE(item->Itemimg->raycastTarget);
  // Another item's key changes nothing here.
  GameObject* other = Build(Lockable("Item_Fox"));
  e.RunFrames(1, kDt);
  EXPECT_TRUE(other->GetComponent<ItemToUnLock>()->Lockimg->gameObject()->activeSelf());
}

// ---------------------------------------------------------------------------------------------
TEST_F(Widgets, TheFloatingIconMarkerStoresItsStateAndGoesOnTheWayHome) {
  GameObject* go = Build(json::parse(R"({"name": "Flo", "components": [{"type": "ShowFlo"}]})"));
  Ref<GameObject> ref(go);
  auto* flo = go->GetComponent<ShowFlo>();
  // The count starts at the full ten seconds, so the first frame already completes it.
  EXPECT_EQ(flo->timer, 10);
  e.RunFrames(1, kDt);
  // The default is 0, so reading 1 proves that the component wrote the key.
  EXPECT_EQ(PlayerPrefs::GetInt("ShowIcon", 0), 1);
  EXPECT_EQ(go->scene(), &e.persistentScene());
  EXPECT_EQ(flo->timer, 0) << "10 s reached while \"ShowIcon\" is 1: the count starts again";
  e.RunSeconds(2, kDt);
  // The count adds up frame times: 128 frames of 1/64 s make 2.
  EXPECT_NEAR(flo->timer, 2, 1e-3);
  PlayerPrefs::SetInt("ShowIcon", 0);
  e.RunFrames(1, kDt);
  // With the key at 0 the count drops back to 0 instead of going on to just over 2.
  EXPECT_EQ(flo->timer, 0);
  EventCenter::BroadCast(EventInfo::OnTranslationToHome);
  e.RunFrames(1, kDt);
  EXPECT_FALSE(ref);
  EXPECT_EQ(EventCenter::ListenerCount(EventInfo::OnTranslationToHome), 0u);
}

// ---------------------------------------------------------------------------------------------
TEST(Launcher, ItsButtonsLoadBuildNumbers1_22And123) {
  // Declared outside the loop, so the content outlives each engine that reads it.
  testsupport::TempDir dir("gamebox-launcher");
  std::filesystem::create_directories(dir.path() + "/scenes");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // an engine opens it. The numbers have gaps: 22 stands third in the list, so a lookup by
  // position would not find it.
  std::ofstream(dir.path() + "/build.json")
      << R"({"scenes": [{"number": 0, "name": "Launch"}, {"number": 1, "name": "DashHome"},
                        {"number": 22, "name": "SketchHome"}, {"number": 123, "name": "RiddleHome"}]})";
  for (const char* s : {"Launch", "DashHome", "SketchHome", "RiddleHome"})
    std::ofstream(dir.path() + "/scenes/" + s + ".json") << R"({"objects": []})";
  struct {
    const char* child;
    int number;
    const char* scene;
  } cases[] = {{"Dash", 1, "DashHome"}, {"Sketch", 22, "SketchHome"}, {"Riddle", 123, "RiddleHome"}};
  for (auto& c : cases) {
    // A press leaves the launcher's scene, so each button gets a newly booted engine.
    EngineConfig cfg;
    cfg.contentDir = dir.path();
    Engine e(cfg);
    ASSERT_TRUE(e.Boot("Launch"));
    GameObject* go = Build(json::parse(R"({"name": "Launcher", "rect": {},
        "components": [{"type": "Main", "DashBtn": {"ref": "Dash"}, "SketchBtn": {"ref": "Sketch"}, "RiddleBtn": {"ref": "Riddle"}}],
        "children": [{"name": "Dash", "components": [{"type": "Image"}, {"type": "Button"}]},
                     {"name": "Sketch", "components": [{"type": "Image"}, {"type": "Button"}]},
                     {"name": "Riddle", "components": [{"type": "Image"}, {"type": "Button"}]}]})"));
    // Lets the launcher start before its button is pressed.
    e.RunFrames(1, kDt);
    go->transform()->Find(c.child)->gameObject()->GetComponent<Button>()->Press();
    // The new scene is looked for only after one more frame has run.
    e.RunFrames(1, kDt);
    EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene) << c.child;
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, c.number) << c.child;
  }
}

// Checks the real build list in the default content folder against the launcher's constant,
// without booting a scene.
TEST(Launcher, TheShippedBuildListHoldsTheDashHomeAtItsFirstNumber) {
  Engine e;
  std::string err;
  ASSERT_TRUE(e.buildList.Load(e.config.contentDir, err)) << err;
  const BuildEntry* dash = e.buildList.ByNumber(Main::kDashScene);
  ASSERT_TRUE(dash);
  EXPECT_EQ(dash->name, "DashMainMenu");
}

// ---------------------------------------------------------------------------------------------
class AdControls : public Widgets {
 public:
  // The raw pointer is taken before the move, because ownership passes to InstallHost; the tests
  // only borrow the host to read its recorded calls. The host has to be installed before the
  // manager's first frame, when the manager picks it up.
  AdControls() {
    auto h = std::make_unique<hubtest::RecordingHost>();
    host = h.get();
    ads::InstallHost(e, std::move(h));
    Instantiate(Resources::LoadPrefab("SDKManager"));
    e.RunFrames(1, kDt);  // the ad manager takes the host
  }
  hubtest::RecordingHost* host = nullptr;
};

TEST_F(AdControls, PressingOpenSettingLogsDownAndShowsAnInterstitial) {
  // The Settings child is stretched over the whole canvas with no margin, so a press anywhere on
  // the canvas lands on it.
  Build(json::parse(R"({"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
      "children": [{"name": "Settings", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    "components": [{"type": "Image"}, {"type": "OpenSetting"}]}]})"));
  e.RunFrames(1, kDt);
  Pointer(e, true, {540, 960});
  EXPECT_TRUE(log.Contains("down"));
  // The host records each call as text with its arguments, so this matches both the function and
  // the number passed.
  EXPECT_EQ(host->Count("showWaterFallInterstitialAd(16)"), 1);
  Pointer(e, false, {540, 960});
  EXPECT_EQ(host->Count("showWaterFallInterstitialAd(16)"), 1) << "only the press shows one";
}

TEST_F(AdControls, SdkEventShowsAnInterstitialAndPatchClosesItsPatchWhenHidden) {
  GameObject* go = Build(json::parse(R"({"name": "Screen", "components": [{"type": "SdkEvent"}, {"type": "patch"}, {"type": "SdkController"}]})"));
  go->GetComponent<SdkEvent>()->ShowInster();
  EXPECT_EQ(host->Count("showWaterFallInterstitialAd(16)"), 1);
  // Taken after the interstitial, so that calls made by the controller alone would raise the
  // count.
  const size_t calls = host->calls.size();
  auto* ctl = go->GetComponent<SdkController>();
  ctl->ShowWaterFallInterstitialAd();
  ctl->ShowRightAge();
  ctl->ShowPrivacy();
  EXPECT_EQ(host->calls.size(), calls) << "the inert controller calls nothing";
  EXPECT_EQ(host->Count("showWaterFallPatchAd(10002)"), 0) << "showing the screen asks for no patch";
  // The close call is expected at once, with no frame in between.
  go->SetActive(false);
  EXPECT_EQ(host->Count("closeWaterFallPatchAd(10002)"), 1);
  // The object is inactive by now, but a direct call still reaches the host.
  go->GetComponent<patch>()->RequestWaterFallPatchAd();
  EXPECT_EQ(host->Count("showWaterFallPatchAd(10002)"), 1);
}

// Uses the plain fixture, which creates no ad manager, so both components must cope without one.
TEST_F(Widgets, AdControlsWithoutAnAdManagerOnlyLog) {
  GameObject* go = Build(json::parse(R"({"name": "Screen", "components": [{"type": "SdkEvent"}, {"type": "patch"}]})"));
  go->GetComponent<SdkEvent>()->ShowInster();
  go->SetActive(false);
  EXPECT_TRUE(log.Contains("SdkEvent: no ad manager"));
  EXPECT_EQ(e.unhandledErrors, 0);
}

}  // namespace

// The games' screens as the player meets them from the hub, on the shipped content with every
// module linked: each home shows the picture its hub button shows and moves while idle (and
// stands still with the setting "reduceMotion"); no control of a home or a level lies under the
// banner's strip on the phone shapes 9:16, 9:19.5, 9:20 and the 3:4 tablet; and the back key
// closes a game's open panel before it leaves the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "engine/audio/AudioService.h"
#include "engine/core/Debug.h"
#include "engine/core/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "games/volley/SDKManager.h"
#include "shell/gamebox/UIGameBox.h"
#include "shell/layout/BannerStrip.h"
#include "shell/motion/Motion.h"

using namespace engine;

namespace {

const std::vector<std::string> kHomes = {"RiddleMainMenu", "VolleyMainMenu", "GlideMainMenu", "PivotMainMenu",
                                         "TurnMainMenu",   "DashMainMenu",   "KnotMainMenu"};

// An engine booted to the hub (consent given), with the screen and settings given.
struct Booted {
  Engine e;
  LogCapture log;
  Booted(int w, int h, bool reduceMotion) : e(Config(w, h)) {
    e.settings.Set("host", "none");
    e.settings.Set("audio", "null");
    e.settings.Set("reduceMotion", reduceMotion);
  }
  static EngineConfig Config(int w, int h) {
    EngineConfig c;
    c.screenWidth = w;
    c.screenHeight = h;
    return c;
  }
  bool Boot() {
    if (!e.Boot()) return false;
    PlayerPrefs::SetInt("IsAgree", 1);
    e.RunSeconds(2.2);
    return SceneManager::GetActiveScene().name == "GameBox";
  }
  void Load(const std::string& scene, double seconds = 0.5) {
    SceneManager::LoadScene(scene);
    e.RunSeconds(seconds);
  }
  std::string Scene() const { return SceneManager::GetActiveScene().name; }
  void PressBack() {
    e.Service<ScriptedInput>().Add({e.time.unscaledTime, 0, nlohmann::json{{"key", "back"}}});
    e.RunSeconds(0.3);
  }
};

// The hub's authored name of the game whose button opens `home`.
std::string GameNameOf(const std::string& home) {
  UIGameBox* box = FindObjectOfType<UIGameBox>();
  if (!box) return {};
  for (const auto& item : box->boxIdDesc.items)
    if (item.sceneName == home) return item.gameName;
  return {};
}

// An object by its path from a scene root, shown or not (GameObject::Find sees only shown ones).
GameObject* FindAny(const std::string& path) {
  size_t slash = path.find('/');
  GameObject* root = GameObject::Find(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  Transform* t = root->transform()->Find(path.substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}

Image* ShownImage(const std::string& spriteName) {
  for (Image* img : FindObjectsOfType<Image>(false))
    if (img->isActiveAndEnabled() && img->sprite.name() == spriteName) return img;
  return nullptr;
}

class HomeScreen : public ::testing::TestWithParam<std::tuple<std::string, bool>> {};

TEST_P(HomeScreen, ShowsTheHubPictureAndMovesWhileIdle) {
  auto [home, reduced] = GetParam();
  Booted b(1080, 1920, reduced);
  ASSERT_TRUE(b.Boot()) << b.log.Text();
  std::string name = GameNameOf(home);
  ASSERT_FALSE(name.empty()) << "the hub has a button for " << home;
  b.Load(home);
  ASSERT_EQ(b.Scene(), home);
  Image* picture = ShownImage("Images/ButtonBg/" + name);
  ASSERT_NE(picture, nullptr) << home << " shows the hub's picture of " << name;
  EXPECT_TRUE(picture->sprite.pixelSize().x > 0) << "the picture's file was found";

  std::vector<IdleMotion*> moving;
  for (IdleMotion* m : FindObjectsOfType<IdleMotion>(false))
    if (m->isActiveAndEnabled()) moving.push_back(m);
  ASSERT_FALSE(moving.empty());
  ASSERT_NE(picture->GetComponent<IdleMotion>(), nullptr) << "the picture floats";
  bool breathes = std::any_of(moving.begin(), moving.end(), [](IdleMotion* m) { return m->mode == IdleMotion::Mode::Breathe; });
  EXPECT_TRUE(breathes) << "the title breathes";

  // Where each moving element is and how big, sampled over a few seconds of idling.
  auto sample = [&] {
    std::vector<float> s;
    for (IdleMotion* m : moving) {
      auto* rt = dynamic_cast<RectTransform*>(m->transform());
      s.push_back(m->transform()->localScale.x);
      s.push_back(rt ? rt->anchoredPosition.y : m->transform()->localPosition.y);
    }
    return s;
  };
  std::vector<float> first = sample();
  std::vector<float> lo = first, hi = first;
  for (int i = 0; i < 12; ++i) {
    b.e.RunSeconds(0.25);
    std::vector<float> s = sample();
    for (size_t k = 0; k < s.size(); ++k) lo[k] = std::min(lo[k], s[k]), hi[k] = std::max(hi[k], s[k]);
  }
  for (size_t i = 0; i < moving.size(); ++i) {
    SCOPED_TRACE(moving[i]->gameObject()->name);
    float scaleSpan = hi[2 * i] - lo[2 * i], placeSpan = hi[2 * i + 1] - lo[2 * i + 1];
    if (reduced) {
      EXPECT_FLOAT_EQ(scaleSpan, 0);
      EXPECT_FLOAT_EQ(placeSpan, 0);
    } else if (moving[i]->mode == IdleMotion::Mode::Breathe) {
      EXPECT_GT(scaleSpan, moving[i]->amount * 0.5f);
    } else {
      EXPECT_GT(placeSpan, moving[i]->amount * 0.5f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Homes, HomeScreen, ::testing::Combine(::testing::ValuesIn(kHomes), ::testing::Bool()),
                         [](const auto& info) {
                           return std::get<0>(info.param) + (std::get<1>(info.param) ? "_reduceMotion" : "");
                         });

bool Overlap(const Rect& a, const Rect& b) { return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax(); }

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y), x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Every control a finger can press on the screen now, with where it is drawn: the part inside the
// masks of scrolled lists (a level button scrolled out of its list is not there to press).
std::vector<std::pair<std::string, Rect>> Controls() {
  std::vector<std::pair<std::string, Rect>> out;
  for (Selectable* s : FindObjectsOfType<Selectable>(false)) {
    if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
    auto* g = s->GetComponent<Graphic>();
    if (!g || !g->isActiveAndEnabled()) continue;
    Rect r = g->screenRect();
    for (Transform* t = s->transform()->parent(); t; t = t->parent()) {
      if (!t->gameObject()->GetComponent<RectMask2D>()) continue;
      if (auto* mg = t->gameObject()->GetComponent<Graphic>()) r = Intersect(r, mg->screenRect());
    }
    if (r.width <= 0 || r.height <= 0) continue;
    out.push_back({s->gameObject()->name, r});
  }
  return out;
}

struct Shape {
  int w, h;
};
const Shape kShapes[] = {{1080, 1920}, {1080, 2340}, {1080, 2400}, {1536, 2048}};

void ExpectOnScreenAndClearOfTheBanner(const std::vector<std::pair<std::string, Rect>>& controls, const Rect& strip, const Shape& shape) {
  for (auto& [name, r] : controls) {
    EXPECT_FALSE(Overlap(r, strip)) << name << " reaches down to " << r.y << " px";
    EXPECT_GE(r.x, -1) << name;
    EXPECT_LE(r.xMax(), shape.w + 1) << name;
    EXPECT_LE(r.yMax(), shape.h + 1) << name;
  }
}

class BannerClear : public ::testing::TestWithParam<std::string> {};

TEST_P(BannerClear, NoControlOfTheHomeOrTheFirstLevelIsUnderTheBanner) {
  const std::string home = GetParam();
  const std::map<std::string, std::string> level = {
      {"RiddleMainMenu", "RiddleGamePlay"}, {"VolleyMainMenu", "VolleyLevel1"}, {"GlideMainMenu", "GlideLevel"},
      {"PivotMainMenu", "PivotLevel1"},     {"TurnMainMenu", "TurnLevel1"},     {"DashMainMenu", "DashRace1"},
      {"KnotMainMenu", "KnotLevel1"}};
  for (const Shape& shape : kShapes) {
    Booted b(shape.w, shape.h, true);
    ASSERT_TRUE(b.Boot()) << b.log.Text();
    for (const std::string& scene : {home, level.at(home)}) {
      SCOPED_TRACE(scene + " at " + std::to_string(shape.w) + "x" + std::to_string(shape.h));
      b.Load(scene);
      ASSERT_EQ(b.Scene(), scene);
      Rect strip = BannerStrip::Strip();
      EXPECT_FLOAT_EQ(strip.width, shape.w);
      auto controls = Controls();
      if (scene == home) {
        EXPECT_FALSE(controls.empty());  // a race is played by holding anywhere, with no button
      }
      ExpectOnScreenAndClearOfTheBanner(controls, strip, shape);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Games, BannerClear, ::testing::ValuesIn(kHomes), [](const auto& info) { return info.param; });

// The hub shows a banner too: its bottom row (privacy, age rating, more games) stands above it.
TEST(BannerClearHub, NoControlOfTheHubIsUnderTheBanner) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE("GameBox at " + std::to_string(shape.w) + "x" + std::to_string(shape.h));
    Booted b(shape.w, shape.h, true);
    ASSERT_TRUE(b.Boot()) << b.log.Text();
    b.Load("GameBox");
    ASSERT_EQ(b.Scene(), "GameBox");
    auto controls = Controls();
    std::set<std::string> names;
    for (auto& c : controls) names.insert(c.first);
    for (const char* bottom : {"ButtonPrivate", "Button8plus", "ButtonCxx"}) EXPECT_TRUE(names.count(bottom)) << bottom;
    ExpectOnScreenAndClearOfTheBanner(controls, BannerStrip::Strip(), shape);
  }
}

// The strip's piece on a screen of its own: a button authored into the strip is raised just above
// it, one authored above it stays, and a label without a control stays where it was put.
TEST(BannerStripPiece, RaisesOnlyTheControlsThatReachIntoTheStrip) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
    Booted b(shape.w, shape.h, true);
    ASSERT_TRUE(b.Boot());
    GameObject* canvasGo = GameObject::Create("TestCanvas", nullptr, true);
    canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    auto child = [&](const std::string& name, float y, bool control) {
      GameObject* go = GameObject::Create(name, nullptr, true);
      go->transform()->SetParent(canvasGo->transform());
      auto* rt = static_cast<RectTransform*>(go->transform());
      rt->anchorMin = rt->anchorMax = {0.5f, 0};
      rt->anchoredPosition = {0, y};
      rt->sizeDelta = {300, 120};
      go->AddComponent<Image>();
      if (control) go->AddComponent<Button>();
      return go;
    };
    GameObject* low = child("Low", 60, true);
    GameObject* high = child("High", 600, true);
    GameObject* label = child("Label", 60, false);
    canvasGo->AddComponent<BannerStrip>();
    b.e.RunSeconds(0.1);
    Rect strip = BannerStrip::Strip();
    Rect lowRect = low->GetComponent<Graphic>()->screenRect();
    EXPECT_NEAR(lowRect.y, strip.yMax(), 1.0) << "raised to just above the strip";
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(high->transform())->anchoredPosition.y, 600);
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(label->transform())->anchoredPosition.y, 60);
  }
}

// A result panel that keeps a place for the patch ad keeps it on the screen, clear of the banner,
// of the panel's buttons, of its texts and of its card, at every shape.
struct SlotCase {
  const char* scene;
  const char* panel;
  const char* card;  // "" where the slot lies inside the panel's card
};

class PatchPlace : public ::testing::TestWithParam<SlotCase> {};

TEST_P(PatchPlace, IsClearOfThePanelAndTheBanner) {
  const SlotCase c = GetParam();
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
    Booted b(shape.w, shape.h, true);
    ASSERT_TRUE(b.Boot());
    b.Load(c.scene, 1.0);
    // The host puts the patch ad into the shown element tagged "PatchAdSlot".
    auto shownSlot = []() -> std::optional<Rect> {
      for (GameObject* go : GameObject::FindGameObjectsWithTag("PatchAdSlot"))
        if (auto* g = go->GetComponent<Graphic>(); g && go->activeInHierarchy()) return g->screenRect();
      return std::nullopt;
    };
    EXPECT_FALSE(shownSlot()) << "no place kept while no result panel is shown";
    GameObject* panel = FindAny(c.panel);
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    b.e.RunSeconds(0.3);
    ASSERT_TRUE(shownSlot());
    Rect slot = *shownSlot();
    EXPECT_GT(slot.width, shape.w * 0.5f);
    EXPECT_GT(slot.height, 250);
    EXPECT_GE(slot.x, 0);
    EXPECT_LE(slot.xMax(), shape.w);
    EXPECT_LE(slot.yMax(), shape.h);
    EXPECT_FALSE(Overlap(slot, BannerStrip::Strip()));
    if (*c.card) {
      GameObject* card = FindAny(c.card);
      ASSERT_NE(card, nullptr);
      EXPECT_FALSE(Overlap(slot, card->GetComponent<Graphic>()->screenRect())) << "the card's picture and texts";
    }
    int texts = 0;
    for (Text* t : panel->GetComponentsInChildren<Text>()) {
      if (!t->isActiveAndEnabled() || t->GetComponentInParent<Button>()) continue;
      ++texts;
      EXPECT_FALSE(Overlap(slot, t->screenRect())) << t->gameObject()->name << ": " << t->text;
    }
    if (!*c.card) {
      EXPECT_GT(texts, 0) << "the texts beside the slot are checked";
    }
    for (auto& [name, r] : Controls()) EXPECT_FALSE(Overlap(slot, r)) << name;
    panel->SetActive(false);
    b.e.RunSeconds(0.1);
    EXPECT_FALSE(shownSlot()) << "the place is given up with the panel";
  }
}

INSTANTIATE_TEST_SUITE_P(Games, PatchPlace,
                         ::testing::Values(SlotCase{"RiddleGamePlay", "CanvasPanels/PanelCompleteLv", "CanvasPanels/PanelCompleteLv/Card"},
                                           SlotCase{"PivotLevel1", "Canvas/WinPanel", "Canvas/WinPanel/WinPanelInside"},
                                           SlotCase{"PivotLevel1", "Canvas/LosePanel", "Canvas/LosePanel/LosePanelInside"},
                                           SlotCase{"TurnLevel1", "Canvas/WinPanel", ""}, SlotCase{"KnotLevel1", "Canvas/WinPanel", ""},
                                           SlotCase{"DashRace1", "GameCanvas/EndPanel/Panel", "GameCanvas/EndPanel/Panel/LeaderBoard"},
                                           SlotCase{"DashBonus1", "GameCanvas/EndPanel/Panel", "GameCanvas/EndPanel/Panel/Payout"}),
                         [](const auto& info) {
                           std::string panel = info.param.panel;
                           return std::string(info.param.scene) + "_" + panel.substr(panel.rfind('/') + 1);
                         });

// The main camera's view across the screen: an orthographic camera's half width in world units, a
// perspective camera's tangent of half its horizontal angle (the half width one unit in front).
double ViewAcross() {
  Camera* cam = Camera::main();
  if (!cam) return 0;
  if (cam->orthographic) return cam->orthographicSize * cam->aspect();
  return std::tan(cam->fieldOfView / 2 * Mathf::PI / 180) * cam->aspect();
}

class CameraWidth : public ::testing::TestWithParam<std::string> {};

TEST_P(CameraWidth, ATallPhoneSeesAsMuchAcrossAsA916One) {
  const std::string level = GetParam();
  std::vector<double> across;
  for (const Shape& shape : kShapes) {
    Booted b(shape.w, shape.h, true);
    ASSERT_TRUE(b.Boot());
    b.Load(level, 1.0);
    ASSERT_EQ(b.Scene(), level);
    across.push_back(ViewAcross());
  }
  ASSERT_GT(across[0], 0);
  for (size_t i = 1; i < across.size(); ++i)
    EXPECT_GE(across[i], across[0] * 0.999) << level << " at " << kShapes[i].w << "x" << kShapes[i].h << " sees less across than at 9:16";
}

INSTANTIATE_TEST_SUITE_P(Games, CameraWidth,
                         // Pivot's, Turn's and Knot's levels fit their own board to the screen instead
                         // (a view across that may be a little narrower but holds the whole board).
                         ::testing::Values("RiddleGamePlay", "VolleyLevel1", "GlideLevel", "DashRace1", "DashBonus1"),
                         [](const auto& info) { return info.param; });

// Back on a game's open panel: the panel closes (or its home button is pressed, for a result
// panel), and only the next back leaves as a level or a home does without one.
struct PanelCase {
  const char* scene;
  const char* panel;      // opened by activating it (and its parents)
  const char* afterBack;  // the scene after the first back: the same one when the panel just closes
  const char* afterNext;  // the scene after a second back
};

class BackInPanels : public ::testing::TestWithParam<PanelCase> {};

TEST_P(BackInPanels, ClosesThePanelBeforeLeaving) {
  const PanelCase c = GetParam();
  Booted b(1080, 1920, true);
  ASSERT_TRUE(b.Boot()) << b.log.Text();
  b.Load(c.scene, 1.0);
  ASSERT_EQ(b.Scene(), c.scene);
  GameObject* panel = FindAny(c.panel);
  ASSERT_NE(panel, nullptr) << c.panel;
  for (Transform* t = panel->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
  b.e.RunSeconds(0.3);
  ASSERT_TRUE(panel->activeInHierarchy());
  b.PressBack();
  b.e.RunSeconds(2);  // a game may leave through its loading screen
  EXPECT_EQ(b.Scene(), c.afterBack) << b.log.Text();
  if (std::string(c.afterBack) == c.scene) {
    // Found again: closing may reload the scene (Glide's shop does), which makes the panel anew.
    GameObject* now = FindAny(c.panel);
    EXPECT_TRUE(!now || !now->activeInHierarchy()) << "the panel closed";
    b.PressBack();
    b.e.RunSeconds(0.5);
    EXPECT_EQ(b.Scene(), c.afterNext);
  }
}

const PanelCase kPanels[] = {
    {"RiddleMainMenu", "Canvas/PanelSettings", "RiddleMainMenu", "GameBox"},
    {"RiddleGamePlay", "CanvasPanels/PanelTips", "RiddleGamePlay", "RiddleMainMenu"},
    {"RiddleGamePlay", "CanvasPanels/PanelCompleteLv", "RiddleMainMenu", ""},
    {"VolleyMainMenu", "Canvas/SettingsPanel", "VolleyMainMenu", "GameBox"},
    {"VolleyMainMenu", "Canvas/NormalChapters", "VolleyMainMenu", "GameBox"},
    {"VolleyLevel1", "HUD/AddStrengthPanel", "VolleyLevel1", "VolleyMainMenu"},
    {"VolleyLevel1", "HUD/LostPanel", "VolleyMainMenu", ""},
    {"GlideLevel", "Canvas/SkinsPanel", "GlideLevel", "GlideMainMenu"},
    {"GlideLevel", "Canvas/WinPanel/SkinOffer/Unlock", "GlideLevel", "GlideMainMenu"},
    {"PivotLevel1", "Canvas/WinPanel", "PivotMainMenu", ""},
    {"PivotLevel1", "Canvas/LosePanel", "PivotMainMenu", ""},
    {"TurnLevel1", "Canvas/WinPanel", "TurnMainMenu", ""},
    {"SketchLevel1", "Canvas/WinPanel", "SketchMainMenu", ""},
    {"InkLevel1", "Canvas/LevelComplete", "InkMainMenu", ""},
    {"DashRace1", "GameCanvas/EndPanel/Panel", "DashMainMenu", ""},
    {"KnotLevel1", "Canvas/HelpPanel", "KnotLevel1", "KnotMainMenu"},
};

INSTANTIATE_TEST_SUITE_P(Games, BackInPanels, ::testing::ValuesIn(kPanels), [](const auto& info) {
  std::string n = std::string(info.param.scene) + "_" + info.param.panel;
  std::replace(n.begin(), n.end(), '/', '_');
  return n;
});

// Where Volley's channel bridge hands the back key to the host (channels "OPPO" and "VIVO"), the
// shell's walk stands aside for that press; on another channel the walk goes on as anywhere.
TEST(BackKeyOwner, VolleysChannelBridgeKeepsTheKey) {
  struct Case {
    const char* channel;
    const char* after;
  };
  for (Case c : {Case{"OPPO", "VolleyLevel1"}, Case{"VIVO", "VolleyLevel1"}, Case{"Other", "VolleyMainMenu"}}) {
    SCOPED_TRACE(c.channel);
    Booted b(1080, 1920, true);
    ASSERT_TRUE(b.Boot());
    b.Load("VolleyLevel1");
    GameObject* go = GameObject::Create("Bridge");
    go->AddComponent<GameVolley::SDKManager>()->channel = c.channel;
    b.e.RunSeconds(0.1);
    b.PressBack();
    b.e.RunSeconds(0.3);
    EXPECT_EQ(b.Scene(), c.after);
    EXPECT_EQ(b.log.Contains("BackKey: taken by SDKManager"), std::string(c.after) == "VolleyLevel1");
  }
}

// A win and a loss played as the player plays them, from the solutions kept beside the levels:
// the audio service's record of plays holds the game's win sound after the win and its fail sound
// after the loss (Turn's pipes cannot be lost).
nlohmann::json Solution(const std::string& file) {
  std::ifstream in(std::string(GAMEBOX_CONTENT_DIR) + "/data/" + file);
  return nlohmann::json::parse(in, nullptr, false);
}

// Input script events, moved to start `at` seconds of game time from now.
void Script(Booted& b, const nlohmann::json& events, double at = 0.3) {
  double t0 = b.e.time.unscaledTime + at;
  for (const auto& ev : events) {
    nlohmann::json e = ev;
    double t = e.value("t", 0.0);
    e.erase("t");
    b.e.Service<ScriptedInput>().Add({t0 + t, 0, e});
  }
}

// Taps on named objects, `gap` seconds apart.
nlohmann::json Taps(const nlohmann::json& paths, int times = 1, double gap = 1.2) {
  nlohmann::json ev = nlohmann::json::array();
  double t = 0;
  for (int k = 0; k < times; ++k)
    for (const auto& p : paths) ev.push_back({{"t", (t += gap)}, {"tap", p}});
  return ev;
}

bool Played(Booted& b, const std::string& clip) {
  for (const auto& p : b.e.Service<AudioService>().history())
    if (p.clip == clip) return true;
  return false;
}

struct ResultCase {
  const char* scene;
  const char* winClip;
  const char* failClip;  // "" where the game has no loss
  std::function<nlohmann::json()> win, loss;
  double seconds;
};

class ResultSounds : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultSounds, AWinAndALossAreHeard) {
  const ResultCase& c = GetParam();
  for (bool winning : {true, false}) {
    if (!winning && !*c.failClip) continue;
    SCOPED_TRACE(winning ? "win" : "loss");
    Booted b(1080, 1920, true);
    ASSERT_TRUE(b.Boot());
    b.Load(c.scene, 1.0);
    ASSERT_EQ(b.Scene(), c.scene);
    nlohmann::json events = winning ? c.win() : c.loss();
    ASSERT_FALSE(events.empty());
    Script(b, events);
    b.e.RunSeconds(c.seconds);
    const std::string want = winning ? c.winClip : c.failClip, other = winning ? c.failClip : c.winClip;
    std::string heard;
    for (const auto& p : b.e.Service<AudioService>().history()) heard += " " + p.clip;
    EXPECT_TRUE(Played(b, want)) << want << " after the " << (winning ? "win" : "loss") << "; heard:" << heard;
    if (!other.empty()) {
      EXPECT_FALSE(Played(b, other)) << other;
    }
  }
}

const ResultCase kResults[] = {
    {"RiddleGamePlay", "sounds/riddle/right", "sounds/riddle/wrong", [] { return Solution("riddle/Level1.solution.json")["win"]; },
     [] { return Solution("riddle/Level1.solution.json")["wrongs"][0]["events"]; }, 3},
    {"PivotLevel1", "sounds/pivot/win", "sounds/pivot/fail", [] { return Taps(Solution("pivot/PivotLevel1.solution.json")["taps"]); },
     [] { return Taps(Solution("pivot/PivotLevel1.solution.json")["wrong"], 3); }, 6},
    {"TurnLevel1", "sounds/ui/win", "", [] { return Taps(Solution("turn/TurnLevel1.solution.json")["taps"], 1, 0.6); }, nullptr, 9},
    {"VolleyLevel1", "sounds/ui/win", "", [] { return Solution("volley/VolleyLevel1.solution.json")["script"]; }, nullptr, 6},
};

INSTANTIATE_TEST_SUITE_P(Games, ResultSounds, ::testing::ValuesIn(kResults), [](const auto& info) { return std::string(info.param.scene); });

// The hub's sound switch off: whatever a game plays on its home, on its start button and on the
// level that opens, plays at a volume of 0; the same run with the switch on is heard.
struct StartCase {
  const char* home;
  const char* start;     // the home's start button
  const char* then = "";  // a tap on the level that opens, for the games whose levels are quiet until played
};

class SoundSwitch : public ::testing::TestWithParam<std::tuple<StartCase, bool>> {};

TEST_P(SoundSwitch, IsObeyedOnTheHomeAndTheLevel) {
  auto [c, on] = GetParam();
  Booted b(1080, 1920, true);
  ASSERT_TRUE(b.e.Boot());
  PlayerPrefs::SetInt("IsAgree", 1);
  PlayerPrefs::SetInt("GameAudioController", on ? 1 : 0);  // read by the hub manager when it starts
  b.e.RunSeconds(2.2);
  ASSERT_EQ(b.Scene(), "GameBox");
  b.Load(c.home, 1.5);
  GameObject* start = GameObject::Find(c.start);
  ASSERT_NE(start, nullptr) << c.start;
  ASSERT_NE(start->GetComponent<Button>(), nullptr);
  start->GetComponent<Button>()->Press();
  b.e.RunSeconds(1);
  if (*c.then) Script(b, nlohmann::json::array({{{"t", 0}, {"tap", c.then}}}));
  b.e.RunSeconds(2);
  const auto& played = b.e.Service<AudioService>().history();
  ASSERT_FALSE(played.empty()) << c.home << " and its level play something";
  int heard = 0;
  for (const auto& p : played) {
    if (p.listenerVolume > 0) ++heard;
    if (!on) {
      EXPECT_EQ(p.listenerVolume, 0) << p.clip << " on " << p.object << " at " << p.time << " s";
    }
  }
  if (on) {
    EXPECT_GT(heard, 0);
  }
}

const StartCase kStarts[] = {
    {"RiddleMainMenu", "Canvas/Bg/BtnStart"}, {"VolleyMainMenu", "Canvas/MenuPanel/ContinueButton"},
    {"GlideMainMenu", "Canvas/Play"},         {"PivotMainMenu", "Canvas/StartButton", "Figure/Door"},
    {"TurnMainMenu", "Canvas/StartButton", "Pipes/P2"},   {"DashMainMenu", "MenuCanvas/Play"},
    {"KnotMainMenu", "Canvas/PlayButton"},
};

INSTANTIATE_TEST_SUITE_P(Games, SoundSwitch, ::testing::Combine(::testing::ValuesIn(kStarts), ::testing::Bool()), [](const auto& info) {
  return std::string(std::get<0>(info.param).home) + (std::get<1>(info.param) ? "_on" : "_off");
});

}  // namespace

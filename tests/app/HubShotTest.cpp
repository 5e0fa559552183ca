// The hub as a player sees it, in a real window (under Xvfb in CI): the program's content and
// every registered module, booted from the start scene, the consent dialog agreed to by a
// scripted tap, then captured. The picture has the virtual screen's size, is not blank, and each
// game button, the sound button and the compliance buttons are drawn where the layout put them,
// inside the screen and apart from each other (a game's picture with its name and progress lines,
// the title, the top and bottom buttons), at the phone shapes 9:16 (1080 x 1920 and 720 x 1280),
// 9:19.5, 9:20 and the 3:4 tablet. Skipped without a display, or when the build does not link the
// hub.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "engine/content/Reflect.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ScriptedInput.h"
#include "engine/platform/Window.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
  bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
};

Rgb At(SDL_Surface* s, float x, float yUp) {
  int px = std::clamp((int)x, 0, s->w - 1), py = std::clamp(s->h - 1 - (int)yUp, 0, s->h - 1);
  Uint32 v = 0;
  std::memcpy(&v, (uint8_t*)s->pixels + py * s->pitch + px * s->format->BytesPerPixel, s->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return {r, g, b};
}

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

Rect ScreenRect(GameObject* go) {
  auto* g = go->GetComponent<Graphic>();
  return g ? g->screenRect() : Rect{};
}

Rect Union(Rect a, Rect b) {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

bool Overlap(const Rect& a, const Rect& b) { return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax(); }

class HubShot : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(HubShot, HubIsDrawnAndLaidOut) {
  if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  if (!Registry::Get().Find("UIGameBox")) GTEST_SKIP() << "the hub is not linked into this build";
  auto [W, H] = GetParam();
  EngineConfig cfg;
  cfg.screenWidth = W;
  cfg.screenHeight = H;
  cfg.headless = false;
  Engine e(cfg);
  e.settings.Set("audio", "null");
  e.settings.Set("host", "none");
  LogCapture log;
  ASSERT_TRUE(e.Boot()) << log.Text();
  std::string err;
  ASSERT_TRUE(e.Service<ScriptedInput>().Parse(R"({"t": 2.5, "tap": "ConsentCanvas/UserPrivacy/Agree"})", err)) << err;
  std::string path = (std::filesystem::temp_directory_path() / ("gamebox_hub_" + std::to_string(W) + "x" + std::to_string(H) + ".png")).string();
  std::filesystem::remove(path);
  WindowOptions o;
  o.width = W / 2;
  o.height = H / 2;
  o.screenshotPath = path;
  o.screenshotAt = 4;
  ASSERT_EQ(RunWindowed(e, o), 0) << log.Text();
  EXPECT_EQ(e.activeScene().name, "GameBox");
  EXPECT_EQ(e.contentErrors, 0) << log.Text();

  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, W);
  EXPECT_EQ(s->h, H);
  // Not blank: many colours over a coarse grid.
  std::set<Rgb> colours;
  for (int y = 0; y < H; y += H / 40)
    for (int x = 0; x < W; x += W / 24) {
      Rgb c = At(s, (float)x, (float)y);
      colours.insert({c.r / 16, c.g / 16, c.b / 16});
    }
  EXPECT_GE(colours.size(), 12u);

  // The consent dialog is gone; the game buttons are on screen, apart, and drawn.
  GameObject* layout = GameObject::Find("GameBoxScreen/ScreenCanvas/Layout");
  ASSERT_NE(layout, nullptr);
  std::vector<Rect> rects;
  std::set<Rgb> buttonColours;
  std::vector<Rect> boxes;  // each game's picture with its name and progress lines
  for (Transform* c : layout->transform()->children()) {
    if (!c->gameObject()->activeInHierarchy()) continue;
    Rect r = ScreenRect(c->gameObject());
    SCOPED_TRACE(c->gameObject()->name);
    Rect box = r;
    for (const char* line : {"Label", "Progress"}) {
      Transform* t = c->Find(line);
      ASSERT_NE(t, nullptr) << line;
      EXPECT_TRUE(t->gameObject()->activeInHierarchy()) << line;
      box = Union(box, ScreenRect(t->gameObject()));
    }
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.xMax(), W + 0.5f);
    EXPECT_LE(box.yMax(), H + 0.5f);
    for (const Rect& o2 : boxes) EXPECT_FALSE(Overlap(box, o2)) << "games overlap";
    boxes.push_back(box);
    rects.push_back(r);
  }
  ASSERT_EQ(rects.size(), 9u);
  // The background between the grid's last row and the bottom row of buttons.
  GameObject* bottom = GameObject::Find("GameBoxScreen/ScreenCanvas/ButtonPrivate");
  ASSERT_NE(bottom, nullptr);
  float lowest = H;
  for (const Rect& b : boxes) lowest = std::min(lowest, b.y);
  Rgb background = At(s, W * 0.5f, (lowest + ScreenRect(bottom).yMax()) / 2);
  for (const Rect& r : rects) {
    // A point near the edge of the button (inside its rounded body, clear of the picture).
    Rgb edge = At(s, r.x + r.width * 0.12f, r.y + r.height * 0.5f);
    EXPECT_GT(Distance(edge, background), 40) << "the button is not drawn";
    buttonColours.insert({edge.r / 32, edge.g / 32, edge.b / 32});
  }
  EXPECT_GE(buttonColours.size(), 5u) << "the game buttons should have their own colours";
  for (const char* name : {"Title", "btnSound", "SignIn", "ButtonPrivate", "Button8plus", "ButtonCxx"}) {
    SCOPED_TRACE(name);
    GameObject* b = GameObject::Find(std::string("GameBoxScreen/ScreenCanvas/") + name);
    ASSERT_NE(b, nullptr);
    Rect r = ScreenRect(b);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.xMax(), W + 0.5f);
    EXPECT_LE(r.yMax(), H + 0.5f);
    for (const Rect& box : boxes) EXPECT_FALSE(Overlap(r, box)) << "over a game's button";
    if (std::string(name) == "Title") continue;  // text on the background, no body of its own
    Rgb mid = At(s, r.x + r.width * 0.08f, r.center().y);
    EXPECT_GT(Distance(mid, background), 20) << "not drawn";
  }
  SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Screens, HubShot,
                         ::testing::Values(std::make_pair(1080, 1920), std::make_pair(720, 1280), std::make_pair(1080, 2340),
                                           std::make_pair(1080, 2400), std::make_pair(1440, 1920)),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace

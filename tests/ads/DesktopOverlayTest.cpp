// The desktop host's overlays: what is drawn for each state of the simulated SDK, and presses on
// the drawn buttons (from the input script) closing videos, interstitials, panels and
// placeholders, while the game underneath gets no press that the ad took.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "ads/desktop_overlay/DesktopOverlay.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/ScriptedInput.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

using Kind = engine::DesktopHost::Placeholder::Kind;
using OverlayKind = engine::DesktopHost::Overlay::Kind;

// Counts the presses that reach the game.
class PressProbe : public engine::Component {
 public:
  // Update adds the button-down result to this, so with a down edge reported for one frame each
  // press counts once. A press taken by an ad must leave it unchanged.
  int presses = 0;
  void Update() override { presses += engine::Input::GetMouseButtonDown(0); }
};

// Each test calls Open first: desktop and probe are null until then, and Layout dereferences
// desktop.
class DesktopOverlayTest : public AdsFixture {
 protected:
  // Prepares the simulated SDK and returns the manager. The settings go in before the overlay is
  // enabled and the manager spawned. A fillRate of 0 makes requests fail, and an empty language
  // leaves the system language setting alone. The 0.3 s answer delay is why tests wait 0.5 s
  // before looking for an ad: by then it has been up for about 0.2 s.
  AdsMgr* Open(double fillRate = 1, const std::string& host = "desktop", const std::string& language = "English") {
    Make(host);
    if (!language.empty()) e().settings.Set("systemLanguage", language);
    e().settings.Set("desktopHost.fillRate", fillRate);
    e().settings.Set("desktopHost.answerDelay", 0.3);
    e().settings.Set("desktopHost.videoSeconds", 5);
    e().settings.Set("desktopHost.interstitialSeconds", 3);
    e().settings.Set("desktopHost.interstitialGapSeconds", 0);
    e().settings.Set("desktopHost.firstInterstitialSeconds", 0);
    ads::EnableDesktopOverlay(e());
    AdsMgr* m = Spawn();
    probe = engine::GameObject::Create("Game")->AddComponent<PressProbe>();
    Frames(1);
    // The cast gives null when the current host is not a DesktopHost, so a test that opens another
    // host must keep away from Layout and HitCentre.
    desktop = dynamic_cast<engine::DesktopHost*>(&ads::CurrentHost());
    return m;
  }

  // Passes no slot, so a patch ad is laid out at its default place even if the scene has a slot.
  ads::OverlayLayout Layout() {
    return ads::LayoutDesktopOverlay(*desktop, engine::Screen::width(), engine::Screen::height());
  }

  // The texts drawn in the last rendered frame.
  std::vector<std::string> DrawnTexts() {
    // Texts keep the order of the draw commands, so the last one is drawn on top.
    std::vector<std::string> out;
    for (auto& c : e().Service<engine::Renderer>().overlayCommands())
      if (c.kind == engine::DrawCommand::Kind::Text) out.push_back(c.text);
    return out;
  }
  // Compares whole strings: "5" matches the countdown text alone, not a longer text that contains
  // a 5.
  bool Drawn(const std::string& text) {
    auto t = DrawnTexts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }

  // A press and release at `at`, played from the input script in the next frames.
  void Press(engine::Vector2 at) {
    auto& script = e().Service<engine::ScriptedInput>();
    // Half a frame ahead puts the press between two frames. From time T, down falls due at T + 0.5
    // kDt and up at T + 1.5 kDt, so successive frames pick them up, and the third frame run below
    // draws the result.
    double t = e().time.realtimeSinceStartup + kDt / 2;
    for (const char* phase : {"down", "up"}) {
      engine::ScriptEvent ev;
      ev.t = t;
      ev.body = {{"t", t}, {"pointer", phase}, {"x", at.x}, {"y", at.y}};
      script.Add(ev);
      t += kDt;
    }
    Frames(3);
  }

  // A bad index fails the test through EXPECT, since ASSERT cannot be used in a function that
  // returns a value. The bounds check then avoids reading past the end.
  engine::Vector2 HitCentre(size_t i = 0) {
    auto layout = Layout();
    EXPECT_LT(i, layout.hits.size());
    return i < layout.hits.size() ? layout.hits[i].rect.center() : engine::Vector2{};
  }

  engine::DesktopHost* desktop = nullptr;
  PressProbe* probe = nullptr;
};

// The video starts at about 0.3 s. At 0.5 s some 4.8 s remain, shown as 5; at 2 s some 3.3 s
// remain, shown as 4.
TEST_F(DesktopOverlayTest, AVideoShowsItsCountdownAndCloseButton) {
  AdsMgr* m = Open();
  m->RequestRewardVideoAd([] {});
  Seconds(0.5);
  EXPECT_TRUE(Drawn("Rewarded video 101"));
  EXPECT_TRUE(Drawn("5"));
  EXPECT_TRUE(Drawn("Close"));
  Seconds(1.5);
  EXPECT_TRUE(Drawn("4")) << "seconds left, rounded up";
  auto layout = Layout();
  EXPECT_TRUE(layout.blocksInput);
  ASSERT_EQ(layout.hits.size(), 1u);
  EXPECT_EQ(layout.hits[0].target, ads::OverlayHit::Overlay);
}

// The overlay speaks the system language: English to an English system, else the game's Chinese.
struct LanguageCase {
  // Also becomes the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* language;
  const char* video;
  const char* watch;
  const char* close;
  const char* interstitial;
  const char* closesIn;
};
class DesktopOverlayLanguage : public DesktopOverlayTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(DesktopOverlayLanguage, TextsFollowTheSystemLanguage) {
  const LanguageCase& c = GetParam();
  AdsMgr* m = Open(1, "desktop", c.language);
  m->RequestRewardVideoAd([] {});
  Seconds(0.5);
  EXPECT_TRUE(Drawn(c.video));
  EXPECT_TRUE(Drawn(c.watch));
  EXPECT_TRUE(Drawn(c.close));
  // The 5 s video ends about 5.3 s after its request; waiting until 6.5 s leaves the screen free
  // for the interstitial.
  Seconds(6);
  m->RequestNativeInterstitialAd(nullptr);
  Seconds(0.5);
  EXPECT_TRUE(Drawn(c.interstitial));
  EXPECT_TRUE(Drawn(c.closesIn));
}

// The Japanese row covers the fallback: a system language that is neither English nor Chinese
// still gets the Chinese texts.
INSTANTIATE_TEST_SUITE_P(
    Languages, DesktopOverlayLanguage,
    ::testing::Values(LanguageCase{"English", "Rewarded video 101", "Watch to the end to earn the reward", "Close",
                                   "Interstitial 16", "Closes in 3 s"},
                      LanguageCase{"ChineseSimplified", "激励视频 101", "看完视频即可获得奖励", "关闭", "插屏广告 16",
                                   "3 秒后关闭"},
                      LanguageCase{"Japanese", "激励视频 101", "看完视频即可获得奖励", "关闭", "插屏广告 16", "3 秒后关闭"}),
    [](const auto& info) { return std::string(info.param.language); });

// The wait after the press runs past 5.3 s, when the video would have finished by itself, so a
// late payment would be caught too.
TEST_F(DesktopOverlayTest, ClosingTheVideoEarlyPaysNothing) {
  AdsMgr* m = Open();
  int paid = 0;
  m->RequestRewardVideoAd([&] { ++paid; });
  Seconds(1);
  Press(HitCentre());
  EXPECT_EQ(desktop->overlay().kind, OverlayKind::None);
  Seconds(6);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(Drawn("Rewarded video 101"));
  EXPECT_EQ(probe->presses, 0) << "the press on the ad did not reach the game";
}

// Both presses land on the same point, so only the presence of the video decides whether the game
// sees them. The reward comes without a press, once the 5 s have run.
TEST_F(DesktopOverlayTest, AVideoWatchedToTheEndPaysAndPressesBesideTheButtonDoNothing) {
  AdsMgr* m = Open();
  int paid = 0;
  m->RequestRewardVideoAd([&] { ++paid; });
  Seconds(1);
  Press({540, 400});  // on the video, not on its button
  EXPECT_EQ(desktop->overlay().kind, OverlayKind::Video);
  EXPECT_EQ(probe->presses, 0) << "the video covers the game";
  Seconds(4.5);
  EXPECT_EQ(paid, 1);
  Press({540, 400});
  EXPECT_EQ(probe->presses, 1) << "once the video is gone the game gets its presses again";
}

// The press comes well before the 3 s run out, so the close counted here is the button's work and
// not the timer's.
TEST_F(DesktopOverlayTest, AnInterstitialClosesFromItsButton) {
  AdsMgr* m = Open();
  int closes = 0;
  m->RequestNativeInterstitialAd([&] { ++closes; });
  Seconds(0.5);
  EXPECT_TRUE(Drawn("Interstitial 16"));
  EXPECT_TRUE(Drawn("Closes in 3 s"));
  Press(HitCentre());
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Drawn("Interstitial 16"));
}

// A screen that keeps room for the patch ad (an active UI element tagged "PatchAdSlot") gets the
// ad there, with its close button in the slot's corner; once the slot is gone the ad goes back to
// the middle of the screen.
TEST_F(DesktopOverlayTest, APatchAdGoesInTheScreensSlotWhenItHasOne) {
  AdsMgr* m = Open();
  m->RequestWaterFallPatchAd(m->m_PatchAdParam2, [] {});
  Seconds(0.5);
  ASSERT_FALSE(ads::PatchAdSlot().has_value());
  auto* canvas = engine::GameObject::Create("Canvas", nullptr, true);
  canvas->AddComponent<engine::Canvas>()->Awake();
  auto* slot = engine::GameObject::Create("Slot", nullptr, true);
  slot->transform()->SetParent(canvas->transform(), false);
  auto* rt = static_cast<engine::RectTransform*>(slot->transform());
  // Y grows upwards, so this puts the slot's centre 600 below the middle of the screen.
  rt->anchoredPosition = {0, -600};
  rt->sizeDelta = {800, 240};
  slot->tag = "PatchAdSlot";
  Frames(1);
  std::optional<engine::Rect> at = ads::PatchAdSlot();
  ASSERT_TRUE(at.has_value());
  EXPECT_NEAR(at->center().x, engine::Screen::width() / 2.f, 0.5f);
  EXPECT_NEAR(at->center().y, engine::Screen::height() / 2.f - 600, 0.5f);
  EXPECT_NEAR(at->width, 800, 0.5f);
  // Takes the slot as an argument, which the fixture's Layout does not, so one shown ad can be
  // laid out with and without it. If no patch button is found it returns an empty rect, which
  // fails the position checks below.
  auto close = [&](std::optional<engine::Rect> s) {
    for (auto& h : ads::LayoutDesktopOverlay(*desktop, engine::Screen::width(), engine::Screen::height(), s).hits)
      if (h.kind == Kind::Patch) return h.rect;
    return engine::Rect{};
  };
  engine::Rect inSlot = close(at);
  EXPECT_TRUE(inSlot.x >= at->x && inSlot.xMax() <= at->xMax() && inSlot.y >= at->y && inSlot.yMax() <= at->yMax());
  EXPECT_GT(inSlot.x, at->center().x) << "in the slot's top-right corner";
  // The object keeps its tag, but an inactive one no longer counts as a slot.
  slot->SetActive(false);
  EXPECT_FALSE(ads::PatchAdSlot().has_value());
  EXPECT_GT(close(std::nullopt).center().y, engine::Screen::height() * 0.3f) << "over the middle again";
}

TEST_F(DesktopOverlayTest, PlaceholdersAreDrawnAndTheirCloseButtonDismissesThem) {
  AdsMgr* m = Open();
  int closes = 0;
  m->ShowBanner(m->m_BannerAdParam1);
  m->RequestWaterFallPatchAd(m->m_PatchAdParam2, [&] { ++closes; });
  m->ShowFloatIcon();
  Seconds(0.5);
  auto layout = Layout();
  EXPECT_FALSE(layout.blocksInput);
  // Must hold before the map is filled: a repeated kind would overwrite an entry, and looking up a
  // missing one would create an empty rect that could pass the banner check.
  ASSERT_EQ(layout.hits.size(), 3u);
  // The banner along the bottom, the patch over the middle, the icon at the right side.
  std::map<Kind, engine::Rect> closeOf;
  for (auto& h : layout.hits) closeOf[h.kind] = h.rect;
  EXPECT_LT(closeOf[Kind::Banner].yMax(), engine::Screen::height() * 0.15f);
  EXPECT_GT(closeOf[Kind::Patch].center().y, engine::Screen::height() * 0.3f);
  EXPECT_LT(closeOf[Kind::Patch].center().y, engine::Screen::height() * 0.7f);
  EXPECT_GT(closeOf[Kind::FloatIcon].x, engine::Screen::width() * 0.8f);

  Press(closeOf[Kind::Patch].center());
  EXPECT_FALSE(desktop->IsShown(Kind::Patch, 10002));
  EXPECT_EQ(closes, 1) << "the user's dismissal answers onAdClose";
  EXPECT_EQ(probe->presses, 0) << "the press on the close button was the ad's";
  // Dismissing one placeholder leaves the others up.
  EXPECT_TRUE(desktop->IsShown(Kind::Banner, 1200));

  Press({540, 1000});  // beside every placeholder
  EXPECT_EQ(probe->presses, 1);
}

// With a fill rate of 0 the request fails after the answer delay. The toast is up at 0.5 s and
// gone by 3 s, and its text is Chinese although Open sets English.
TEST_F(DesktopOverlayTest, AFailedVideoToastIsDrawnOnTop) {
  AdsMgr* m = Open(0);
  m->RequestRewardVideoAd([] {});
  Seconds(0.5);
  auto texts = DrawnTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "暂无广告资源");
  Seconds(2.5);
  EXPECT_FALSE(Drawn("暂无广告资源")) << "the toast goes after its time";
}

// The panel needs no answer from the SDK, so one frame is enough to draw it. Argument 0 shows the
// privacy policy, 1 the age rating tips.
TEST_F(DesktopOverlayTest, ThePrivacyPanelClosesFromItsButton) {
  AdsMgr* m = Open();
  m->ShowPrivacyDialog(0);
  Frames(1);
  EXPECT_TRUE(Drawn("Privacy policy"));
  Press(HitCentre());
  EXPECT_EQ(desktop->overlay().kind, OverlayKind::None);
  EXPECT_EQ(probe->presses, 0);
}

// The press goes to a fixed point because there is no desktop layout to take a button from.
TEST_F(DesktopOverlayTest, WithAnotherHostNothingIsDrawnOrTaken) {
  AdsMgr* m = Open(1, "none");
  m->ShowPrivacyDialog(0);
  Frames(1);
  EXPECT_TRUE(DrawnTexts().empty());
  Press({540, 960});
  EXPECT_EQ(probe->presses, 1);
}

TEST_F(DesktopOverlayTest, AReplacedRendererStillDrawsTheOverlay) {
  AdsMgr* m = Open();
  m->ShowPrivacyDialog(1);
  Frames(1);
  EXPECT_TRUE(Drawn("Age rating tips"));
  // Drops the old renderer while the panel is open. DrawnTexts fetches the service on each call,
  // so the checks below read the new renderer's commands.
  e().SetService<engine::Renderer>(std::make_unique<engine::Renderer>(e()));
  Frames(2);
  EXPECT_TRUE(Drawn("Age rating tips"));
  int panels = 0;
  // Drawn only tells whether a text appears at least once, so the copies are counted here.
  for (auto& t : DrawnTexts()) panels += t == "Age rating tips";
  EXPECT_EQ(panels, 1) << "drawn once, not once per registration";
}

}  // namespace
}  // namespace adstest

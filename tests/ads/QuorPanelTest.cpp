// The publisher kit's panels in the kit's own scene: the launcher's canvas match, the panels'
// background scaling and margins on the screen sizes of phones and tablets, both button modes,
// the test ad panel and the version text.
#include <gtest/gtest.h>

#include <cmath>

#include "ads/quor/QuorBtn.h"
#include "ads/quor/QuorConfig.h"
#include "ads/quor/QuorLayout.h"
#include "ads/quor/QuorPanel.h"
#include "ads/quor/QuorTestAds.h"
#include "ads/quor/QuorTools.h"
#include "engine/core/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/ads/AdsFixture.h"

namespace adstest {
namespace {

// ---------------------------------------------------------------------------------------------
// The arithmetic.

struct MatchCase {
  float width, height, match;
};

TEST(QuorLayout, LauncherMatchFollowsTheLongerSide) {
  // The expected value is 1 - 1920 / longer side: 2400 gives 0.2, 1920 gives 0 and 1280 gives
  // -0.5. The result may be negative and is not clamped. Turning the screen changes nothing, and a
  // screen without size gives 0 instead of a division by zero.
  for (const MatchCase& c : {MatchCase{2400, 1080, 0.2f}, MatchCase{1080, 2400, 0.2f}, MatchCase{1920, 1080, 0},
                             MatchCase{1080, 1920, 0}, MatchCase{1280, 720, -0.5f}, MatchCase{720, 1280, -0.5f},
                             MatchCase{2732, 2048, 1 - 1920.f / 2732}, MatchCase{0, 0, 0}})
    EXPECT_NEAR(quor::LauncherMatch(c.width, c.height), c.match, 1e-6) << c.width << " x " << c.height;
}

// One background on one canvas, with the factor expected for it; 1 means that it keeps its size.
struct ScaleCase {
  const char* name;
  bool landscape;
  engine::Vector2 canvas, background;
  float scale;
};

// In landscape the height counts: under 0.85 of the canvas height it grows to 0.85, so 900 on 1080
// is scaled by 918 / 900 = 1.02. In portrait the width counts and the target is 0.8: 800 on 1080
// is scaled by 864 / 800 = 1.08, while 900, about 0.83 of the canvas, stays. A background larger
// than needed is not shrunk, and an empty one gives 1 and no division by zero.
TEST(QuorLayout, BackgroundGrowsOnlyWhenTooSmall) {
  for (const ScaleCase& c : {
           ScaleCase{"landscape 900 of 1080 grows to 918", true, {1920, 1080}, {1200, 900}, 918.f / 900},
           ScaleCase{"landscape 1000 of 1080 stays", true, {1920, 1080}, {1200, 1000}, 1},
           ScaleCase{"landscape exactly 0.85 stays", true, {1920, 1080}, {1200, 918}, 1},
           ScaleCase{"landscape reads the height, not the width", true, {1920, 1080}, {100, 1000}, 1},
           ScaleCase{"portrait 800 of 1080 grows to 864", false, {1080, 1920}, {800, 1100}, 864.f / 800},
           ScaleCase{"portrait 900 of 1080 stays", false, {1080, 1920}, {900, 100}, 1},
           ScaleCase{"no size stays", false, {1080, 1920}, {0, 0}, 1},
       })
    EXPECT_NEAR(quor::BackgroundScale(c.landscape, c.canvas, c.background), c.scale, 1e-5) << c.name;
}

// ---------------------------------------------------------------------------------------------
// In the kit's scene.

struct Screen {
  int width, height;
};

// Serves both the tests run over the table of screens and the plain ones, which do not read the
// parameter and take the default size of Load.
class QuorKitScene : public AdsFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  // The screen size is stored before Make, so that the engine starts with it. A failed assertion
  // in here leaves this method alone and not the calling test, which is why the tests still check
  // what they look up afterwards.
  void Load(Screen s = {1080, 1920}) {
    screenWidth = s.width;
    screenHeight = s.height;
    Make("none");
    ASSERT_TRUE(e().Boot("QuorKit"));
    // Gives the scene's objects frames to start and lay themselves out before a test measures or
    // taps them.
    Frames(2);
  }
  void Tap(const std::string& path) {
    auto& script = e().Service<engine::ScriptedInput>();
    std::string error;
    // The tap is timed one step ahead of the present, so it is still to come when the script is
    // read. The frames run below carry the clock past it and let the press, the release and the
    // click take effect.
    const double t = e().time.realtimeSinceStartup + kDt;
    ASSERT_TRUE(script.Parse("{\"t\": " + std::to_string(t) + ", \"tap\": \"" + path + "\"}", error)) << error;
    Frames(4);
  }
  // Null when the launcher is missing, so a test can assert it instead of crashing.
  QuorTools* Tools() {
    engine::GameObject* go = engine::GameObject::Find("QuorTools");
    return go ? go->GetComponent<QuorTools>() : nullptr;
  }
  static engine::Vector2 Size(engine::Component* c) {
    auto* rt = dynamic_cast<engine::RectTransform*>(c->transform());
    // The rect follows from anchors and parent sizes, so the layout is brought up to date before
    // it is read; otherwise a size from before the last change could come back. The result leaves
    // out the object's own scale.
    rt->SyncLayout();
    return {rt->rect().width, rt->rect().height};
  }
};

TEST_P(QuorKitScene, PanelsOpenAndLayOut) {
  const Screen s = GetParam();
  Load(s);
  QuorTools* tools = Tools();
  ASSERT_NE(tools, nullptr);
  auto* scaler = tools->GetComponent<engine::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  // The expected match comes from the same function whose numbers the arithmetic test pins, so
  // this checks that the launcher applies it to the real screen size.
  EXPECT_NEAR(scaler->matchWidthOrHeight, quor::LauncherMatch(s.width, s.height), 1e-6);
  const engine::Vector2 canvas = Size(tools);
  const bool landscape = s.height < s.width;

  // Holds the address of the launcher's field and not its value, because the field is empty until
  // the first tap creates the panel.
  struct Opened {
    const char* button;
    engine::Ref<engine::GameObject>* obj;
  };
  for (Opened o : {Opened{"Canvas/PrivacyButton", &tools->privacyPolicyObj}, Opened{"Canvas/AgeButton", &tools->AgeAppropriateTipsObj}}) {
    // Adds the button's path to failure messages, since both panels run through the same checks.
    SCOPED_TRACE(o.button);
    Tap(o.button);
    engine::GameObject* panelObj = o.obj->get();
    ASSERT_NE(panelObj, nullptr);
    EXPECT_TRUE(panelObj->activeInHierarchy());
    // The panel hangs under the launcher, whose own canvas it is stretched over.
    EXPECT_EQ(panelObj->transform()->parent(), tools->transform());
    EXPECT_EQ(panelObj->transform()->localScale, (engine::Vector3{1, 1, 1}));
    EXPECT_NEAR(Size(panelObj->transform()).x, canvas.x, 0.5) << "stretched over the launcher";
    EXPECT_NEAR(Size(panelObj->transform()).y, canvas.y, 0.5);

    auto* panel = panelObj->GetComponent<QuorPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->panel.get(), nullptr);
    // The background at its image's size, scaled up only when it is too small for the canvas.
    const engine::Vector2 native = panel->config.panel.pixelSize();
    // The scale is not part of this size, so it must equal the image exactly even when the
    // background is enlarged.
    EXPECT_EQ(Size(panel->panel.get()), native);
    const float expected = quor::BackgroundScale(landscape, canvas, native);
    // Both axes get the same factor, which keeps the picture's proportions.
    EXPECT_NEAR(panel->panel->transform()->localScale.x, expected, 1e-5);
    EXPECT_NEAR(panel->panel->transform()->localScale.y, expected, 1e-5);
    // The text area inset by the margins.
    engine::Component* area = panel->content.get();
    // In the privacy policy the margins belong to the mask around the text. In the other panel
    // they belong to the text itself.
    if (auto* privacy = dynamic_cast<QuorPrivacyPolicy*>(panel)) area = privacy->maskView.get();
    ASSERT_NE(area, nullptr);
    const QuorPanelConfig& c = panel->config;
    // The margins are taken from the unscaled image size, so they grow together with the
    // background.
    EXPECT_NEAR(Size(area).x, native.x - c.left - c.right, 0.5);
    EXPECT_NEAR(Size(area).y, native.y - c.top - c.bottom, 0.5);
    EXPECT_EQ(panel->content->text, c.content);
    // Any colour setting other than WHITE is shown as black.
    EXPECT_EQ(panel->content->color, c.color == QuorWordColor::WHITE ? engine::Color::white() : engine::Color::black());
    EXPECT_EQ(panel->close->sprite.pixelSize(), c.close.pixelSize());

    // Closing hides it; opening again shows the same one.
    engine::GameObject* first = panelObj;
    panel->ClosePanel();
    // Closing switches the object off and does not destroy it, so this pointer and the launcher's
    // field stay valid.
    EXPECT_FALSE(first->activeSelf());
    Tap(o.button);
    EXPECT_EQ(o.obj->get(), first);
    EXPECT_TRUE(first->activeSelf());
    // Its close button hides it again; it covers the menu while it shows.
    Tap("QuorTools/" + first->name + "/Panel/Close");
    // It has to be hidden before the loop goes on, or it would lie over the next button and take
    // its tap.
    EXPECT_FALSE(first->activeSelf());
  }
}

// Covers portrait and landscape with the longer side below, at and above 1920, so the launcher's
// match is negative, zero and positive in turn.
INSTANTIATE_TEST_SUITE_P(Screens, QuorKitScene,
                         ::testing::Values(Screen{1080, 1920}, Screen{1080, 2400}, Screen{720, 1280}, Screen{2400, 1080},
                                           Screen{1920, 1080}, Screen{1280, 720}, Screen{2048, 2732}),
                         [](const auto& info) {
                           // Builds names such as 1080x1920; a test name may hold only letters,
                           // digits and underscores.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(QuorKitScene, TheCubeOpensThePrivacyPolicyWhenHitByThePointer) {
  Load();
  QuorTools* tools = Tools();
  ASSERT_NE(tools, nullptr);
  engine::GameObject* cube = engine::GameObject::Find("PrivacyCube");
  ASSERT_NE(cube, nullptr);
  // The cube stands in the world and not on a canvas, so its position is projected through the
  // main camera to get the pixel to press.
  const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(cube->transform()->position());
  auto& script = e().Service<engine::ScriptedInput>();
  std::string error;
  const double t = e().time.realtimeSinceStartup + kDt;
  // A press beside the cube opens nothing; one on it opens the policy.
  ASSERT_TRUE(script.Parse("{\"t\": " + std::to_string(t) + ", \"pointer\": \"down\", \"x\": 60, \"y\": " +
                               std::to_string(at.y) + "}\n{\"t\": " + std::to_string(t + 0.1) +
                               ", \"pointer\": \"up\", \"x\": 60, \"y\": " + std::to_string(at.y) + "}",
                           error))
      << error;
  // Enough frames for both the press and the release 0.1 seconds later, so that the next press
  // starts from a released pointer.
  Frames(12);
  EXPECT_EQ(tools->privacyPolicyObj.get(), nullptr);
  // A press without a release: the cube answers to the pointer going down. Its time lies after the
  // first press and release.
  ASSERT_TRUE(script.Parse("{\"t\": " + std::to_string(t + 0.3) + ", \"pointer\": \"down\", \"x\": " + std::to_string(at.x) +
                               ", \"y\": " + std::to_string(at.y) + "}",
                           error))
      << error;
  Frames(12);
  ASSERT_NE(tools->privacyPolicyObj.get(), nullptr);
  EXPECT_TRUE(tools->privacyPolicyObj->activeSelf());
  EXPECT_EQ(tools->AgeAppropriateTipsObj.get(), nullptr);
}

TEST_F(QuorKitScene, ButtonsOfOtherKindsOpenNothing) {
  Load();
  // The authored button is reused with its kind changed, so the tap is known to reach a working
  // button and the kind alone decides that nothing opens.
  for (auto kind : {QuorBtn::BtnType::AD_CLICK_EVENT, QuorBtn::BtnType::ACCOMPANYING}) {
    auto* btn = engine::GameObject::Find("Canvas/PrivacyButton")->GetComponent<QuorBtn>();
    btn->btnType = kind;
    Tap("Canvas/PrivacyButton");
  }
  EXPECT_EQ(Tools()->privacyPolicyObj.get(), nullptr);
  EXPECT_EQ(Tools()->AgeAppropriateTipsObj.get(), nullptr);
}

TEST_F(QuorKitScene, OneLauncherAndOneTestPanelSurviveSceneLoads) {
  Load();
  engine::GameObject* tools = Tools()->gameObject();
  engine::GameObject* testAds = engine::GameObject::Find("QuorTestAds");
  ASSERT_NE(testAds, nullptr);
  // The same scene again brings its own launcher and test panel, which have to give way to the
  // ones already there.
  e().LoadScene("QuorKit");
  Frames(3);
  EXPECT_EQ(Tools()->gameObject(), tools);
  EXPECT_EQ(engine::GameObject::Find("QuorTestAds"), testAds);
  int launchers = 0, panels = 0;
  // The count runs over all loaded scenes, because the survivors live in the persistent one and a
  // copy would sit in the new one. Objects already marked for destruction are left out.
  for (engine::Scene* scene : e().loadedScenes())
    for (auto& go : scene->objects()) {
      launchers += go->name == "QuorTools" && !go->destroyRequested();
      panels += go->name == "QuorTestAds" && !go->destroyRequested();
    }
  EXPECT_EQ(launchers, 1);
  EXPECT_EQ(panels, 1);
  EXPECT_EQ(tools->scene(), &e().persistentScene());
}

TEST_F(QuorKitScene, ShowsTheKitsVersion) {
  Load();
  auto* text = engine::GameObject::Find("Canvas/Version")->GetComponent<engine::Text>();
  // The text in the scene and the constant are checked separately against the same literal, so a
  // new version has to be changed in the scene, the constant and here.
  EXPECT_EQ(text->text, "Version-3.0.1");
  EXPECT_EQ(QuorConfig::Version, "Version-3.0.1");
}

// ---------------------------------------------------------------------------------------------
// The test ad panel.

class QuorTestAdsScene : public QuorKitScene {
 protected:
  QuorTestAds* Ads() { return engine::GameObject::Find("QuorTestAds")->GetComponent<QuorTestAds>(); }
  // The picture shown is one of the first four authored.
  bool OneOfTheFirstFour(const engine::Sprite& shown) {
    // Compares the picture data by identity, not by look. The second bound keeps the loop inside
    // the list when fewer than four are authored.
    for (int i = 0; i < 4 && i < static_cast<int>(Ads()->ads.size()); ++i)
      if (shown.data() == Ads()->ads[i].data()) return true;
    return false;
  }
};

TEST_F(QuorTestAdsScene, ImitatesTheNativeAdsFromTheMenu) {
  Load();
  QuorTestAds* ads = Ads();
  ASSERT_NE(ads, nullptr);
  // The panel may pick any of the first four pictures, so the checks below ask for one of them and
  // not for a certain one.
  ASSERT_GE(ads->ads.size(), 4u);

  Tap("Canvas/InterstitialButton");
  // Placement 16 is the number under which the menu's button asks for the native interstitial.
  EXPECT_EQ(ads->nowNativeInterstitialParam, 16);
  ASSERT_TRUE(ads->nativeInterstitial->activeSelf());
  EXPECT_TRUE(OneOfTheFirstFour(engine::GameObject::Find("QuorTestAds/NativeInterstitial/Panel")->GetComponent<engine::Image>()->sprite));
  // Closed by its button: hidden, and no paced manager is there to tell.
  Tap("QuorTestAds/NativeInterstitial/Close");
  EXPECT_FALSE(ads->nativeInterstitial->activeSelf());

  Tap("Canvas/PatchButton");
  ASSERT_TRUE(ads->nativePatch->activeSelf());
  EXPECT_TRUE(OneOfTheFirstFour(engine::GameObject::Find("QuorTestAds/NativePatch/Panel")->GetComponent<engine::Image>()->sprite));
  Tap("QuorTestAds/NativePatch/Close");
  EXPECT_FALSE(ads->nativePatch->activeSelf());

  Tap("Canvas/BannerButton");
  ASSERT_TRUE(ads->nativeBanner->activeSelf());
  // The banner carries its picture on its own object, while the interstitial and the patch show
  // theirs on a child named Panel.
  EXPECT_TRUE(OneOfTheFirstFour(ads->nativeBanner->GetComponent<engine::Image>()->sprite));
  ads->CloseNativeBanner();
  EXPECT_FALSE(ads->nativeBanner->activeSelf());
  ads->PlayVideo();
  // The imitated video is checked through its log line alone.
  EXPECT_TRUE(log.Contains("播放"));
  EXPECT_EQ(e().unhandledErrors, 0);
}

TEST_F(QuorTestAdsScene, TheBannerTakesTheBottomCentreInLandscape) {
  for (Screen s : {Screen{2400, 1080}, Screen{1080, 2400}}) {
    Load(s);
    // Looked up anew on each turn, because Load builds the engine and the scene again and pointers
    // from the turn before are no longer valid.
    QuorTestAds* ads = Ads();
    auto* rt = dynamic_cast<engine::RectTransform*>(ads->nativeBanner->transform());
    // The top left corner and a size of 300 by 50 differ from the landscape result, so a banner
    // left alone and one that was moved can be told apart.
    rt->anchorMin = rt->anchorMax = {0, 1};  // wherever it was authored
    rt->sizeDelta = {300, 50};
    ads->ShowNativeBanner();
    const bool landscape = s.height < s.width;
    // On 2400 by 1080 the banner is moved and resized to 1000 by 150. On 1080 by 2400 it keeps the
    // anchors and size set above.
    EXPECT_EQ(rt->anchorMin, landscape ? engine::Vector2(0.5f, 0) : engine::Vector2(0, 1)) << s.width;
    EXPECT_EQ(rt->anchorMax, landscape ? engine::Vector2(0.5f, 0) : engine::Vector2(0, 1));
    EXPECT_EQ(rt->sizeDelta, landscape ? engine::Vector2(1000, 150) : engine::Vector2(300, 50));
  }
}

}  // namespace
}  // namespace adstest

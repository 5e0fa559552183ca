// Ink as a player goes through it: the home screen, next, skip, retry and home, the hint panel,
// the stories (moving objects, the camera swinging into perspective with the background attached
// once), the sounds that follow the player across levels and end on the way back to the hub.
#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "shell/back/BackKey.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "games/ink/CanvasScript.h"
#include "games/ink/MainScene.h"
#include "engine/kits/particles/ParticleBurst.h"
#include "games/ink/StoryObjects.h"
#include "games/ink/soundmanager.h"
#include "shell/hub/EventCenter.h"
#include "tests/games/ink/InkFixture.h"

namespace inktest {
namespace {

constexpr int kLast = 178 + GameInk::kShippedLevels - 1;

class InkFlows : public InkFixture {
 protected:
  void Solve(int level) {
    Draw(Solution(level)["stroke"]);
    ASSERT_TRUE(Revealed()) << "level " << level;
  }
  void Complete(int level) {
    Solve(level);
    Run(5);
    ASSERT_TRUE(Completed());
  }
  std::string Label() { return Find("Canvas/LevelText")->GetComponent<engine::Text>()->text; }
  // The first level with a story of this kind ("" for a plain reveal level).
  static int Level(const std::string& kind) {
    for (int k = 1; k <= GameInk::kShippedLevels; ++k)
      if (Solution(k)["storyKind"] == kind) return k;
    return 0;
  }
};

TEST_F(InkFlows, FreshInstallOpensTheFirstLevelLabelledOne) {
  Make();
  ASSERT_TRUE(Boot("InkMainMenu"));
  EXPECT_EQ(Find("Home")->GetComponent<GameInk::MainScene>()->levelBound, kLast + 1);
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 178);
  EXPECT_EQ(Label(), "关卡 1");
}

TEST_F(InkFlows, EveryLevelIsLabelledWithItsNumber) {
  Make();
  for (int k = 1; k <= GameInk::kShippedLevels; ++k) {
    ASSERT_TRUE(Boot("InkLevel" + std::to_string(k)));
    EXPECT_EQ(Label(), "关卡 " + std::to_string(k));
    // The bound of advancing in every shipped scene is one past the last shipped level.
    EXPECT_EQ(Find("Canvas")->GetComponent<GameInk::CanvasScript>()->levelBound, kLast + 1);
  }
}

TEST_F(InkFlows, NextStoresTheNextLevelAndTheStartButtonResumesThere) {
  Make();
  ASSERT_TRUE(Boot("InkLevel1"));
  Complete(1);
  Tap("Canvas/LevelComplete/NextButton");
  EXPECT_EQ(SceneNumber(), 179);
  EXPECT_EQ(Stored(), 179);
  Tap("Canvas/HomeButton");
  EXPECT_EQ(SceneName(), "InkMainMenu");
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 179);
}

TEST_F(InkFlows, NextOnTheLastShippedLevelGoesHomeAndTheStartButtonOpensTheFirstAgain) {
  Make();
  ASSERT_TRUE(Boot("InkLevel" + std::to_string(GameInk::kShippedLevels)));
  ASSERT_EQ(SceneNumber(), kLast);
  Complete(GameInk::kShippedLevels);
  Tap("Canvas/LevelComplete/NextButton");
  EXPECT_EQ(SceneName(), "InkMainMenu");
  EXPECT_EQ(Stored(), 178);
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 178);
}

TEST_F(InkFlows, SkipAdvancesOnlyWhenTheRewardedVideoCompletes) {
  Make("scripted");
  ASSERT_TRUE(Boot("InkLevel3"));
  Tap("Canvas/SkipButton");
  EXPECT_EQ(scripted->Count("showWaterFallRewardAd(101)"), 1);
  Run(3);
  HostAnswer("onAdFailed", 101);
  EXPECT_EQ(SceneNumber(), 180) << "no completion, no skip";
  EXPECT_EQ(Stored(), -1);
  HostAnswer("onAdComplete", 101);
  EXPECT_EQ(SceneNumber(), 181);
  EXPECT_EQ(Stored(), 181);
  HostAnswer("onAdComplete", 101);
  EXPECT_EQ(SceneNumber(), 181) << "a repeated completion for the old level skips nothing more";
}

TEST_F(InkFlows, SkipOnTheLastLevelGoesHome) {
  Make("none");
  ASSERT_TRUE(Boot("InkLevel" + std::to_string(GameInk::kShippedLevels)));
  Tap("Canvas/SkipButton");
  EXPECT_EQ(SceneName(), "InkMainMenu");
  EXPECT_EQ(Stored(), 178);
}

TEST_F(InkFlows, TheHintPanelOpensWithAnInterstitialAndCloses) {
  Make("scripted");
  ASSERT_TRUE(Boot("InkLevel2"));
  EXPECT_FALSE(Active("Canvas/HintPanel"));
  Tap("Canvas/HintButton");
  EXPECT_TRUE(Active("Canvas/HintPanel"));
  EXPECT_FALSE(Active("Canvas/HintButton"));
  EXPECT_EQ(scripted->Count("showWaterFallInterstitialAd(16)"), 1);
  Tap("Canvas/HintPanel/CloseButton");
  EXPECT_FALSE(Active("Canvas/HintPanel"));
  EXPECT_TRUE(Active("Canvas/HintButton"));
  EXPECT_EQ(scripted->Count("showWaterFallInterstitialAd(16)"), 1) << "closing asks for no ad";
}

TEST_F(InkFlows, RetryAndReloadStartTheLevelAgain) {
  Make();
  ASSERT_TRUE(Boot("InkLevel4"));
  Complete(4);
  Tap("Canvas/LevelComplete/ReplayButton");
  EXPECT_EQ(SceneNumber(), 181);
  EXPECT_TRUE(Active("FaultyObject"));
  EXPECT_FALSE(Active("RealObject"));
  Tap("Canvas/RetryButton");
  EXPECT_EQ(SceneNumber(), 181);
  EXPECT_EQ(Stored(), -1);
}

// The chosen behaviour: a second success on a solved level is ignored. Drawn again while the story
// and the bursts still run, or after the complete panel is up, the stroke replays nothing: one
// story, one set of bursts, one patch ad and one interstitial for the level.
TEST_F(InkFlows, ASecondSuccessOnASolvedLevelIsIgnored) {
  struct Case {
    std::string kind;   // the story of the level ("" for a plain reveal)
    double againAfter;  // seconds after the first success that the stroke is drawn again
  };
  for (const Case& c : {Case{"", 0.5}, Case{"", 5}, Case{"move", 0.8}, Case{"move", 6}}) {
    SCOPED_TRACE(c.kind + " again after " + std::to_string(c.againAfter));
    int level = Level(c.kind);
    ASSERT_GT(level, 0);
    Make("scripted");
    ASSERT_TRUE(Boot("InkLevel" + std::to_string(level)));
    int solvedBefore = log.Count("Ink: level solved");  // the log runs on across the cases
    Solve(level);
    Run(c.againAfter);
    Draw(Solution(level)["stroke"]);
    Run(7);
    EXPECT_TRUE(Completed());
    EXPECT_EQ(scripted->Count("showWaterFallPatchAd(10007)"), 1);
    EXPECT_EQ(scripted->Count("showWaterFallInterstitialAd(16)"), 1) << "one interstitial with the complete panel";
    EXPECT_EQ(log.Count("Ink: level solved") - solvedBefore, 1);
  }
}

TEST_F(InkFlows, TheBurstsThrowSparksThatFadeAway) {
  Make();
  int plain = Level("");
  ASSERT_TRUE(Boot("InkLevel" + std::to_string(plain)));
  Solve(plain);
  Run(1.0);
  auto* burst = Find("ParticleM")->GetComponent<engine::ParticleBurst>();
  ASSERT_TRUE(Active("ParticleM"));
  EXPECT_GT(burst->alive(), 0);
  Run(3);
  EXPECT_EQ(burst->alive(), 0);
}

// A moving-object story: the real object drives off, the camera swings into perspective a second
// later and the background is attached to it once.
TEST_F(InkFlows, AMovingObjectStorySwingsTheCameraWithTheBackgroundAttachedOnce) {
  Make();
  int story = Level("move");
  ASSERT_GT(story, 0);
  ASSERT_TRUE(Boot("InkLevel" + std::to_string(story)));
  auto* cam = Find("Main Camera")->GetComponent<engine::Camera>();
  auto* mover = Manager()->realObject.get();
  Play(Stroke(Solution(story)["stroke"]), 0);
  ASSERT_TRUE(Revealed());
  engine::Vector3 start = mover->transform()->position();
  EXPECT_TRUE(cam->orthographic);
  Run(0.3);
  EXPECT_FALSE(Manager()->objectMove) << "the object waits half a second";
  Run(0.4);
  EXPECT_TRUE(Manager()->objectMove);
  EXPECT_TRUE(cam->orthographic) << "the camera waits a second";
  Run(0.5);
  EXPECT_TRUE(Manager()->objectMove);
  EXPECT_FALSE(cam->orthographic);
  auto* target = Find("CamTarget")->transform();
  EXPECT_LT(engine::Vector3::Distance(cam->transform()->position(), target->position()), 0.01f);
  auto* bg = Find("Main Camera/Background");
  ASSERT_NE(bg, nullptr) << "the background follows the perspective camera";
  EXPECT_NEAR(bg->transform()->localPosition.z, 39.3f, 1e-4);
  EXPECT_NEAR(bg->transform()->localScale.x, 3, 1e-5);
  EXPECT_NEAR(bg->transform()->localScale.z, 5, 1e-5);
  EXPECT_TRUE(Manager()->once);
  // Moved away by something else, it is not attached a second time.
  bg->transform()->SetParent(nullptr);
  Run(1);
  EXPECT_EQ(bg->transform()->parent(), nullptr);
  Run(2.5);
  EXPECT_TRUE(Completed());
  EXPECT_GT(engine::Vector3::Distance(mover->transform()->position(), start), 1.f) << "the object moved";
}

// The dancers' story: the DJ starts at once with the object's sound, the camera switches at once,
// and the dancers dance.
TEST_F(InkFlows, TheDancersStoryStartsTheDJAndTheDancers) {
  Make();
  int story = Level("dancers");
  ASSERT_GT(story, 0);
  ASSERT_TRUE(Boot("InkLevel" + std::to_string(story)));
  auto* dj = Manager()->characterAnimation.get();
  ASSERT_NE(dj, nullptr);
  auto* d1 = Find("Dancer1")->GetComponent<engine::Animator>();
  auto* d2 = Find("Dancer2")->GetComponent<engine::Animator>();
  Run(0.5);
  EXPECT_EQ(d1->GetInteger("Animate"), 0) << "no dancing before the picture is complete";
  EXPECT_TRUE(d1->GetCurrentAnimatorStateInfo().IsName("Idle"));
  Solve(story);
  EXPECT_EQ(dj->GetInteger("CharacterAnimate"), 1);
  EXPECT_FALSE(Find("Main Camera")->GetComponent<engine::Camera>()->orthographic) << "the camera switched at once";
  Run(0.5);
  for (auto* d : {d1, d2}) {
    EXPECT_EQ(d->GetInteger("Animate"), 1);
    EXPECT_TRUE(d->GetCurrentAnimatorStateInfo().IsName("Dance"));
  }
  EXPECT_TRUE(dj->GetCurrentAnimatorStateInfo().IsName("Scratch"));
  Run(4.5);
  EXPECT_TRUE(Completed());
}

// The hit story: the repaired car drives into the character, which falls and is thrown; the
// character step then turns the onlooker and the camera closes in on the focus.
TEST_F(InkFlows, TheCarHitsTheCharacterWhichFallsAndIsThrown) {
  Make();
  int story = Level("hit");
  ASSERT_GT(story, 0);
  ASSERT_TRUE(Boot("InkLevel" + std::to_string(story)));
  auto* zombie = Find("Zombie");
  auto* zanim = zombie->GetComponent<engine::Animator>();
  auto* kid = Manager()->characterAnimation.get();
  engine::Vector3 zstart = zombie->transform()->position();
  Solve(story);
  Run(1.3);
  EXPECT_EQ(zanim->GetInteger("Zanim"), 1) << "the car reached the character";
  Run(0.3);
  EXPECT_TRUE(zanim->GetCurrentAnimatorStateInfo().IsName("Fall"));
  Run(1.6);
  EXPECT_GT(zombie->transform()->position().x, zstart.x + 0.5f) << "thrown by the push";
  EXPECT_EQ(kid->GetInteger("CharacterAnimate"), Manager()->characterAnimationNumber);
  EXPECT_NEAR(kid->transform()->localEulerAngles().y, (float)Manager()->characterRotationValue, 0.5f);
  EXPECT_TRUE(Manager()->cameraMove);
  EXPECT_TRUE(Active("RealObject")) << "objectHide keeps the car";
  Run(1.0);
  auto* cam = Find("Main Camera")->transform();
  EXPECT_LT(engine::Vector3::Distance(cam->position(), Find("CamFocus")->transform()->position()), 0.11f);
  Run(1.0);
  EXPECT_TRUE(Completed());
}

// Every story keeps its payoff in the frame: when the complete panel shows, what the story is
// about is still on the screen: the struck character where a car hits one (the camera closes in
// on where it is thrown), else everything that moved or dances and the kicked ball.
TEST_F(InkFlows, EveryStoryEndsWithItsPayoffInTheFrame) {
  int stories = 0;
  for (int k = 1; k <= GameInk::kShippedLevels; ++k) {
    json sol = Solution(k);
    if (!sol["story"].get<bool>()) continue;
    ++stories;
    SCOPED_TRACE(sol["scene"].get<std::string>());
    Make();
    ASSERT_TRUE(Boot(sol["scene"]));
    Solve(k);
    for (int i = 0; i < 100 && !Completed(); ++i) Run(0.1);
    ASSERT_TRUE(Completed());
    std::vector<engine::Transform*> actors;
    for (auto* z : engine::FindObjectsOfType<GameInk::Zombie>()) actors.push_back(z->transform());
    if (actors.empty()) {
      for (auto* m : engine::FindObjectsOfType<GameInk::MoveObject>()) {
        if (m->transform()->children().empty()) actors.push_back(m->transform());
        for (engine::Transform* part : m->transform()->children()) actors.push_back(part);
      }
      for (auto* d : engine::FindObjectsOfType<GameInk::DJCharacters>()) actors.push_back(d->transform());
      for (auto* k : engine::FindObjectsOfType<GameInk::BallKick>())
        if (k->ball) actors.push_back(k->ball->transform());
    }
    ASSERT_FALSE(actors.empty());
    auto* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    for (auto* t : actors) {
      engine::Vector3 v = cam->WorldToViewportPoint(t->position());
      EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << t->gameObject()->name << " at viewport " << v.x << ", " << v.y;
    }
  }
  EXPECT_GE(stories, 12);
}

TEST_F(InkFlows, TheSoundObjectsFollowThePlayerAcrossLevelsAndEndOnTheWayToTheHub) {
  Make();
  ASSERT_TRUE(Boot("InkMainMenu"));
  auto* sm = GameInk::soundmanager::instance.get();
  auto* music = GameInk::BackgroundSound::instance.get();
  ASSERT_NE(sm, nullptr);
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->GetComponent<engine::AudioSource>()->isPlaying());
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 178);
  EXPECT_EQ(GameInk::soundmanager::instance.get(), sm) << "the first copy stays; the level's copy went";
  EXPECT_EQ(GameInk::BackgroundSound::instance.get(), music);
  EXPECT_EQ(engine::FindObjectsOfType<GameInk::soundmanager>().size(), 1u);
  Tap("Canvas/HomeButton");
  ASSERT_EQ(SceneName(), "InkMainMenu");
  Tap("Canvas/ExitToMain");
  EXPECT_FALSE(GameInk::soundmanager::instance);
  EXPECT_FALSE(GameInk::BackgroundSound::instance);
  EXPECT_TRUE(engine::FindObjectsOfType<GameInk::BackgroundSound>().empty()) << "no Ink music in the hub";
  EXPECT_EQ(SceneName(), "GameBox");
}

TEST_F(InkFlows, TheDrawSoundLoopsWhileTheStrokeGrows) {
  Make();
  ASSERT_TRUE(Boot("InkLevel1"));
  auto* as = GameInk::soundmanager::instance->As.get();
  auto ev = Stroke(Solution(1)["stroke"]);
  json up = ev.back();
  ev.pop_back();
  Play(ev, 0);
  EXPECT_TRUE(as->isPlaying());
  EXPECT_TRUE(as->loop);
  EXPECT_EQ(as->clip.name(), GameInk::soundmanager::instance->draw.name());
  up["t"] = 0;
  Play({up}, 0);
  EXPECT_FALSE(as->loop);
}

TEST_F(InkFlows, AStoredLevelOutsideTheLevelsOpensTheFirst) {
  for (int stored : {kLast + 1, 500, 177, -3}) {
    Make();
    ASSERT_TRUE(Boot("InkMainMenu"));
    engine::PlayerPrefs::SetInt("InkLevel No. ", stored);
    Tap("Canvas/StartButton");
    EXPECT_EQ(SceneNumber(), 178) << "stored " << stored;
  }
}

TEST_F(InkFlows, ProgressSurvivesARestart) {
  auto dir = std::filesystem::temp_directory_path() / ("ink-progress-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Make("none", dir.string());
  ASSERT_TRUE(Boot("InkLevel5"));
  Complete(5);
  Tap("Canvas/LevelComplete/NextButton");
  Make("none", dir.string());
  ASSERT_TRUE(Boot("InkMainMenu"));
  Tap("Canvas/StartButton");
  EXPECT_EQ(SceneNumber(), 183);
  std::filesystem::remove_all(dir);
}

TEST_F(InkFlows, TheCameraFitsKnownPhoneScreens) {
  struct Case { int w, h; float size; };
  for (Case c : {Case{720, 1280, 5}, Case{1080, 2400, 6}, Case{1080, 2340, 6}, Case{1080, 1920, 5}, Case{800, 1280, 5}}) {
    engine::EngineConfig cfg;
    cfg.screenWidth = c.w;
    cfg.screenHeight = c.h;
    engine::Engine e(cfg);
    e.settings.Set("host", "none");
    ASSERT_TRUE(e.Boot("InkLevel1"));
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, c.size) << c.w << "x" << c.h;
  }
}

// The kick of an animation event: the ball leaves its holder, falls and flies off.
TEST_F(InkFlows, AKickFreesTheBallAndThrowsIt) {
  Make();
  ASSERT_TRUE(Boot("InkLevel1"));
  auto* holder = engine::GameObject::Create("Kicker");
  auto* ball = engine::GameObject::Create("Ball");
  ball->transform()->SetParent(holder->transform(), false);
  auto* rb = ball->AddComponent<engine::Rigidbody>();
  rb->useGravity = false;
  ball->AddComponent<engine::SphereCollider>();
  auto* kick = holder->AddComponent<GameInk::BallKick>();
  kick->ball = ball;
  kick->rb = rb;
  kick->ballDirection = {300, 200, 0};
  Run(0.2);
  engine::Vector3 start = ball->transform()->position();
  EXPECT_NEAR(start.x, 0, 1e-4) << "held still before the kick";
  ASSERT_TRUE(kick->CallMethod("Kick"));
  EXPECT_EQ(ball->transform()->parent(), nullptr);
  EXPECT_TRUE(rb->useGravity);
  Run(0.5);
  EXPECT_GT(ball->transform()->position().x, start.x + 0.5f);
}

// With `destroy`, the character also removes the car that hit it and the objects named with it.
TEST_F(InkFlows, ADestroyingCharacterRemovesTheCarAndItsObjects) {
  Make();
  ASSERT_TRUE(Boot("InkLevel1"));
  auto* car = engine::GameObject::Create("Car");
  car->tag = "Car";
  car->transform()->localPosition = {-3, 0, 0};
  auto* crb = car->AddComponent<engine::Rigidbody>();
  crb->isKinematic = true;
  car->AddComponent<engine::BoxCollider>();
  auto* extra = engine::GameObject::Create("Smoke");
  auto* z = engine::GameObject::Create("Walker");
  auto* zrb = z->AddComponent<engine::Rigidbody>();
  zrb->useGravity = false;
  z->AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto* zombie = z->AddComponent<GameInk::Zombie>();
  zombie->rb = zrb;
  zombie->destroy = true;
  zombie->objects = extra;
  zombie->characterPosition = {1, 0, 0};
  engine::Ref<engine::GameObject> carRef(car), extraRef(extra);
  Run(0.2);
  EXPECT_TRUE(carRef && extraRef);
  car->transform()->localPosition = {0, 0, 0};  // drives into the character
  Run(0.3);
  EXPECT_FALSE(carRef);
  EXPECT_FALSE(extraRef);
  EXPECT_GT(z->transform()->position().x, 0.05f);
}

// The ball kick: once the goal is drawn the kicker swings once, its clip's event frees the ball
// (a 3D body), which flies into the goal and stays there. It lies on the pitch's solid 3D
// collider from the start, never sinks below it, is stopped by the net and rests in the goal, in
// the frame, when the complete panel shows.
TEST_F(InkFlows, TheKickedBallFliesIntoTheGoalAndStaysAboveThePitch) {
  Make();
  int story = Level("kick");
  ASSERT_GT(story, 0);
  ASSERT_TRUE(Boot("InkLevel" + std::to_string(story)));
  auto* ball = Find("Kicker/Ball");
  ASSERT_NE(ball, nullptr);
  auto* rb = ball->GetComponent<engine::Rigidbody>();
  const float radius = ball->GetComponent<engine::SphereCollider>()->radius;
  // What holds the ball up: the first collider under it, along a ray down through it.
  engine::Vector3 start = ball->transform()->position();
  engine::Ray down;
  down.origin = start + engine::Vector3{0, 1, 0};
  down.direction = {0, -1, 0};
  engine::Collider* floor = nullptr;
  float pitch = 0;
  for (auto& hit : engine::Physics::RaycastAll(down, 4))
    if (hit.collider->gameObject() != ball) {
      floor = hit.collider;
      pitch = hit.point.y;
      break;
    }
  ASSERT_NE(floor, nullptr) << "nothing under the ball";
  EXPECT_EQ(floor->gameObject()->name, "Pitch");
  EXPECT_FALSE(floor->isTrigger);
  EXPECT_NEAR(start.y - radius, pitch, 0.02f) << "the ball lies on the pitch";
  auto* kicker = Manager()->characterAnimation.get();
  Solve(story);
  float lowest = 1e9f, furthest = -1e9f;
  for (int i = 0; i < 400 && !Completed(); ++i) {
    E().Frame(kDt);
    lowest = std::min(lowest, ball->transform()->position().y - radius);
    furthest = std::max(furthest, ball->transform()->position().x + radius);
  }
  ASSERT_TRUE(Completed());
  EXPECT_EQ(ball->transform()->parent(), nullptr) << "the kick freed the ball";
  EXPECT_TRUE(rb->useGravity);
  EXPECT_TRUE(kicker->GetCurrentAnimatorStateInfo().IsName("Cheer")) << "one kick, then the kicker cheers";
  EXPECT_GE(lowest, pitch - 0.03f) << "the ball sank into the pitch";
  // In the goal: past the front post, short of the net, at rest.
  float post = Find("RealObject/Frame")->GetComponent<engine::LineRenderer>()->GetPosition(0).x;
  float net = Find("RealObject/NetBack")->transform()->position().x;
  engine::Vector3 at = ball->transform()->position();
  EXPECT_GT(at.x, post);
  EXPECT_LT(furthest, net) << "the ball went through the net";
  EXPECT_LT(rb->velocity().magnitude(), 0.3f);
  engine::Vector3 v = engine::Camera::main()->WorldToViewportPoint(at);
  EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << "viewport " << v.x << ", " << v.y;
}

// A kick far harder than the level's, straight at the net or down at the pitch, still cannot
// carry the ball through either: the ball sweeps its path each step (continuous collision).
TEST_F(InkFlows, AKickFarHarderThanTheLevelsDoesNotPassThroughTheNetOrThePitch) {
  struct Case {
    engine::Vector3 force;
  };
  for (Case c : {Case{{4000, 0, 0}}, Case{{2500, -2500, 0}}}) {
    SCOPED_TRACE(std::to_string(c.force.x) + ", " + std::to_string(c.force.y));
    Make();
    int story = Level("kick");
    ASSERT_TRUE(Boot("InkLevel" + std::to_string(story)));
    auto* kick = Find("Kicker")->GetComponent<GameInk::BallKick>();
    kick->ballDirection = c.force;
    auto* ball = Find("Kicker/Ball");
    Solve(story);
    float net = Find("RealObject/NetBack")->transform()->position().x;
    float lowest = 1e9f, furthest = -1e9f;  // of the ball's centre
    for (int i = 0; i < 120; ++i) {
      E().Frame(kDt);
      lowest = std::min(lowest, ball->transform()->position().y);
      furthest = std::max(furthest, ball->transform()->position().x);
    }
    EXPECT_GT(lowest, -1.2f) << "through the pitch";
    EXPECT_LT(furthest, net) << "through the net";
  }
}

TEST_F(InkFlows, TheTopBarSpansTheScreenOnEveryPhoneShape) { ExpectTopBarSpansEveryShape("InkLevel1", "Canvas/TopBar"); }

// When the complete panel shows, the level's view moves into the screen above it and the patch ad
// goes in the panel's room for it: on every phone shape neither covers the finished picture (the
// heart, the star; on a story level where the story ends: the kicked ball in the goal), and the
// ad covers no button.
TEST_F(InkFlows, TheCompletePanelAndItsPatchAdLeaveThePictureAndTheButtonsClear) {
  struct Case {
    int level;
    std::vector<std::string> pictures;
  };
  const int kick = Level("kick");
  for (auto shape : linegametest::kShapes)
    for (const Case& c : {Case{1, {"RealObject"}}, Case{9, {"RealObject"}}, Case{kick, {"Ball"}}}) {
      SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h) + " level " + std::to_string(c.level));
      MakeWithDesktopAds(shape);
      ASSERT_TRUE(Boot("InkLevel" + std::to_string(c.level)));
      Draw(OnThisScreen(Solution(c.level)["stroke"], 5));
      ASSERT_TRUE(Revealed());
      for (int i = 0; i < 100 && !Completed(); ++i) Run(0.1);
      ASSERT_TRUE(Completed());
      Run(1.0);  // the view has eased above the panel, the patch ad is up
      ExpectResultLayout(c.pictures, "Canvas/LevelComplete", "Canvas/TopBar", 10007);
    }
}

// A stroke the finger drew that reaches too few checkpoints sounds a fail, the complete panel the
// game's win; a tap on a button is no try and stays silent, and a solved level fails no more.
TEST_F(InkFlows, AWinAndAFailedStrokeHaveTheirOwnSoundsAndATapHasNone) {
  Make();
  ASSERT_TRUE(Boot("InkLevel1"));
  Tap("Canvas/HintButton");
  Tap("Canvas/HintPanel/CloseButton");
  EXPECT_EQ(Plays("ink/fail"), 0);
  Draw(Solution(1)["tooShort"]);
  EXPECT_FALSE(Revealed());
  EXPECT_EQ(Plays("ink/fail"), 1);
  Complete(1);
  EXPECT_EQ(Plays("ink/win"), 1);
  Draw(Solution(1)["tooShort"]);
  EXPECT_EQ(Plays("ink/fail"), 1);
}

// The back key closes the hint panel first and leaves the level only with the next press; on the
// complete panel it presses the panel's home button, as on the other games' result panels: the
// patch ad closes and the level is left for the home.
TEST_F(InkFlows, BackClosesTheHintPanelAndOnTheCompletePanelGoesHome) {
  Make("scripted");
  ASSERT_TRUE(Boot("InkLevel2"));
  Tap("Canvas/HintButton");
  ASSERT_TRUE(Active("Canvas/HintPanel"));
  ASSERT_TRUE(BackKey::Route());
  Run(0.2);
  EXPECT_FALSE(Active("Canvas/HintPanel"));
  EXPECT_TRUE(Active("Canvas/HintButton"));
  EXPECT_EQ(SceneName(), "InkLevel2");
  Complete(2);
  auto* cam = engine::Camera::main();
  EXPECT_LT(cam->rect.height, 1.f) << "the view made room for the panel";
  ASSERT_TRUE(BackKey::Route());
  Run(0.5);
  EXPECT_EQ(SceneName(), "InkMainMenu");
  EXPECT_EQ(scripted->Count("closeWaterFallPatchAd(10007)"), 1);
}

// Every way off a completed level closes the patch ad shown with the complete panel, so it does
// not stay over the next screen.
TEST_F(InkFlows, EveryWayOffACompletedLevelClosesItsPatchAd) {
  struct Case {
    const char* button;
    const char* scene;
  };
  for (const Case& c : {Case{"Canvas/LevelComplete/HomeButton", "InkMainMenu"}, Case{"Canvas/LevelComplete/ReplayButton", "InkLevel1"},
                        Case{"Canvas/RetryButton", "InkLevel1"}, Case{"Canvas/LevelComplete/NextButton", "InkLevel2"}}) {
    SCOPED_TRACE(c.button);
    Make("scripted");
    ASSERT_TRUE(Boot("InkLevel1"));
    Complete(1);
    ASSERT_EQ(scripted->Count("showWaterFallPatchAd(10007)"), 1);
    Tap(c.button);
    EXPECT_EQ(SceneName(), c.scene);
    EXPECT_EQ(scripted->Count("closeWaterFallPatchAd(10007)"), 1);
  }
}

TEST_F(InkFlows, TheHomeShowsTheHubPictureWithIdleMotionUnlessMotionIsReduced) {
  ExpectHomePictureInMotion("InkMainMenu", "神笔一画");
}

}  // namespace
}  // namespace inktest

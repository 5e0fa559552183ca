/*
 * Runs the level's buttons and sounds and moves between level scenes. Other components reach it
 * through the static Instance, set in Awake and cleared in OnDestroy, as a plug does for its fail
 * sound. Progress is kept as a scene number in the store, apart from the scene being played, so
 * next, skip and loop each decide what happens to both.
 */
#include "games/knot/ui.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "games/knot/KnotAds.h"

namespace GameKnot {

engine::Ref<ui> ui::Instance;
int ui::addNo = 0;

namespace {
// Statics outlive the scenes, so a reset hook puts them back to their starting values. The comma
// expression registers the hook while this constant is initialized and then yields true.
const bool kReset = (engine::Engine::AddResetHook([] {
                       ui::Instance = nullptr;
                       ui::addNo = 0;
                     }),
                     true);
int ActiveScene() { return engine::SceneManager::GetActiveScene().buildIndex; }
int StoredLevel() { return engine::PlayerPrefs::GetInt(kLevelKey, kFirstLevelScene); }
}  // namespace

void ui::Awake() {
  // The first live HUD keeps the place; a second one waking meanwhile does not replace it.
  if (!Instance) Instance = this;
  if (engine::Camera* cam = engine::Camera::main()) {
    engine::Transform* t = cam->transform();
    // Only x and y are set; the camera keeps the depth the scene gave it.
    t->localPosition = {0.1f, 2.3f, t->localPosition.z};
  }
  engine::PlayerPrefs::HasKey(kLevelKey);  // the store opens before the first frame, not mid-frame
}

void ui::OnDestroy() {
  // A HUD that never became Instance must not clear the one in use.
  if (Instance.get() == this) Instance = nullptr;
}

void ui::Start() {
  // A clip given by the scene wins; the default is loaded only into an empty slot.
  if (!winSound) winSound = engine::AudioClip::Load("knot/win");
  if (!failSound) failSound = engine::AudioClip::Load("knot/fail");
  if (skipBtn && skipPos) skipBtn->transform()->SetPosition(skipPos->position());
  // The privacy and age panels are bound in the scene; the buttons' own listeners do nothing.
  if (priBtn) priBtn->onClick.AddListener([] {});
  if (ageBtn) ageBtn->onClick.AddListener([] {});
}

void ui::PlayOnce(const engine::AudioClip& clip) {
  if (sounds && clip) sounds->PlayOneShot(clip);
}

void ui::Update() {
  if (engine::Input::GetMouseButtonDown(0) && helppanel && helppanel->activeSelf()) {
    engine::Debug::Log("on to off");
    closehelppanel();
  }
}

void ui::helppanelon() {
  RequestNativeInterstitialAd();
  RequestWaterFallPatchAd(&AdsMgr::m_PatchAdParam4);
  if (helppanel) helppanel->SetActive(true);
}

void ui::closehelppanel() {
  ClosePatchAd(&AdsMgr::m_PatchAdParam4);
  if (helppanel) helppanel->SetActive(false);
}

void ui::nextlevel() {
  RequestNativeInterstitialAd2();
  ClosePatchAd(&AdsMgr::m_PatchAdParam5);
  // addNo alternates between 0 and 1: from 0 it becomes 1, and from 1 it returns to 0. Being
  // static, it carries over the scene load below.
  addNo = addNo == 1 ? 0 : addNo + 1;
  engine::Debug::Log("addNo " + std::to_string(addNo));
  int n = ActiveScene();
  if (n >= lastLevel) looplevel();
  else engine::SceneManager::LoadScene(n + 1);
}

void ui::looplevel() {
  // The store is rewound along with the scene, so the stored level and the one being played both
  // start over.
  engine::PlayerPrefs::SetInt(kLevelKey, kFirstLevelScene);
  engine::SceneManager::LoadScene(kFirstLevelScene);
}

void ui::restart() {
  RequestNativeInterstitialAd2();
  ClosePatchAd(&AdsMgr::m_PatchAdParam4);
  ClosePatchAd(&AdsMgr::m_PatchAdParam5);
  engine::SceneManager::LoadScene(ActiveScene());
}

void ui::PlayBtn() { RequestNativeInterstitialAd2(); }

void ui::SkipBtn() {
  // With the stored level at the end there is nothing further to unlock, so the game loops without
  // asking for a video.
  if (StoredLevel() >= lastLevel) {
    looplevel();
    return;
  }
  RequestRewardVideoAd(AdsMgr::OwnedBy(this, [this] {
    if (skipped_) return;
    skipped_ = true;
    ClosePatchAd(&AdsMgr::m_PatchAdParam4);
    ClosePatchAd(&AdsMgr::m_PatchAdParam5);
    // The store and the scene advance separately. With 130 stored while scene 128 is played, and
    // lastLevel beyond both, the store becomes 131 and scene 129 loads.
    engine::PlayerPrefs::SetInt(kLevelKey, StoredLevel() + 1);
    int n = ActiveScene();
    // Skipping the last level (whatever the store says) goes round to the first.
    if (n >= lastLevel) looplevel();
    else engine::SceneManager::LoadScene(n + 1);
  }));
}

}  // namespace GameKnot

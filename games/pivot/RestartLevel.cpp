/*
 * Handles a level's buttons and keeps its saved progress and tip count. Start looks up one
 * RotateMe and the Rotateit of the scene; Help then reads the pending piece from the first, and
 * the mathematics buttons act on both. The tip count is read into index at start and written back
 * when it changes, so index and the store stay in step. Note and CloseTip form a pair: one slides
 * the note in and locks its button, the other slides it back, takes a tip and unlocks the button.
 */
#include "games/pivot/RestartLevel.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/kits/tapturn/TapTurn.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "games/pivot/PivotAds.h"
#include "games/pivot/RotateMe.h"
#include "games/pivot/Rotateit.h"

namespace GamePivot {

void RestartLevel::Reflect(engine::Reflector<RestartLevel>& r) {
  r.Field("LevelNum", &RestartLevel::LevelNum);
  r.Field("helpIndicator", &RestartLevel::helpIndicator);
  r.Field("_helpPos", &RestartLevel::_helpPos);
  r.Field("NoteObject", &RestartLevel::NoteObject);
  r.Field("NoteOBJPos", &RestartLevel::NoteOBJPos);
  r.Field("NoteBtn", &RestartLevel::NoteBtn);
  r.Field("_moveEase", &RestartLevel::_moveEase);
  r.Field("TipPanel", &RestartLevel::TipPanel);
  r.Field("lastLevel", &RestartLevel::lastLevel);
  r.Method("ReloadLevel", &RestartLevel::ReloadLevel);
  r.Method("Home", &RestartLevel::Home);
  r.Method("NextLevel", &RestartLevel::NextLevel);
  r.Method("Help", &RestartLevel::Help);
  r.Method("Get3Help", &RestartLevel::Get3Help);
  r.Method("Note", &RestartLevel::Note);
  r.Method("CloseTip", &RestartLevel::CloseTip);
  r.Method("Get1Tip", &RestartLevel::Get1Tip);
  r.Method("MathAnswer", &RestartLevel::MathAnswer);
  r.Method("MathTip", &RestartLevel::MathTip);
  r.Method("TipClose", &RestartLevel::TipClose);
  r.Method("Privacy_Policy", &RestartLevel::Privacy_Policy);
}

void OpenPrivacyPolicy() {
  // The address comes from the settings; an empty one is only logged and nothing is opened.
  std::string url = engine::Engine::Current().settings.GetString("privacyUrl");
  if (url.empty()) engine::Debug::Log("no privacy page set (privacyUrl)");
  else engine::Application::OpenURL(url);
}

namespace {
int ActiveScene() { return engine::SceneManager::GetActiveScene().buildIndex; }
}  // namespace

void RestartLevel::Awake() {
  width = (float)engine::Screen::width();
  height = (float)engine::Screen::height();
  engine::kits::FitCameraToScreen(engine::Camera::main(), true);
  engine::PlayerPrefs::HasKey(kTipsKey);  // opens the store before the first frame
}

void RestartLevel::Start() {
  index = StoredTips(0);
  // Taken before the note can move, because CloseTip slides it back to this position.
  if (NoteObject) originalNotePos = NoteObject->transform()->position();
  SaveLvlno = ActiveScene();
  // Scene 284 shows as level 1 and scene 334 as level 51.
  if (auto* t = LevelNum.get()) t->text = "关卡 " + std::to_string(SaveLvlno - 283);
  _rotateme = engine::FindObjectOfType<RotateMe>();
  _rotateit = engine::FindObjectOfType<Rotateit>();
  // Help points at a pending piece by its identifier; every tapping level needs a position per piece.
  if (_rotateit && !_rotateit->mathematics)
    for (auto* me : engine::FindObjectsOfType<RotateMe>())
      if (me->instObjArrayValue < 0 || me->instObjArrayValue >= (int)_helpPos.size())
        engine::Engine::Current().ReportContentError("RestartLevel: " + me->gameObject()->name + " is piece " +
                                                     std::to_string(me->instObjArrayValue) + " but _helpPos holds " +
                                                     std::to_string(_helpPos.size()));
}

void RestartLevel::Update() {
  // deactive is a one-time request: the next Update hides the indicator and clears the flag, so a
  // later Help can show the indicator again.
  if (!deactive) return;
  if (helpIndicator) helpIndicator->SetActive(false);
  deactive = false;
}

void RestartLevel::ReloadLevel() {
  RequestNativeInterstitialAd2();
  ClosePatchAd();
  // Loading the active scene again rebuilds the level from its start; the stored level is not
  // touched.
  engine::SceneManager::LoadScene(ActiveScene());
}

void RestartLevel::Home() {
  RequestNativeInterstitialAd();
  engine::SceneManager::LoadScene(kHomeScene);
}

void RestartLevel::NextLevel() {
  RequestNativeInterstitialAd2();
  ClosePatchAd();
  // On scene 300 with the default lastLevel, 301 is stored and loaded. On 334 the store goes back
  // to 284 and the home scene opens, so the next start from there is the first level.
  if (ActiveScene() < lastLevel) {
    engine::PlayerPrefs::SetInt(kLevelKey, SaveLvlno + 1);
    engine::SceneManager::LoadScene(ActiveScene() + 1);
  } else {
    engine::PlayerPrefs::SetInt(kLevelKey, kFirstLevelScene);
    engine::SceneManager::LoadScene(kHomeScene);
  }
}

void RestartLevel::Help() {
  RequestNativeInterstitialAd();
  // helpPosID stays 0 until a first identifier is removed from that piece's list; after that it is
  // the last one still pending. Without a piece, entry 0 is used.
  int id = _rotateme ? _rotateme->helpPosID : 0;
  engine::Debug::Log("helpPosID " + std::to_string(id));
  // Checked before indexing, since a missing entry would read past the vector. The indicator and
  // helpClicked are then left as they were.
  if (id < 0 || id >= (int)_helpPos.size()) {
    engine::Debug::LogError("RestartLevel: no help position for piece " + std::to_string(id) + " (" + std::to_string(_helpPos.size()) +
                            " in _helpPos)");
    return;
  }
  if (helpIndicator) {
    // The positions are in the space of the indicator's parent, not in world space.
    helpIndicator->transform()->localPosition = _helpPos[id];
    helpIndicator->SetActive(true);
  }
  helpClicked = true;
}

void RestartLevel::Note() {
  RequestNativeInterstitialAd();
  // Locked until CloseTip runs, so a second press cannot start another closing timer meanwhile.
  if (auto* b = NoteBtn.get()) b->interactable = false;
  if (NoteObject && NoteOBJPos)
    engine::DOMove(NoteObject->transform(), NoteOBJPos->transform()->position(), 0.3f).SetEase(_moveEase).SetLink(this);
  StartCoroutine(CloseLater());
}

engine::Coroutine RestartLevel::CloseLater() {
  // Counted from the press, so after the 0.3 second slide the note rests in view for about 3.2
  // seconds.
  co_await engine::WaitForSeconds(3.5);
  CloseTip();
}

void RestartLevel::CloseTip() {
  if (NoteObject) engine::DOMove(NoteObject->transform(), originalNotePos, 0.3f).SetLink(this);
  // One tip is taken, never going below zero: 3 becomes 2, and 0 stays 0.
  index = std::max(index - 1, 0);
  engine::PlayerPrefs::SetInt(kTipsKey, index);
  if (auto* b = NoteBtn.get()) b->interactable = true;
}

void RestartLevel::Get1Tip() {
  // Sets the count to exactly 1 whatever it held, so the next CloseTip brings it to 0.
  index = 1;
  engine::PlayerPrefs::SetInt(kTipsKey, 1);
}

void RestartLevel::MathAnswer() {
  // The answer is judged in RotateMe::MathProblems; without a piece in the scene nothing happens.
  if (auto* m = _rotateme.get()) m->MathProblems();
}

void RestartLevel::MathTip() {
  if (TipPanel) TipPanel->SetActive(true);
  // The countdown flag is held for as long as the panel is open; TipClose must follow to release
  // it.
  if (auto* r = _rotateit.get()) r->stopCountDown = true;
}

void RestartLevel::TipClose() {
  if (TipPanel) TipPanel->SetActive(false);
  if (auto* r = _rotateit.get()) r->stopCountDown = false;
}

void RestartLevel::Privacy_Policy() { OpenPrivacyPolicy(); }

}  // namespace GamePivot

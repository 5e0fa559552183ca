/*
 * Switches between the play, tips and completion panels and fills their texts for the current
 * level. Each UI_On method shows its own panel and hides the other two, so it can be called from
 * whichever panel is open. The question text doubles as a puzzle piece: UiControllers decides
 * whether it takes clicks and counts as the answer, and QuestionManagers handles the press and the
 * drag.
 */
#include "games/riddle/UiControllers.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "games/riddle/FileControl.h"
#include "games/riddle/GameControllers.h"
#include "games/riddle/RiddleAds.h"

using engine::Vector2;
using engine::Vector3;

engine::Ref<UiControllers> UiControllers::Instance;

namespace {
const bool kReset = (engine::Engine::AddResetHook([] { UiControllers::Instance = nullptr; }), true);

int ShownLevel() {
  GameControllers* gc = GameControllers::Instance.get();
  // The controller counts levels from 0 while texts and file lookups count from 1: _level 4 is
  // shown as 5. Without a controller it is 1.
  return (gc ? gc->_level : 0) + 1;
}
}  // namespace

void UiControllers::Awake() {
  // The first live copy keeps the handle; a later one does not replace it.
  if (!Instance) Instance = this;
}

void UiControllers::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void UiControllers::UI_OnGamePlay() {
  Show(_panelGamePlay.get(), true);
  Show(_panelTips.get(), false);
  Show(_panelCompleteLv.get(), false);
  int n = ShownLevel();
  if (txt_Level) txt_Level->text = std::to_string(n);
  if (txt_QusName) txt_QusName->text = "题目" + (txt_Level ? txt_Level->text : std::to_string(n)) + ":";
  FileControl* files = FileControl::Instance.get();
  // No file control or no entry for the level gives an empty question rather than the previous
  // level's text.
  if (txt_Question) txt_Question->text = files ? files->GetQuestion(n).value_or("") : "";
  HideTextShowCountNum();
}

void UiControllers::UI_OnShowTips() {
  Show(_panelTips.get(), true);
  Show(_panelGamePlay.get(), false);
  Show(_panelCompleteLv.get(), false);
  FileControl* files = FileControl::Instance.get();
  if (txt_Tips) txt_Tips->text = files ? files->GetTips(ShownLevel()).value_or("") : "";
}

void UiControllers::UI_OnCompleteLv() {
  Show(_panelCompleteLv.get(), true);
  Show(_panelGamePlay.get(), false);
  Show(_panelTips.get(), false);
  // A level may leave the question text scaled, turned or hidden; this puts it back.
  CanDrag_TxtQuestion(false);
}

void UiControllers::HideTextShowCountNum() {
  for (auto& t : _arrTextShowCountNum)
    if (t && t->gameObject()->activeSelf()) t->gameObject()->SetActive(false);
}

void UiControllers::CanDrag_TxtQuestion(bool can) {
  if (!txt_Question) return;
  txt_Question->raycastTarget = can;
  // Turning dragging on stops here, so the text keeps its present look; only turning it off resets
  // scale, rotation and visibility.
  if (can) return;
  engine::Transform* t = txt_Question->transform();
  t->localScale = Vector3(1, 1, 1);
  t->localRotation = engine::Quaternion::identity();
  txt_Question->gameObject()->SetActive(true);
}

// Sets both halves together: the text must receive the press, and _isRight makes that press the
// right answer.
void UiControllers::CheckClickUiRight(bool bo) {
  if (!txt_Question) return;
  txt_Question->raycastTarget = bo;
  if (auto* q = txt_Question->GetComponent<QuestionManagers>()) q->_isRight = bo;
}

void UiControllers::Skipbtn() {
  // The skip is passed as the completion callback, so the level moves on from there and not from
  // the button press itself.
  Riddle::RequestRewardVideoAd(AdsMgr::OwnedBy(this, [this] { ToSkip(); }));
}

void UiControllers::ToSkip() {
  if (GameControllers* gc = GameControllers::Instance.get()) gc->Btn_OnPlay();
  engine::Debug::Log("跳关");
}

Vector2 UiControllers::QuestionWorldPoint() const {
  if (!txt_Question) return {};
  Vector3 p = txt_Question->transform()->position();
  // The text's position is a screen point and has to be converted before use among world objects.
  return GameControllers::ScreenToWorld({p.x, p.y});
}

void QuestionManagers::OnPointerDown(engine::PointerEventData& e) {
  Vector3 p = transform()->position();
  // Remembers where the text was grabbed so it does not jump to the pointer. With the text at
  // (100, 50) and the pointer at (90, 40) the offset is (10, 10); dragging to (200, 100) puts the
  // text at (210, 110).
  _offset = Vector2(p.x, p.y) - e.position;
  if (_isRight)
    if (GameControllers* gc = GameControllers::Instance.get()) gc->EffectCheck(true, Vector2(p.x, p.y), false);
}

void QuestionManagers::OnDrag(engine::PointerEventData& e) {
  GameControllers* gc = GameControllers::Instance.get();
  if (gc && gc->_stopDrag) return;
  Vector2 to = e.position + _offset;
  Vector3 p = transform()->position();
  transform()->SetPosition(Vector3(to.x, to.y, p.z));
}

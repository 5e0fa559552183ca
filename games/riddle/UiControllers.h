#pragma once
// The gameplay scene's three panels (playing, tip, level complete), the level number, title,
// question and tip texts, the skip paid by a rewarded video, and the question text lent to the
// puzzles: some levels drag it or take a press on it as the answer.
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

class UiControllers : public engine::Component {
 public:
  static engine::Ref<UiControllers> Instance;

  engine::Ref<engine::GameObject> _panelGamePlay;
  engine::Ref<engine::GameObject> _panelTips;
  engine::Ref<engine::GameObject> _panelCompleteLv;
  engine::Ref<engine::Text> txt_Level;
  engine::Ref<engine::Text> txt_QusName;
  engine::Ref<engine::Text> txt_Question;
  engine::Ref<engine::Text> txt_Tips;
  std::vector<engine::Ref<engine::Text>> _arrTextShowCountNum;

  void Awake() override;
  void OnDestroy() override;

  void UI_OnGamePlay();
  void UI_OnShowTips();
  void UI_OnCompleteLv();
  void HideTextShowCountNum();
  void CanDrag_TxtQuestion(bool can);
  void CheckClickUiRight(bool bo);
  void Skipbtn();
  void ToSkip();

  // Where the question text stands in the world (its screen position seen through the main
  // camera, z = 0): the puzzles that use the text as an object compare this with their objects.
  engine::Vector2 QuestionWorldPoint() const;

  static void Reflect(engine::Reflector<UiControllers>& r) {
    r.Field("_panelGamePlay", &UiControllers::_panelGamePlay);
    r.Field("_panelTips", &UiControllers::_panelTips);
    r.Field("_panelCompleteLv", &UiControllers::_panelCompleteLv);
    r.Field("txt_Level", &UiControllers::txt_Level);
    r.Field("txt_QusName", &UiControllers::txt_QusName);
    r.Field("txt_Question", &UiControllers::txt_Question);
    r.Field("txt_Tips", &UiControllers::txt_Tips);
    r.Field("_arrTextShowCountNum", &UiControllers::_arrTextShowCountNum);
    r.Method("UI_OnGamePlay", &UiControllers::UI_OnGamePlay);
    r.Method("UI_OnShowTips", &UiControllers::UI_OnShowTips);
    r.Method("UI_OnCompleteLv", &UiControllers::UI_OnCompleteLv);
    r.Method("Skipbtn", &UiControllers::Skipbtn);
    r.Method("ToSkip", &UiControllers::ToSkip);
  }

 private:
  static void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
  }
};

// On the question text: a press on it can be the right answer, and it can be dragged.
class QuestionManagers : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler {
 public:
  bool _isRight = false;
  engine::Vector2 _offset;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;

  static void Reflect(engine::Reflector<QuestionManagers>& r) { r.Field("_isRight", &QuestionManagers::_isRight); }
};

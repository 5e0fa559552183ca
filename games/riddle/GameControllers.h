#pragma once
// The one controller of the gameplay scene "RiddleGamePlay": it creates the current level from
// its template, turns presses into a picked scene object, moves and scales picked objects, gives
// the level's one verdict (right or wrong) with its effect, runs the completion sequence, spends
// and earns tips and carries out the next, reload and home buttons.
//
// Level scripts, pads and boards read its picked object and per-level flags every frame; it runs
// first in every frame (execution order), then the level scripts, then the answer objects.
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace engine {
class Collider2D;
}

class GameControllers : public engine::Component {
 public:
  static engine::Ref<GameControllers> Instance;
  static constexpr int kExecutionOrder = -100;

  engine::Ref<engine::GameObject> tipButton;
  engine::Ref<engine::GameObject> tipButtonVideo;
  engine::Ref<engine::Text> txtKey;
  std::vector<engine::Prefab> _ArrLevel;
  int _level = 0;
  engine::Ref<engine::GameObject> _objectLevel;
  engine::Prefab _effectTouch;
  engine::Prefab _effectRight;
  engine::Prefab _effectWrong;
  engine::Ref<engine::GameObject> _curentObject;
  bool _checkCanDrag = false;
  engine::Vector2 _tempPosMouse;
  engine::Vector2 _mOffset;
  bool _checkComplete = false;
  bool _checkFalse = false;
  bool _checkDone = false;
  bool _stopDrag = false;
  engine::Vector3 lastPos;
  engine::Vector3 delta;

  int executionOrder() const override { return kExecutionOrder; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Picking and moving.
  engine::GameObject* ChooseObject();
  void TouchDown();
  void DragObject(engine::Component* _object);
  void TouchUp(bool check, engine::Vector2 pos);
  void EffectTouch();
  void EffectCheck(bool check, engine::Vector2 Pos, bool toWorld);
  void ScaleControl(engine::Component* _object, float minSize, float maxSize);
  bool IsMouseOverUi();
  float GetSpeedMouseDrag();
  void ButtonAnim();
  // The ordered 2D pick: of the colliders at the point, the topmost sprite by sorting layer and
  // order (the first hit on a tie). A zero direction tests the point itself.
  static engine::GameObject* Raycast2DWithOrder(engine::Vector2 origin, engine::Vector2 direction, float distance, int layerMask);

  void InitLevel(int Lv);
  void ProcessCompleteLv();
  void GetKey();

  // Buttons.
  void Btn_Tips();
  void Btn_Tips_Process();
  void Btn_OnPlay();
  void Btn_Reload1();
  void Btn_Reload();
  void Btn_BackHome();

  // Pointer helpers shared by the level scripts and boards: the pointer (the mouse, or the first
  // touch) on the virtual screen and in the world (z = 0).
  static engine::Vector2 PointerScreen();
  static engine::Vector2 ScreenToWorld(engine::Vector2 screen);
  static engine::Vector2 WorldToScreen(engine::Vector3 world);
  static engine::Vector2 PointerWorld() { return ScreenToWorld(PointerScreen()); }

  static void Reflect(engine::Reflector<GameControllers>& r) {
    r.Field("tipButton", &GameControllers::tipButton);
    r.Field("tipButtonVideo", &GameControllers::tipButtonVideo);
    r.Field("txtKey", &GameControllers::txtKey);
    r.Field("_ArrLevel", &GameControllers::_ArrLevel);
    r.Field("_effectTouch", &GameControllers::_effectTouch);
    r.Field("_effectRight", &GameControllers::_effectRight);
    r.Field("_effectWrong", &GameControllers::_effectWrong);
    r.Method("ProcessCompleteLv", &GameControllers::ProcessCompleteLv);
    r.Method("Btn_Tips", &GameControllers::Btn_Tips);
    r.Method("Btn_Tips_Process", &GameControllers::Btn_Tips_Process);
    r.Method("Btn_OnPlay", &GameControllers::Btn_OnPlay);
    r.Method("Btn_Reload1", &GameControllers::Btn_Reload1);
    r.Method("Btn_Reload", &GameControllers::Btn_Reload);
    r.Method("Btn_BackHome", &GameControllers::Btn_BackHome);
    r.Method("GetKey", &GameControllers::GetKey);
  }

 private:
  void Scale(engine::Component* _object, float size, float lower, float upper);
};

#pragma once
// A Pivot level's buttons: restart, home, next (which saves the level), the help indicator over
// the next pending piece, the tip note, the mathematics tip panel and the privacy page; the level
// label; the camera fitted to the screen.
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "games/pivot/PivotLevels.h"

namespace GamePivot {

class Rotateit;
class RotateMe;

class RestartLevel : public engine::Component {
 public:
  int SaveLvlno = 0;
  engine::Ref<engine::Text> LevelNum;
  engine::Ref<engine::GameObject> helpIndicator;
  std::vector<engine::Vector3> _helpPos;
  bool helpClicked = false;
  int count = 1;
  bool deactive = false;
  engine::Ref<engine::GameObject> NoteObject;
  engine::Ref<engine::GameObject> NoteOBJPos;
  engine::Vector3 originalNotePos;
  engine::Ref<engine::Button> NoteBtn;
  int index = 0;
  engine::Ease _moveEase = engine::Ease::Linear;
  engine::Ref<engine::GameObject> TipPanel;
  float width = 0;
  float height = 0;
  int lastLevel = kLastLevelScene;  // next on this scene goes home and starts over
  engine::Ref<RotateMe> _rotateme;
  engine::Ref<Rotateit> _rotateit;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ReloadLevel();
  void Home();
  void NextLevel();
  void Help();
  void Get3Help() {}  // the help mode stays 1
  void Note();
  void CloseTip();
  void Get1Tip();
  void MathAnswer();
  void MathTip();
  void TipClose();
  void Privacy_Policy();

  static void Reflect(engine::Reflector<RestartLevel>& r);

 private:
  engine::Coroutine CloseLater();
};

// Opens the privacy page of the setting "privacyUrl" (logged when there is none).
void OpenPrivacyPolicy();

}  // namespace GamePivot

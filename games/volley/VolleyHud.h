#pragma once
// Glue between the shared HUD template and the level scene it is placed in: the level label and
// the task text come from the scene's LevelInfo, and the Task panel's button reaches the scene's
// GameManager (a template cannot refer to objects of the scene it lands in).
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "games/volley/GameModel.h"

namespace GameVolley {

// On the level scene's GameManager object: what the level asks of the player, in words.
// Its `mode` is the mode the scene belongs to: the menus set the same one before they open it, and
// a scene opened any other way (a test, the runner's --scene) plays in its own mode.
class LevelInfo : public engine::Component {
 public:
  std::string task;
  GameModel mode = GameModel::Normal;
  static void Reflect(engine::Reflector<LevelInfo>& r) {
    r.Field("task", &LevelInfo::task);
    r.Field("mode", &LevelInfo::mode);
  }
};

class VolleyHud : public engine::Component {
 public:
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> taskText;
  // Half the arena's width in world units that every screen shows whole (the walls at +-4.9): a
  // screen narrower than 9:16 gets a larger orthographic size instead of cut-off side walls.
  float arenaHalfWidth = 5.4f;

  void Start() override;
  void TaskNext();

  static void Reflect(engine::Reflector<VolleyHud>& r) {
    r.Field("levelText", &VolleyHud::levelText);
    r.Field("taskText", &VolleyHud::taskText);
    r.Field("arenaHalfWidth", &VolleyHud::arenaHalfWidth);
    r.Method("TaskNext", &VolleyHud::TaskNext);
  }
};

// A button's way to open a panel: shows the object it sits on.
class PanelShow : public engine::Component {
 public:
  void Show() { gameObject()->SetActive(true); }
  static void Reflect(engine::Reflector<PanelShow>& r) { r.Method("Show", &PanelShow::Show); }
};

// The orthographic size that shows `halfHeight` and at least `halfWidth` on a screen of `aspect`.
float FittedOrthographicSize(float halfHeight, float halfWidth, float aspect);

// "关卡 7" in Normal; the extra modes name themselves ("人质 7"); Task stages add "-3".
std::string LevelLabel(GameModel mode, int levelID, int stage);

}  // namespace GameVolley

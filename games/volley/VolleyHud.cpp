/*
 * Fits the camera to the arena and fills the HUD labels once at Start, then passes the Task
 * button's click to the GameManager.
 */
#include "games/volley/VolleyHud.h"

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "games/volley/GameManager.h"
#include "games/volley/SC_Global.h"

namespace GameVolley {

std::string LevelLabel(GameModel mode, int levelID, int stage) {
  std::string n = std::to_string(levelID);
  switch (mode) {
    case GameModel::Normal: return "关卡 " + n;
    case GameModel::GoodPeople: return "人质 " + n;
    case GameModel::Grenade: return "手雷 " + n;
    case GameModel::AvoidPlayer: return "躲避 " + n;
    case GameModel::Task: return "任务 " + n + "-" + std::to_string(stage);
  }
  return n;
}

// With half width 5.4, an aspect of 0.5625 needs 9.6, so an authored 9.6 stays; at 0.45 it grows
// to 12. The small tolerance absorbs float rounding, and a zero or negative aspect keeps the
// authored size.
float FittedOrthographicSize(float halfHeight, float halfWidth, float aspect) {
  // The authored size stands unless the screen is noticeably narrower (9:16 keeps it exactly).
  if (aspect <= 0 || halfWidth / aspect <= halfHeight + 1e-3f) return halfHeight;
  return halfWidth / aspect;
}

void VolleyHud::Start() {
  engine::Camera* cam = engine::Camera::main();
  if (cam && cam->orthographic) cam->orthographicSize = FittedOrthographicSize(cam->orthographicSize, arenaHalfWidth, cam->aspect());
  GameManager* gm = GameManager::instance.get();
  // The camera is already fitted by now; only the labels need a GameManager.
  if (!gm) return;
  if (levelText) levelText->text = LevelLabel(SC_Global::gameModel, gm->levelID, SC_Global::taskLevel);
  if (taskText)
    if (auto* info = gm->GetComponent<LevelInfo>()) taskText->text = info->task;
}

void VolleyHud::TaskNext() {
  if (GameManager* gm = GameManager::instance.get()) gm->TaskNextButtonOnClick();
  else engine::Debug::LogWarning("TaskNext: no GameManager in this scene");
}

}  // namespace GameVolley

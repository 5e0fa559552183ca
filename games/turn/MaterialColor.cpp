/*
 * Runs the win as a chain of coroutines. Update waits for RotateMe to raise changeMaterialColor
 * and starts ChangeColor; that starts CameraMove at the pipe numbered pipesCount, and CameraMove
 * ends by starting PanelWin. Nothing here clears levelCompleteBool, which keeps Update from
 * starting the chain again on later frames.
 */
#include "games/turn/MaterialColor.h"

#include "engine/core/Engine.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Mesh.h"
#include "games/turn/TurnAds.h"
#include "games/turn/TurnLevels.h"

namespace GameTurn {

void MaterialColor::Start() {
  if (!waterfallingsound) waterfallingsound = GetComponent<engine::AudioSource>();
  _rotateme = engine::FindObjectOfType<RotateMe>();
  _playanim = engine::FindObjectOfType<PlayAnim>();
  // The wave ends, and the win follows, at the pipe numbered pipesCount: a count the network does
  // not reach would leave a solved level without its win.
  int pipes = objParent ? objParent->transform()->childCount() : 0;
  if (pipesCount < 1 || pipesCount > pipes)
    engine::Engine::Current().ReportContentError("MaterialColor: pipesCount " + std::to_string(pipesCount) + " but " + std::to_string(pipes) +
                            " pipes under objParent");
}

void MaterialColor::Update() {
  if (_rotateme && _rotateme->changeMaterialColor && !levelCompleteBool) {
    levelCompleteBool = true;
    StartCoroutine(ChangeColor());
  }
}

engine::Coroutine MaterialColor::ChangeColor() {
  if (!objParent) co_return;
  // The list is copied before the first wait, because the loop spans many frames and the children
  // could change between them; an entry that is null at its turn is skipped.
  std::vector<engine::Ref<engine::Transform>> pipes;
  for (auto* c : objParent->transform()->children()) pipes.emplace_back(c);
  for (int index = 0; index < (int)pipes.size(); ++index) {
    co_await engine::WaitForSeconds(0.08);
    engine::Transform* pipe = pipes[index].get();
    if (!pipe) continue;
    // The pipe's first child holds its drawn parts; every renderer there takes the water colour.
    if (engine::Transform* body = pipe->GetChild(0))
      for (auto* r : body->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
        r->SetColor("_Color", _material.color);
    engine::Debug::Log(std::to_string(index));
    // index counts from 0: with pipesCount 12 this matches at index 11, about 12 x 0.08 = 0.96 s
    // after the start. The loop does not stop here, so further pipes are still coloured while
    // CameraMove runs.
    if (index + 1 == pipesCount) {
      for (auto& w : waterflow) {
        if (!w) continue;
        w->SetActive(true);
        if (auto* s = waterfallingsound.get()) s->Play();
      }
      StartCoroutine(CameraMove());
    }
  }
}

engine::Coroutine MaterialColor::CameraMove() {
  co_await engine::WaitForSeconds(0.5);
  camMove = true;
  co_await engine::WaitForSeconds(1);
  if (auto* a = _playanim.get()) a->AnimPlay();
  StartCoroutine(PanelWin());
}

engine::Coroutine MaterialColor::PanelWin() {
  RequestPatchAd();
  RequestNativeInterstitialAd();
  int here = engine::SceneManager::GetActiveScene().buildIndex;
  // Stored ahead of the wait, so the next level is already set if the scene is left before the
  // panel opens.
  engine::PlayerPrefs::SetInt(kLevelKey, NextLevelScene(here, lastLevel));
  co_await engine::WaitForSeconds(2);
  if (_canvasStuff) _canvasStuff->SetActive(false);
  if (_winpanel) _winpanel->SetActive(true);
}

}  // namespace GameTurn

#include "games/sketch/checker.h"

#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/sketch/DrawLine.h"
#include "games/sketch/SketchAds.h"
#include "games/sketch/SketchLevels.h"
#include "games/sketch/hint.h"

namespace GameSketch {
namespace {
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// Whether the finger drew a stroke (it grew by a few points), rather than tapped: a tap on a
// button or beside the picture is not a failed try.
bool StrokeDrawn() {
  auto* d = engine::FindObjectOfType<DrawLine>();
  return d && d->currentLine && d->fingerPositions.size() >= 4;
}
}  // namespace

void checker::Start() {
  if (auto* panel = engine::GameObject::Find("Canvas/WinPanel")) nextlevelbutton = panel;
  else engine::Debug::LogWarning("checker: no win panel at Canvas/WinPanel");
  // A level without checkpoints would be won by any tap; say so rather than let it pass silently.
  if (totalpoint <= 0) engine::Debug::LogWarning("checker: totalpoint is " + std::to_string(totalpoint) + " in this level");
  kAds.SetWin(false);
  presentcount = 0;
  Show(hintbutton, true);
  Show(nextlevelbutton, false);
  Show(first, true);
  Show(second, false);
  Show(stars, false);
}

void checker::Update() {
  if (!engine::Input::GetMouseButtonUp(0)) return;
  if (presentcount == totalpoint && !kAds.IsWin()) {
    Win();
    return;
  }
  // A count that differs, or a release after the win: the next stroke starts afresh.
  if (!kAds.IsWin() && StrokeDrawn()) Play(failClip);
  kAds.SetWin(false);
  presentcount = 0;
}

void checker::Win() {
  kAds.SetWin(true);
  kAds.RequestWaterFallPatchAd();
  kAds.RequestNativeInterstitialAd();
  Show(first, false);
  Show(second, true);
  Show(stars, true);
  Show(hintbutton, false);
  Show(nextlevelbutton, true);
  engine::Debug::Log("KX" + (nextlevelbutton ? nextlevelbutton->name : std::string()));
  if (auto* h = GetComponent<hint>()) h->turnoffagain();
  engine::PlayerPrefs::SetInt(kLevelKey, engine::SceneManager::GetActiveScene().buildIndex + 1);
  Play(winClip);
}

void checker::Play(const engine::AudioClip& clip) {
  if (sounds && clip) sounds->PlayOneShot(clip);
}

}  // namespace GameSketch

/*
 * Keeps one launcher alive and opens its two panels. Awake either yields to a launcher that
 * already exists or takes the name, sets the canvas match and survives scene loads. After that
 * each public show method hands its own template and object slot to Show.
 */
#include "ads/quor/QuorTools.h"

#include "ads/quor/QuorLayout.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr const char* kName = "QuorTools";
}

void QuorTools::Awake() {
  // Runs before the name and canvas are touched, so a duplicate leaves without changing anything
  // but itself.
  for (engine::Scene* scene : engine::Engine::Current().loadedScenes())
    for (auto& go : scene->objects())
      if (go.get() != gameObject() && go->name == kName && !go->destroyRequested()) {
        engine::Object::Destroy(gameObject());
        return;
      }
  // The name is an address: QuorBtn sends its messages to it and QuorPanel looks up the canvas by
  // it.
  gameObject()->name = kName;
  if (auto* scaler = GetComponent<engine::CanvasScaler>()) {
    scaler->matchWidthOrHeight =
        quor::LauncherMatch(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    scaler->Apply();
  }
  engine::Object::DontDestroyOnLoad(gameObject());
}

void QuorTools::ShowPrivacyPolicy() { Show(privacyPolicy, privacyPolicyObj); }
void QuorTools::ShowAgeAppropriateTips() { Show(AgeAppropriateTips, AgeAppropriateTipsObj); }

void QuorTools::Show(const engine::Prefab& prefab, engine::Ref<engine::GameObject>& obj) {
  // obj refers to the caller's own slot, so a panel made here is found again on the next call.
  if (!obj) {
    if (!prefab) {
      engine::Debug::LogError("QuorTools: no panel template authored");
      return;
    }
    obj = engine::Instantiate(prefab, transform());
    if (!obj) return;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(obj->transform())) rt->Stretch();
  }
  obj->transform()->localScale = {1, 1, 1};
  obj->SetActive(true);
}

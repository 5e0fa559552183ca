/*
 * Covers each scene load with an opaque image that a tween fades to clear and then deactivates.
 * Start hides the veil and subscribes Play, which stops a running fade before starting another, so
 * loads close together begin again from opaque.
 */
#include "shell/hub/SceneFade.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "shell/motion/Motion.h"

using namespace engine;

void SceneFade::Start() {
  if (!veil) veil = GetComponentInChildren<Image>(true);
  if (veil) {
    veil->raycastTarget = false;
    veil->gameObject()->SetActive(false);
  }
  SceneManager::AddSceneLoaded([this](Scene&, LoadSceneMode) { Play(); }, this);
}

void SceneFade::Play() {
  tween_.Kill();
  if (!veil || !Motion::Enabled() || duration <= 0) return;
  Color c = veil->color;
  c.a = 1;
  veil->color = c;
  veil->gameObject()->SetActive(true);
  // The tween's callbacks hold this Ref instead of the component, so each can test the veil before
  // touching it.
  Ref<Image> v = veil;
  tween_ = DOFadeFn(
               veil.get(), [v] { return v ? v->color : Color::clear(); },
               [v](Color c) {
                 if (v) v->color = c;
               },
               0, duration)
               .SetEase(Ease::InQuad)
               .SetUpdate(true)
               .OnComplete([v] {
                 if (v) v->gameObject()->SetActive(false);
               });
}

float SceneFade::alpha() const { return veil && veil->gameObject()->activeInHierarchy() ? veil->color.a : 0; }

/*
 * Stores that the icon is shown, runs a timer by that stored state and destroys its object on the
 * hub event; listening_ keeps the listener from being removed twice.
 */
#include "shell/widgets/ShowFlo.h"

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/hub/EventCenter.h"

using namespace engine;

void ShowFlo::OnEnable() {
  EventCenter::AddListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &ShowFlo::OnTranslationToHome));
  listening_ = true;
}

void ShowFlo::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  EventCenter::RemoveListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &ShowFlo::OnTranslationToHome));
}

void ShowFlo::Start() {
  Object::DontDestroyOnLoad(gameObject());
  PlayerPrefs::SetInt("ShowIcon", 1);
}

void ShowFlo::Update() {
  timer += Time::deltaTime();
  const int show = PlayerPrefs::GetInt("ShowIcon", 0);
  if (show == 1) {
    // With the default of 10, the first update already restarts the timer while "ShowIcon" is 1.
    if (timer >= 10) timer = 0;
  } else if (show == 0) {
    timer = 0;
  }
}

void ShowFlo::OnTranslationToHome() { Object::Destroy(gameObject()); }

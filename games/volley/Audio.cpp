/*
 * Keeps sound preferences in PlayerPrefs and pushes them to the mixer: a button flips the stored
 * value, redraws itself, then asks the current Settings instance to read the values again. The
 * soundtrack lives apart from this, across scene loads, until the home event destroys it.
 */
#include "games/volley/Audio.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/hub/EventCenter.h"

namespace GameVolley {

engine::Ref<Settings> Settings::instance;

namespace {
const bool kReset = (engine::Engine::AddResetHook([] { Settings::instance = nullptr; }), true);
}

void Settings::Awake() { instance = this; }

void Settings::OnDestroy() {
  // When a newer Settings has already replaced this one, its reference must survive the older
  // one's destruction.
  if (instance.get() == this) instance = nullptr;
}

void Settings::UpdateSettings() {
  if (!audioMixer) return;
  // A missing key counts as on, the same default the buttons use, so picture and sound agree
  // before the first toggle.
  audioMixer.SetFloat("Music Volume", engine::PlayerPrefs::GetInt("Music", 1) == 1 ? -8.f : -80.f);
  audioMixer.SetFloat("SFX Volume", engine::PlayerPrefs::GetInt("SFX", 1) == 1 ? 0.f : -80.f);
}

void UISettingButton::UpdateUI() {
  bool isOn = engine::PlayerPrefs::GetInt(settingName, 1) == 1;
  if (on) on->SetActive(isOn);
  if (off) off->SetActive(!isOn);
}

void UISettingButton::ChangeState() {
  // A missing key reads as 1, so the first press stores 0. The write comes before both updates
  // because each reads the stored value.
  engine::PlayerPrefs::SetInt(settingName, engine::PlayerPrefs::GetInt(settingName, 1) == 1 ? 0 : 1);
  UpdateUI();
  if (Settings* s = Settings::instance.get()) s->UpdateSettings();
}

void Soundtrack::Awake() {
  for (auto* other : engine::FindObjectsOfType<Soundtrack>())
    if (other != this) engine::Object::DestroyImmediate(other->gameObject());
  engine::Object::DontDestroyOnLoad(gameObject());
}

// The music belongs to Volley: it ends when the player goes back to the hub.
void Soundtrack::OnEnable() {
  EventCenter::AddListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &Soundtrack::OnTranslationToHome));
  listening_ = true;
}

void Soundtrack::OnDisable() {
  // Removes the listener only if OnEnable added it, keeping the two calls paired.
  if (!listening_) return;
  listening_ = false;
  EventCenter::RemoveListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &Soundtrack::OnTranslationToHome));
}

void Soundtrack::OnTranslationToHome() { engine::Object::Destroy(gameObject()); }

}  // namespace GameVolley

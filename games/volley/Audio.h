#pragma once
// Volley's audio: the settings switches ("Music", "SFX", 1 on and 0 off) applied to the mixer's
// "Music Volume" and "SFX Volume", their buttons, and the music player that survives scene loads
// (the newest one replaces an older one; going back to the hub ends it).
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace GameVolley {

class Settings : public engine::Component {
 public:
  static engine::Ref<Settings> instance;
  engine::AudioMixer audioMixer;

  void Awake() override;
  void Start() override { UpdateSettings(); }
  void OnDestroy() override;
  void UpdateSettings();

  static void Reflect(engine::Reflector<Settings>& r) {
    r.Field("audioMixer", &Settings::audioMixer);
    r.Method("UpdateSettings", &Settings::UpdateSettings);
  }
};

class UISettingButton : public engine::Component {
 public:
  std::string settingName;
  engine::Ref<engine::GameObject> on;
  engine::Ref<engine::GameObject> off;

  void Start() override { UpdateUI(); }
  void UpdateUI();
  void ChangeState();

  static void Reflect(engine::Reflector<UISettingButton>& r) {
    r.Field("settingName", &UISettingButton::settingName);
    r.Field("on", &UISettingButton::on);
    r.Field("off", &UISettingButton::off);
    r.Method("UpdateUI", &UISettingButton::UpdateUI);
    r.Method("ChangeState", &UISettingButton::ChangeState);
  }
};

class Soundtrack : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTranslationToHome();
  static void Reflect(engine::Reflector<Soundtrack>&) {}

 private:
  bool listening_ = false;
};

}  // namespace GameVolley

#pragma once
// Stamina: a won level costs a point, no level opens without one. Points come back one per
// `RecoverMinute` minutes up to the capacity (SC_Global::StrengthAll), also while the game was in
// the background: going to the background stores the wall clock and the countdown, coming back
// adds what the absence earned. The home screen shows "current/capacity", a bar and the countdown.
// At start the same component arms the early mode-unlock offer for a player who visited a
// milestone level without reaching the next unlock.
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace GameVolley {

class StrengthManager : public engine::Component {
 public:
  static engine::Ref<StrengthManager> instance;
  static StrengthManager* GetInstance();

  engine::Ref<engine::Image> strengthFG;
  engine::Ref<engine::Text> strengthNum;
  engine::Ref<engine::Text> strengthTime;
  bool isRecoverStrength = false;
  float RecoverTime = 899;
  int RecoverMinute = 15;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  void InitStrengthInfo();
  void UpdateStrengthInfo();
  void InitModeLock();
  void SetLastTimeInGame();
  void CheckEnergyGot();

  static void Reflect(engine::Reflector<StrengthManager>& r) {
    r.Field("RecoverTime", &StrengthManager::RecoverTime);
    r.Field("RecoverMinute", &StrengthManager::RecoverMinute);
    r.Method("InitStrengthInfo", &StrengthManager::InitStrengthInfo);
    r.Method("UpdateStrengthInfo", &StrengthManager::UpdateStrengthInfo);
    r.Method("CheckEnergyGot", &StrengthManager::CheckEnergyGot);
    r.Method("SetLastTimeInGame", &StrengthManager::SetLastTimeInGame);
  }

 private:
  void Recovered();
};

// The countdown text: minutes, then ":0" or ":" and the seconds rounded ("14:05", "0:59").
std::string FormatRecoverTime(float recoverTime);

// What an absence of `seconds` earns with `current` points and `remaining` seconds left on the
// countdown when the game went away (the arithmetic of CheckEnergyGot).
struct EnergyGot {
  int current;
  float recoverTime;
};
EnergyGot ComputeEnergyGot(int current, int remaining, long long seconds, int recoverMinute, int capacity);

class AddStrength : public engine::Component {
 public:
  static engine::Ref<AddStrength> instance;
  static AddStrength* GetInstance();
  bool onClickAble = true;

  void Awake() override;
  void OnEnable() override { onClickAble = true; }  // a video that never answered does not lock the panel
  void OnDestroy() override;
  void OnVideoButtonClick();
  void OnVideoButtonClickHandle();

  static void Reflect(engine::Reflector<AddStrength>& r) {
    r.Field("onClickAble", &AddStrength::onClickAble);
    r.Method("OnVideoButtonClick", &AddStrength::OnVideoButtonClick);
    r.Method("OnVideoButtonClickHandle", &AddStrength::OnVideoButtonClickHandle);
  }
};

}  // namespace GameVolley

#include "games/volley/StrengthManager.h"

#include <cmath>
#include <ctime>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "games/volley/SC_Global.h"
#include "games/volley/VolleyAds.h"
#include "games/volley/VolleyClock.h"
#include "games/volley/VolleyScenes.h"

namespace GameVolley {

engine::Ref<StrengthManager> StrengthManager::instance;
engine::Ref<AddStrength> AddStrength::instance;

namespace {
const bool kReset = (engine::Engine::AddResetHook([] {
                       StrengthManager::instance = nullptr;
                       AddStrength::instance = nullptr;
                     }),
                     true);

constexpr const char* kLastTimeKey = "lastTimeInGame";
constexpr const char* kRemainingKey = "lastTimeRemainingEnergy";

// The countdown and the stamina display live on the home screen.
bool InHomeScene() { return engine::SceneManager::GetActiveScene().name == kHomeScene; }

struct ModeLockCheck {
  int lock;
  const char* marker;
  const char* message;
};
const ModeLockCheck kModeLockChecks[4] = {
    {0, "Level 15", "去过第15关 但是没有到第30关"},
    {1, "Level 45", "去过第45关 但是没有到第60关"},
    {2, "Level 75", "去过第75关 但是没有到第90关"},
    {3, "Level 105", "去过第105关 但是没有到第120关"},
};
}  // namespace

std::string FormatRecoverTime(float t) {
  float sec = std::fmod(t, 60.f);
  int minutes = (int)std::floor(t / 60.f);
  return std::to_string(minutes) + (sec <= 9.5f ? ":0" : ":") + std::to_string((int)std::lround(sec));
}

EnergyGot ComputeEnergyGot(int current, int remaining, long long s, int recoverMinute, int capacity) {
  long long m = s / 60;
  long long gained = 0, leftover = 0;
  if (s >= 60 && recoverMinute > 0) {
    gained = m / recoverMinute;
    leftover = m % recoverMinute;
  }
  long long points = current + gained;
  if (points > capacity) points = capacity;
  float recoverTime = (float)(remaining - leftover * 60 - s % 60);
  if (recoverTime < 0 && points <= capacity - 1) {
    points += 1;
    recoverTime += (float)(recoverMinute * 60);
  }
  return {(int)points, recoverTime};
}

StrengthManager* StrengthManager::GetInstance() {
  if (!instance) {
    engine::GameObject* go = engine::GameObject::Create("StrengthManager");
    go->AddComponent<StrengthManager>();
  }
  return instance.get();
}

void StrengthManager::Awake() {
  if (instance && instance.get() != this) {
    engine::Object::DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
}

void StrengthManager::Start() {
  InitModeLock();
  // The time stored when the game last closed below capacity earns its stamina at the next
  // start, as a return from the background does. Without a stored time a start changes nothing
  // (a refill to 20 is only the resume rule's, so a killed game cannot refill itself by restarting).
  if (!engine::PlayerPrefs::GetString(kLastTimeKey, "").empty()) CheckEnergyGot();
  InitStrengthInfo();
}

void StrengthManager::OnDestroy() {
  if (instance.get() != this) return;
  engine::Debug::Log("exit");
  SetLastTimeInGame();
  instance = nullptr;
}

void StrengthManager::OnApplicationPause(bool paused) {
  engine::Debug::Log(std::string("OnApplicationPause ") + (paused ? "True" : "False"));
  if (paused) SetLastTimeInGame();
  else CheckEnergyGot();
}

void StrengthManager::InitStrengthInfo() {
  // The countdown text is hidden at capacity, so hidden objects are found too.
  auto find = [](const char* name) -> engine::GameObject* {
    for (auto* root : engine::SceneManager::GetActiveScene().rootObjects()) {
      if (root->name == name) return root;
      for (auto* go : root->Subtree())
        if (go->name == name) return go;
    }
    return nullptr;
  };
  engine::GameObject* fg = find("StrengthFG");
  engine::GameObject* num = find("StrengthNum");
  engine::GameObject* time = find("StrengthTime");
  strengthFG = fg ? fg->GetComponent<engine::Image>() : nullptr;
  strengthNum = num ? num->GetComponent<engine::Text>() : nullptr;
  strengthTime = time ? time->GetComponent<engine::Text>() : nullptr;
  UpdateStrengthInfo();
}

void StrengthManager::UpdateStrengthInfo() {
  int current = SC_Global::strengthCurrent();
  int all = SC_Global::StrengthAll;
  if (strengthNum) strengthNum->text = std::to_string(current) + "/" + std::to_string(all);
  if (strengthFG) strengthFG->fillAmount = all > 0 ? std::min(1.f, (float)current / (float)all) : 0.f;
  isRecoverStrength = current <= all - 1;
  if (strengthTime) {
    strengthTime->gameObject()->SetActive(isRecoverStrength);
    strengthTime->text = FormatRecoverTime(RecoverTime);
  }
}

void StrengthManager::Recovered() {
  isRecoverStrength = false;
  RecoverTime = 899;
  int current = SC_Global::strengthCurrent();
  if (current <= SC_Global::StrengthAll - 1) SC_Global::SetStrengthCurrent(current + 1);
}

void StrengthManager::Update() {
  if (!isRecoverStrength) return;
  RecoverTime -= engine::Time::deltaTime();
  if (InHomeScene()) {
    if (!strengthTime) InitStrengthInfo();
    if (strengthTime) strengthTime->text = FormatRecoverTime(RecoverTime);
    if (RecoverTime <= 0) {
      Recovered();
      UpdateStrengthInfo();
    }
  } else if (RecoverTime <= 0) {
    Recovered();
    isRecoverStrength = SC_Global::strengthCurrent() < SC_Global::StrengthAll;
  }
}

void StrengthManager::SetLastTimeInGame() {
  if (SC_Global::strengthCurrent() >= SC_Global::StrengthAll) return;
  engine::PlayerPrefs::SetString(kLastTimeKey, FormatLocalTime(WallClockNow()));
  engine::PlayerPrefs::SetInt(kRemainingKey, (int)std::lround(RecoverTime));
}

void StrengthManager::CheckEnergyGot() {
  int current = SC_Global::strengthCurrent();
  if (current >= SC_Global::StrengthAll) return;
  std::string last = engine::PlayerPrefs::GetString(kLastTimeKey, "");
  if (last.empty()) {
    SC_Global::SetStrengthCurrent(20);
    return;
  }
  int r = engine::PlayerPrefs::GetInt(kRemainingKey, 0);
  std::optional<std::time_t> then = ParseLocalTime(last);
  if (!then) {
    engine::Debug::LogError("lastTimeInGame \"" + last + "\" is not a time (yyyy-MM-dd HH:mm:ss): no stamina for the absence");
    return;
  }
  long long s = (long long)std::difftime(WallClockNow(), *then);
  if (s < 0) {
    // The clock was set back while the game was away: the absence earns nothing and costs nothing.
    engine::Debug::LogWarning("lastTimeInGame lies in the future: no stamina for the absence");
    return;
  }
  EnergyGot got = ComputeEnergyGot(current, r, s, RecoverMinute, SC_Global::StrengthAll);
  SC_Global::SetStrengthCurrent(got.current);
  RecoverTime = got.recoverTime;
  UpdateStrengthInfo();
  // The absence is paid: stamp the time again, so a game killed before its next pause or close
  // does not earn the same absence twice at its next start.
  SetLastTimeInGame();
}

void StrengthManager::InitModeLock() {
  for (auto& c : kModeLockChecks) {
    if (engine::PlayerPrefs::GetString(SC_Global::LockKey(c.lock), "0") == "0" && engine::PlayerPrefs::HasKey(c.marker)) {
      engine::Debug::Log(c.message);
      SC_Global::isVideoLock = 0;
    }
  }
}

AddStrength* AddStrength::GetInstance() {
  if (!instance) {
    engine::GameObject* go = engine::GameObject::Create("AddStrength");
    go->AddComponent<AddStrength>();
  }
  return instance.get();
}

void AddStrength::Awake() { instance = this; }

void AddStrength::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

// "+5" is paid by a completed rewarded video; a second press while one is on its way does nothing.
void AddStrength::OnVideoButtonClick() {
  if (!onClickAble) return;
  onClickAble = false;
  auto paid = std::make_shared<bool>(false);  // one video pays once, however often it reports
  RequestRewardVideoAd(AdsMgr::OwnedBy(this, [this, paid] {
    if (*paid) return;
    *paid = true;
    OnVideoButtonClickHandle();
    onClickAble = true;
  }));
}

void AddStrength::OnVideoButtonClickHandle() {
  SC_Global::SetStrengthCurrent(SC_Global::strengthCurrent() + 5);
  if (InHomeScene()) StrengthManager::GetInstance()->InitStrengthInfo();
  gameObject()->SetActive(false);
}

}  // namespace GameVolley

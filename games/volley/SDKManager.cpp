/*
 * Carries the volley game's ad, toast and quit requests to the host activity and takes the host's
 * messages back. Start sends the configured placements, show requests go out through one numbered
 * switch, and replies arrive in the on... methods. videoState ties the two directions together:
 * RequestReward sets it before asking for the video, and onAdClick reads it to choose the reward.
 * Each outgoing call looks the host up afresh through Host() and is dropped when that gives null.
 */
#include "games/volley/SDKManager.h"

#include "ads/HostService.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "games/volley/StrengthManager.h"
#include "games/volley/UIManager.h"
#include "shell/back/BackKey.h"

namespace GameVolley {

engine::Ref<SDKManager> SDKManager::instance;

namespace {
// The comma expression registers the hook during static initialisation and yields true. The hook
// drops the static reference when the engine resets, so the next engine does not begin with the
// former one's object.
const bool kReset = (engine::Engine::AddResetHook([] { SDKManager::instance = nullptr; }), true);
// Kept as text because host messages are compared with it; RequestReward converts it with stoi, so
// it must stay a decimal number that fits an int.
constexpr const char* kRewardId = "22222";
}  // namespace

// Creates the object on first use. The return value is read from instance, which Awake assigns, so
// this relies on Awake having run by the time AddComponent returns.
SDKManager* SDKManager::GetInstance() {
  if (!instance) {
    engine::GameObject* go = engine::GameObject::Create("SDKManager");
    go->AddComponent<SDKManager>();
  }
  return instance.get();
}

void SDKManager::Awake() {
  gameObject()->name = "SDKManager";
  // The first live bridge wins: a later one destroys its own object and returns before it can
  // replace instance.
  if (instance && instance.get() != this) {
    engine::Object::DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
}

void SDKManager::OnDestroy() {
  // A duplicate destroyed in Awake also passes through here; the check keeps it from clearing the
  // reference to the survivor.
  if (instance.get() == this) instance = nullptr;
}

engine::HostActivity* SDKManager::Host() const {
  engine::HostActivity& h = ads::CurrentHost();
  return h.available() ? &h : nullptr;
}

void SDKManager::Start() {
  if (!Host()) return;
  if (channel == "OPPO") {
    engine::Debug::Log("OPPO初始化广告ID");
    for (auto& p : placements) InitializeAds(p.method, p.adId, p.openId, p.gravity, p.limit);
  }
}

void SDKManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && (channel == "OPPO" || channel == "VIVO")) {
    engine::Debug::Log("OPPO退出");
    // On these channels the key belongs to the host's exit flow, not to the shell's back walk.
    BackKey::TakeThisFrame(this);
    Quit_Unity();
  }
}

void SDKManager::InitializeAds(const std::string& Method, const std::string& adId, const std::string& openId, int gravity, int limit) {
  if (engine::HostActivity* h = Host()) h->CallActivityInit(Method, adId, openId, gravity, limit);
}

void SDKManager::InitializeAds2(const std::string& Method, const std::vector<std::string>& adId, const std::string& openId, int gravity,
                                int limit) {
  if (engine::HostActivity* h = Host()) h->CallActivityInitArray(Method, adId, openId, gravity, limit);
}

// On one channel the host is asked first, and true from "UBackPressed" ends the attempt here.
// False, or another channel, goes on to "UQuitGame".
void SDKManager::Quit_Unity() {
  engine::HostActivity* h = Host();
  if (!h) return;
  if (channel == "VIVO") {
    bool isExit = h->CallActivityBool("UBackPressed");
    engine::Debug::Log(std::string("这里是测试代码Quit_Unity中isExit的值为：") + (isExit ? "True" : "False"));
    if (isExit) return;
  }
  h->CallActivity("UQuitGame");
}

// Type picks the host method, and ID is passed on only by types 3 to 7; types 1, 2 and 9 ignore
// it. A number without a case, such as 8, is logged and sends nothing.
void SDKManager::AdShowRequest_Unity(int Type, int ID) {
  engine::Debug::Log("ShowType======>>>>>>" + std::to_string(Type));
  engine::HostActivity* h = Host();
  if (!h) return;
  switch (Type) {
    case 1: h->Call(channel == "OPPO" ? "UShowNativeBanner" : "UShowBanner"); break;
    case 2: h->Call("UCloseBanner"); break;
    case 3: h->CallInt("UShowInterstitialAd", ID); break;
    case 4: h->CallInt("UShowInterstitialAd2", ID); break;
    case 5:
      engine::Debug::Log("执行激励视频：" + std::to_string(ID));
      h->CallInt("UShowReward", ID);
      break;
    case 6:
      if (channel == "OPPO") {
        engine::Debug::Log("oppo执行原生插屏 4个对一个openid：" + std::to_string(ID));
        h->CallInt("UShowMultipleNativeInterstitialAd", ID);
      } else {
        engine::Debug::Log("VIVO执行原生插屏openid：" + std::to_string(ID));
        h->CallInt("UShowNativeInterstitialAd", ID);
      }
      break;
    case 7: h->CallInt("UShowFullScreenVideo", ID); break;
    case 9:
      engine::Debug::Log("互推");
      h->Call("UPopularize");
      break;
    default: break;
  }
}

void SDKManager::ShowRequestByNumber(const std::string& typeAndId) {
  // "5_22222" gives type 5 and id 22222. Without an underscore, "2" gives type 2 and id 0, since
  // substr with npos takes the whole text. Text that stoi cannot read, or a number too large for
  // int, throws and ends in the warning.
  auto us = typeAndId.find('_');
  try {
    int type = std::stoi(typeAndId.substr(0, us));
    int id = us == std::string::npos ? 0 : std::stoi(typeAndId.substr(us + 1));
    AdShowRequest_Unity(type, id);
  } catch (const std::exception&) {
    engine::Debug::LogWarning("AdShowRequest_Unity: \"" + typeAndId + "\" is not Type_ID");
  }
}

engine::Coroutine SDKManager::ShowBanner() {
  engine::Debug::Log("走到了延迟");
  co_await engine::WaitForSeconds(5);
  engine::Debug::Log("走到了延迟成功开始展示把");
  // Type 1 calls the host without an argument, so the 11 does not reach it.
  AdShowRequest_Unity(1, 11);
}

void SDKManager::ShowToast(const std::string& msg) {
  if (engine::HostActivity* h = Host()) h->CallString("showToast", msg);
}

void SDKManager::RequestReward(const std::string& state) {
  // Set before the request, so a reply that arrives during the call already finds the reward
  // armed.
  videoState = state;
  AdShowRequest_Unity(5, std::stoi(kRewardId));
}

void SDKManager::onAdReady(const std::string& s) { engine::Debug::Log("这里是测试代码onAdReady" + s); }
void SDKManager::onAdShow(const std::string& s) { engine::Debug::Log("这里是测试代码onAdShow" + s); }
void SDKManager::onAdFailed(const std::string& s) { engine::Debug::Log("这里是测试代码onAdFailed" + s); }

void SDKManager::onAdClose(const std::string&) {
  engine::Debug::Log("这里是测试代码onAdClose");
  // Closing disarms the reward: an onAdClick that comes after the close pays nothing, so the
  // payout depends on being reported first.
  videoState = "0";
}

void SDKManager::onAdClick(const std::string& s) {
  engine::Debug::Log("Write rewards for motivational videos here");
  // Messages for other ids leave the armed reward untouched. In both branches videoState returns
  // to "0" before the payout, so a repeated message does not pay again.
  if (s != kRewardId) return;
  if (videoState == "1") {
    videoState = "0";
    ShowToast("获得奖励");
    if (UIManager* ui = UIManager::instance.get()) ui->OnFreeModeButtonClickHandle();
    else engine::Debug::LogWarning("onAdClick: no level HUD to unlock the mode from");
  } else if (videoState == "2") {
    videoState = "0";
    ShowToast("获得奖励");
    AddStrength::GetInstance()->OnVideoButtonClickHandle();
  }
}

void SDKManager::onShowMsg(const std::string& s) {
  auto us = s.find('_');
  std::string first = s.substr(0, us);
  std::string second = us == std::string::npos ? "" : s.substr(us + 1);
  engine::Debug::Log("onShowMsg为：" + first + " " + second);
  // "22222_1" splits into the reward id and "1" and shows the toast; "22222" alone leaves the
  // second part empty and shows none.
  if (first == kRewardId && second == "1") ShowToast("看完视频才可以获得奖励哦");
}

}  // namespace GameVolley

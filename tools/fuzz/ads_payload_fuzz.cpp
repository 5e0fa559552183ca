// libFuzzer target: any bytes as the payload of every answer the ad manager takes ("onAdReady",
// "onAdShow", "onAdClick", "onAdClose", "onAdFailed", "onAdComplete"), delivered the way the host's
// answers are: queued to "SDKManager" and delivered in the next frame.
//
// Before each input every map of the manager is armed again. Nothing may crash, and the answers
// must run exactly the continuations their placement calls for: none at all for a payload that
// cannot be read, one per armed map otherwise, and the "no ad" toast only for the reward placement.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsMgr.h"
#include "ads/HostService.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/AdPayload.h"
#include "engine/host/HostActivity.h"

namespace {

// A host that is present but never answers; it counts the toasts it is asked for.
class SilentHost final : public engine::HostActivity {
 public:
  std::string name() const override { return "silent"; }
  bool available() const override { return true; }
  void Call(const std::string&) override {}
  void CallInt(const std::string&, int) override {}
  void CallString(const std::string& method, const std::string&) override { toasts += method == "showToast"; }
  void CallInit(const std::string&, const std::string&, const std::string&, int, int) override {}
  void CallInitArray(const std::string&, const std::vector<std::string>&, const std::string&, int, int) override {}
  void CallEvent(const std::string&, const std::string&, const std::string&) override {}
  std::string CallStringResult(const std::string&) override { return "xiaomi"; }
  std::string CallIntIntString(const std::string&, int, int) override { return ""; }
  void CallActivityInit(const std::string&, const std::string&, const std::string&, int, int) override {}
  void CallActivityInitArray(const std::string&, const std::vector<std::string>&, const std::string&, int,
                             int) override {}
  bool CallActivityBool(const std::string&) override { return false; }
  void CallActivity(const std::string&) override {}
  int toasts = 0;
};

struct World {
  engine::Engine engine;
  SilentHost* host = nullptr;
  AdsMgr* mgr = nullptr;
  int runs = 0;

  World() {
    engine::Debug::SetConsole(false);
    auto h = std::make_unique<SilentHost>();
    host = h.get();
    ads::InstallHost(engine, std::move(h));
    mgr = engine::GameObject::Create("SDKManager")->AddComponent<AdsMgr>();
    engine.RunFrames(1);  // starts, with a host
  }

  void Arm() {
    auto count = [this] { ++runs; };
    mgr->isRequestAble = true;
    mgr->RequestRewardVideoAd(count);
    mgr->RequestNativeInterstitialAd(count);
    mgr->RequestNativeInterstitialAd2(count);
    mgr->RequestNativeInterstitialAd3(nullptr);
    for (int p : {mgr->m_PatchAdParam1, mgr->m_PatchAdParam10, mgr->m_PatchAdParam11, 0, -1})
      mgr->RequestWaterFallPatchAd(p, count);
    mgr->onAdShowDic[mgr->m_BannerAdParam1] = count;
    mgr->onAdShowDic[mgr->m_RewardVideoAdParam] = count;
    mgr->onAdFailedDic[2147483647] = count;
  }

  // The continuations an answer for `param` must run, from the maps as armed.
  int Expected(std::int32_t param) const {
    auto armed = [param](const std::map<std::int32_t, AdsMgr::Action>& m) {
      auto it = m.find(param);
      return it != m.end() && it->second ? 1 : 0;
    };
    return armed(mgr->onAdShowDic) + armed(mgr->onAdCloseDic) + armed(mgr->onAdFailedDic) +
           armed(mgr->onAdCompleteDic);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One engine for the whole run; it is left to the end of the process on purpose.
  static World* world = new World();
  World& w = *world;
  const std::string payload(reinterpret_cast<const char*>(data), size);

  w.Arm();
  w.runs = 0;
  w.host->toasts = 0;
  engine::AdPayload parsed;
  std::string error;
  const bool readable = engine::ParseAdPayload(payload, parsed, error);
  const int expected = readable ? w.Expected(parsed.param) : 0;
  const int expectedToasts = readable && parsed.param == w.mgr->m_RewardVideoAdParam ? 1 : 0;

  for (const char* handler : {"onAdReady", "onAdShow", "onAdClick", "onAdClose", "onAdFailed", "onAdComplete"})
    w.engine.PostMessage("SDKManager", handler, payload);
  w.engine.Frame(1.f / 60);

  if (w.runs != expected || w.host->toasts != expectedToasts) std::abort();
  if (w.engine.unhandledErrors != 0 || !AdsMgr::ins) std::abort();
  return 0;
}

#pragma once
// A headless engine with the real "SDKManager" template and a host of the test's choosing.
//
// RecordingHost is a host activity that is present (like the phone's) but never answers on its
// own: it writes down every call in the form "method(args)", and the test plays the host's
// answers itself, the way an input script does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsMgr.h"
#include "ads/HostService.h"
#include "engine/content/Loader.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/host/AdPayload.h"
#include "engine/host/HostActivity.h"

namespace adstest {

class RecordingHost final : public engine::HostActivity {
 public:
  explicit RecordingHost(std::string channel = "desktop") : channel_(std::move(channel)) {}

  std::string name() const override { return "recording"; }
  bool available() const override { return true; }

  void Call(const std::string& m) override { Add(m + "()"); }
  void CallInt(const std::string& m, int v) override { Add(m + "(" + std::to_string(v) + ")"); }
  void CallString(const std::string& m, const std::string& t) override { Add(m + "(" + t + ")"); }
  void CallInit(const std::string& m, const std::string& adId, const std::string& openId, int param,
                int limit) override {
    Add(m + "(" + adId + "," + openId + "," + std::to_string(param) + "," + std::to_string(limit) + ")");
  }
  void CallInitArray(const std::string& m, const std::vector<std::string>& adIds,
                     const std::string& openId, int param, int limit) override {
    std::string ids;
    for (auto& id : adIds) ids += (ids.empty() ? "" : "|") + id;
    Add(m + "([" + ids + "]," + openId + "," + std::to_string(param) + "," + std::to_string(limit) + ")");
  }
  void CallEvent(const std::string& m, const std::string& id, const std::string& desc) override {
    Add(m + "(" + id + "," + desc + ")");
  }
  std::string CallStringResult(const std::string& m) override {
    Add(m + "()");
    return m == "getChannel" ? channel_ : "";
  }
  std::string CallIntIntString(const std::string& m, int a, int b) override {
    Add(m + "(" + std::to_string(a) + "," + std::to_string(b) + ")");
    return m == "getWaterFallSetting" ? "waterfall " + std::to_string(a) + "/" + std::to_string(b) : "";
  }
  void CallActivityInit(const std::string& m, const std::string&, const std::string&, int, int) override {
    Add(m + "(activity,...)");
  }
  void CallActivityInitArray(const std::string& m, const std::vector<std::string>&, const std::string&,
                             int, int) override {
    Add(m + "(activity,...)");
  }
  bool CallActivityBool(const std::string& m) override {
    Add(m + "(activity)");
    return false;
  }
  void CallActivity(const std::string& m) override { Add(m + "(activity)"); }

  // Every call so far, and the game time of each.
  std::vector<std::string> calls;
  std::vector<double> times;
  int Count(const std::string& call) const {
    int n = 0;
    for (auto& c : calls) n += c == call;
    return n;
  }
  // The calls that start with `prefix`.
  std::vector<std::string> Starting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

 private:
  void Add(std::string call) {
    calls.push_back(std::move(call));
    auto* e = engine::Engine::CurrentOrNull();
    times.push_back(e ? e->time.time : 0);
  }
  std::string channel_;
};

// A frame time that adds up without rounding.
constexpr float kDt = 1.f / 64;

// The host's answer payload for `param` (decimal text, as the host sends it).
inline std::string Payload(const std::string& param, const std::string& type = "140") {
  return "{\"type\":\"" + type + "\",\"param\":\"" + param + "\",\"msg\":\"ok\"}";
}

class AdsFixture : public ::testing::Test {
 protected:
  // The log is read through `log`; printing it as well would only bury the test's own output.
  AdsFixture() { engine::Debug::SetConsole(false); }
  ~AdsFixture() override {
    engine_.reset();
    engine::Debug::SetConsole(true);
  }

  engine::EngineConfig Config() {
    engine::EngineConfig cfg;
    cfg.screenWidth = screenWidth;
    cfg.screenHeight = screenHeight;
    return cfg;
  }
  // The virtual screen of the next engine made.
  int screenWidth = 1080;
  int screenHeight = 1920;

  // Makes the engine with `host` installed ("recording" installs a RecordingHost on `channel`;
  // any other name goes to the setting "host").
  void Make(const std::string& host = "recording", const std::string& channel = "desktop") {
    // One engine at a time: the old one goes before the next is made.
    engine_.reset();
    recording = nullptr;
    engine_ = std::make_unique<engine::Engine>(Config());
    if (host == "recording") {
      auto h = std::make_unique<RecordingHost>(channel);
      recording = h.get();
      ads::InstallHost(*engine_, std::move(h));
    } else {
      engine_->settings.Set("host", host);
      engine_->settings.Set("desktopHost.channel", channel);
    }
  }

  // Instantiates the authored template; the manager starts in the next frame.
  AdsMgr* Spawn() {
    engine::Prefab p = engine::Resources::LoadPrefab("SDKManager");
    EXPECT_TRUE(p) << "the SDKManager template is missing";
    engine::GameObject* go = p ? engine::Instantiate(p) : nullptr;
    return go ? go->GetComponent<AdsMgr>() : nullptr;
  }

  // Make + Spawn + one frame, so that the manager has started.
  AdsMgr* Started(const std::string& host = "recording", const std::string& channel = "desktop") {
    Make(host, channel);
    AdsMgr* m = Spawn();
    Frames(1);
    return m;
  }

  // Places an object with one component of `type` (and `fields`) in the active scene, the way a
  // scene file does, and runs its creation hooks.
  engine::GameObject* Place(const std::string& type, nlohmann::json fields = nlohmann::json::object(),
                            const std::string& name = "AdsManager") {
    fields["type"] = type;
    nlohmann::json scene = {
        {"objects", nlohmann::json::array({{{"name", name}, {"components", nlohmann::json::array({fields})}}})}};
    std::vector<std::string> errors;
    const auto before = e().activeScene().rootObjects();
    EXPECT_TRUE(engine::BuildSceneFromJson(e(), e().activeScene(), scene, "variant.json", errors));
    EXPECT_TRUE(errors.empty()) << errors.front();
    engine::GameObject* placed = nullptr;
    for (auto* root : e().activeScene().rootObjects())
      if (std::find(before.begin(), before.end(), root) == before.end()) placed = root;
    if (placed) e().ActivateTree(placed);
    return placed;
  }

  void Frames(int n) { engine_->RunFrames(n, kDt); }
  void Seconds(double s) { engine_->RunSeconds(s, kDt); }

  // A host answer through the engine's message queue, delivered in the next frame.
  void Answer(const std::string& method, const std::string& payload) {
    engine_->PostMessage("SDKManager", method, payload);
    Frames(1);
  }

  engine::Engine& e() { return *engine_; }

  std::unique_ptr<engine::Engine> engine_;
  RecordingHost* recording = nullptr;  // owned by the engine's host service
  engine::LogCapture log;
};

}  // namespace adstest

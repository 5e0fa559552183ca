/*
 * Owns the engine's host activity and moves its answers into the engine's message queue once per
 * frame. The host is built from the settings on the first call of host(), unless Install supplied
 * one earlier. BeginFrame then ticks it, drains its answers, swaps in recorded ones during a
 * replay and sends the result on. The free functions below reach the same service through an
 * engine.
 */
#include "ads/HostService.h"

#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/ScriptedInput.h"
#include "engine/host/MakeHost.h"
#include "engine/host/NoHost.h"

namespace ads {

HostService::HostService(engine::Engine& e) : e_(e) {}
HostService::~HostService() = default;

engine::HostActivity& HostService::host() {
  if (!host_) host_ = MakeHostFromSettings(e_);
  return *host_;
}

void HostService::Install(std::unique_ptr<engine::HostActivity> host) {
  // A null argument becomes a NoHost, so host_ is never left empty here and host() will not build
  // one from the settings afterwards. The assignment destroys the previous host, which ends the
  // life of references obtained from host() before.
  host_ = host ? std::move(host) : std::make_unique<engine::NoHost>();
}

void HostService::BeginFrame() {
  engine::HostActivity& h = host();
  // Ticking comes before draining, so answers the host queues during this tick go out in the same
  // frame.
  h.Tick(e_.time.unscaledDeltaTime);
  // Answers pushed while this batch is delivered (a callback making a new request) wait for the
  // next frame, as they would on the phone.
  std::vector<engine::HostMessage> batch = h.messages().Drain();
  // The host's own batch is drained even in a replay; otherwise its answers would pile up in the
  // queue.
  if (auto* script = e_.FindService<engine::ScriptedInput>(); script && script->replaysHostAnswers()) {
    dropped_ += static_cast<long>(batch.size());
    batch.clear();
    for (auto& a : script->TakeAnswers()) batch.push_back({std::move(a.object), std::move(a.method), std::move(a.payload)});
  }
  for (auto& m : batch) {
    if (onAnswer) onAnswer(m);
    e_.SendMessage(m.object, m.method, m.payload);
  }
  // The engine's own quit flag is checked too, so a request that stays set does not log and quit
  // again.
  if (auto* desktop = dynamic_cast<engine::DesktopHost*>(&h);
      desktop && desktop->quitRequested() && !e_.quitRequested()) {
    engine::Debug::Log("desktop host: the application ends");
    engine::Application::Quit();
  }
}

engine::DesktopHostSettings DesktopHostSettingsFrom(const engine::Engine& e) {
  const engine::Settings& s = e.settings;
  engine::DesktopHostSettings d;
  d.fillRate = s.GetNumber("desktopHost.fillRate", d.fillRate);
  d.interstitialGapSeconds = s.GetNumber("desktopHost.interstitialGapSeconds", d.interstitialGapSeconds);
  d.firstInterstitialSeconds = s.GetNumber("desktopHost.firstInterstitialSeconds", d.firstInterstitialSeconds);
  d.interstitialSeconds = s.GetNumber("desktopHost.interstitialSeconds", d.interstitialSeconds);
  d.videoSeconds = s.GetNumber("desktopHost.videoSeconds", d.videoSeconds);
  d.answerDelay = s.GetNumber("desktopHost.answerDelay", d.answerDelay);
  d.toastSeconds = s.GetNumber("desktopHost.toastSeconds", d.toastSeconds);
  d.channel = s.GetString("desktopHost.channel", d.channel);
  // The overlay speaks English only to an English system; "C" and an unset locale keep the game's
  // own language, Chinese.
  const std::string language = s.GetString("systemLanguage");
  const char* lang = std::getenv("LANG");
  d.english = language.empty() ? lang && std::string(lang).rfind("en", 0) == 0 : language == "English";
  double seed = s.GetNumber("desktopHost.seed", e.config.seed);
  // The range is checked before the cast, since converting a double outside it to uint32_t is
  // undefined. 42.9 gives 42, while -1, 4294967296 and NaN fail the test and give the engine's
  // configured seed.
  d.seed = seed >= 0 && seed <= 4294967295.0 ? static_cast<std::uint32_t>(seed) : e.config.seed;
  return d;
}

std::unique_ptr<engine::HostActivity> MakeHostFromSettings(const engine::Engine& e) {
  return engine::MakeHost(e.settings.GetString("host", "desktop"), DesktopHostSettingsFrom(e));
}

engine::HostActivity& CurrentHost() { return engine::Engine::Current().Service<HostService>().host(); }

void InstallHost(engine::Engine& e, std::unique_ptr<engine::HostActivity> host) {
  e.Service<HostService>().Install(std::move(host));
}

}  // namespace ads

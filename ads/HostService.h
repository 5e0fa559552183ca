#pragma once
// The host activity of the running engine, and the delivery of its answers.
//
// The host is chosen by the setting "host": "none", "desktop" (the default) or "jni". The JNI host
// needs the running Java VM and the activity, which only the platform's entry point has, so it is
// installed from there with InstallHost; any other name, "jni" without an installed host
// included, is logged and gives the desktop host (engine::MakeHost). The desktop host's behaviour comes from the settings "desktopHost.fillRate",
// "desktopHost.interstitialSeconds", "desktopHost.videoSeconds", "desktopHost.answerDelay",
// "desktopHost.toastSeconds", "desktopHost.channel", "desktopHost.seed" (default: the engine's
// seed) and its pacing from "desktopHost.interstitialGapSeconds" and
// "desktopHost.firstInterstitialSeconds"; its overlay speaks English when "systemLanguage" is
// "English" (or, unset, the locale is an English one) and Chinese otherwise.
//
// Each frame, before the engine delivers its queued messages, the service advances the host by
// the unscaled frame time and hands every answer the host queued to Engine::SendMessage, in the
// order the answers arrived. A message to an unknown object or method is logged and dropped there.
// When the simulated desktop SDK is asked to end the application ("onQuitGame"), the service
// quits, as the phone's host would.
//
// A recorded session (gamebox --record) sees every answer through onAnswer. When such a record is
// played again (an input script with a record header), the answers are the recorded ones, at the
// frames they arrived: the host is still called as the game calls it (its log lines and the
// results it returns at once stay as they were), but what it answers later is dropped, so the
// replay does not depend on the host's timing and fill.
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostActivity.h"

namespace ads {

class HostService : public engine::EngineService {
 public:
  explicit HostService(engine::Engine& e);
  ~HostService() override;

  // After the input feeders, the ad overlay and the UI's routing (engine/core/FramePhases.h).
  engine::FrameSlot frameSlot() const override { return engine::FrameSlot::HostAnswers; }
  void BeginFrame() override;

  // The host in use; made from the settings on first use.
  engine::HostActivity& host();
  // Replaces the host (the platform's JNI host, a test's host).
  void Install(std::unique_ptr<engine::HostActivity> host);
  // Called with each answer just before it is delivered.
  std::function<void(const engine::HostMessage&)> onAnswer;
  // Answers of the host dropped because a recorded session's answers were delivered instead.
  long droppedAnswers() const { return dropped_; }

 private:
  engine::Engine& e_;
  std::unique_ptr<engine::HostActivity> host_;
  long dropped_ = 0;
};

// The desktop host's settings from the engine's settings.
engine::DesktopHostSettings DesktopHostSettingsFrom(const engine::Engine& e);
// Makes the host the setting "host" names (see above).
std::unique_ptr<engine::HostActivity> MakeHostFromSettings(const engine::Engine& e);

// The host of the current engine.
engine::HostActivity& CurrentHost();
// Installs `host` as the host of `e`.
void InstallHost(engine::Engine& e, std::unique_ptr<engine::HostActivity> host);

}  // namespace ads

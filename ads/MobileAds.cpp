/*
 * Simulates consent, a banner and rewarded videos with one process-wide State, which an engine
 * reset hook puts back to its defaults.
 */
#include "ads/MobileAds.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace ads {

namespace {
struct State {
  bool consent = false;
  bool banner = false;
};
// A function-local static is built on first use, so it is ready whatever order static
// initialisation takes.
State& S() {
  static State s;
  return s;
}
const bool kReset = (engine::Engine::AddResetHook([] { S() = State{}; }), true);

// With no engine running there are no settings to ask, and videos count as available.
bool Filled() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return !e || e->settings.GetBool("mobileAds.fill", true);
}
}  // namespace

void MobileAds::SetUserConsent(bool granted) {
  if (S().consent != granted) engine::Debug::Log(std::string("MobileAds: user consent ") + (granted ? "given" : "withdrawn"));
  S().consent = granted;
}

bool MobileAds::userConsent() { return S().consent; }

void MobileAds::ShowBanner() {
  S().banner = true;
  engine::Debug::Log("MobileAds: banner shown");
}

bool MobileAds::bannerShown() { return S().banner; }

void MobileAds::ShowRewardedVideo(std::function<void()> onComplete) {
  if (!Filled()) {
    engine::Debug::Log("MobileAds: no rewarded video available");
    return;
  }
  engine::Debug::Log("MobileAds: rewarded video completed");
  // Runs before ShowRewardedVideo returns, so the caller's state must already be ready for the
  // reward.
  if (onComplete) onComplete();
}

}  // namespace ads

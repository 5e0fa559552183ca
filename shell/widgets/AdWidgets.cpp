/*
 * Passes presses and screen changes on to the one ad manager, looked up anew on each call because
 * it may be absent or already gone.
 */
#include "shell/widgets/AdWidgets.h"

#include "ads/AdsMgr.h"
#include "engine/core/Debug.h"

using namespace engine;

namespace {
// Returns null after a warning that names the caller, so callers must test the result.
AdsMgr* Ads(const char* who) {
  if (AdsMgr::ins) return AdsMgr::ins.get();
  Debug::LogWarning(std::string(who) + ": no ad manager");
  return nullptr;
}
}  // namespace

void OpenSetting::Pressed() {
  Debug::Log("down");
  if (AdsMgr* ads = Ads("OpenSetting")) ads->RequestNativeInterstitialAd(nullptr);
}

void SdkEvent::ShowInster() {
  if (AdsMgr* ads = Ads("SdkEvent")) ads->RequestNativeInterstitialAd(nullptr);
}

void patch::OnDisable() {
  // Quietly nothing when the ad manager is already gone (the run is ending).
  if (AdsMgr::ins) AdsMgr::ins->ClosePatchAd(AdsMgr::ins->m_PatchAdParam2);
}

void patch::RequestWaterFallPatchAd() {
  if (AdsMgr* ads = Ads("patch")) ads->RequestWaterFallPatchAd(ads->m_PatchAdParam2, nullptr);
}

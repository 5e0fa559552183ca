/*
 * Shows and hides three authored objects as pretend ads. The show methods end in ShowPicture,
 * which puts a randomly drawn sprite on an image and switches the object on; the close methods
 * switch it off. ShowNativeInterstitial stores its placement number and CloseNativeInterstitial
 * sends that number on as text, so the number reported is that of the latest show.
 */
#include "ads/quor/QuorTestAds.h"

#include <algorithm>

#include "ads/quor/PacedAdManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::Debug;

namespace {
constexpr const char* kName = "QuorTestAds";

// Gives null for a null object or a missing child, so the result can go straight to ShowPicture,
// which checks it.
engine::GameObject* Child(engine::GameObject* go, const char* name) {
  if (!go) return nullptr;
  engine::Transform* t = go->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}
}  // namespace

// The newcomer gives way to an object of the same name that is not already being destroyed. The
// name is compared here but not set, so the check relies on the object being authored as
// "QuorTestAds".
void QuorTestAds::Start() {
  for (engine::Scene* scene : engine::Engine::Current().loadedScenes())
    for (auto& go : scene->objects())
      if (go.get() != gameObject() && go->name == kName && !go->destroyRequested()) {
        engine::Object::Destroy(gameObject());
        return;
      }
  engine::Object::DontDestroyOnLoad(gameObject());
}

void QuorTestAds::ShowPicture(engine::GameObject* shown, engine::GameObject* target) {
  if (!shown) {
    Debug::LogError("QuorTestAds: the test ad object is not set");
    return;
  }
  shown->SetActive(false);
  // With six sprites authored this is 4, with three it is 3, so the draw below stays inside the
  // list.
  const int pictures = std::min(kPictures, static_cast<int>(ads.size()));
  auto* image = target ? target->GetComponent<engine::Image>() : nullptr;
  // A missing picture or image is logged, yet the object is still switched on below with its image
  // unchanged.
  if (pictures == 0 || !image) Debug::LogError("QuorTestAds: no picture or no image for " + shown->name);
  else image->sprite = ads[engine::Random::Range(0, pictures)];
  shown->SetActive(true);
}

void QuorTestAds::ShowNativeBanner() {
  engine::GameObject* banner = nativeBanner.get();
  // Switched off first, so that the change of anchors and size happens while the banner is hidden.
  // In portrait the rectangle is left as it is.
  if (banner) banner->SetActive(false);
  if (banner && engine::Screen::height() < engine::Screen::width())
    if (auto* rt = dynamic_cast<engine::RectTransform*>(banner->transform())) {
      rt->anchorMin = rt->anchorMax = {0.5f, 0};
      rt->sizeDelta = {1000, 150};
    }
  ShowPicture(banner, banner);
}

void QuorTestAds::ShowNativeInterstitial(int param) {
  nowNativeInterstitialParam = param;
  ShowPicture(nativeInterstitial.get(), Child(nativeInterstitial.get(), "Panel"));
}

void QuorTestAds::ShowNativePatch() { ShowPicture(nativePatch.get(), Child(nativePatch.get(), "Panel")); }

void QuorTestAds::CloseNativeBanner() {
  if (nativeBanner) nativeBanner->SetActive(false);
}

void QuorTestAds::CloseNativePatch() {
  if (nativePatch) nativePatch->SetActive(false);
}

void QuorTestAds::CloseNativeInterstitial() {
  if (nativeInterstitial) nativeInterstitial->SetActive(false);
  // The paced manager removes itself when it is created, so there is normally none to tell.
  if (auto* paced = engine::FindObjectOfType<QuorAdManager::PacedAdManager>())
    paced->gameObject()->SendMessage("NativeInterstitialClose", std::to_string(nowNativeInterstitialParam));
}

// Logs a line and does nothing else; no video is imitated.
void QuorTestAds::PlayVideo() { Debug::Log("播放"); }

/*
 * Destroys the whole game object it sits on during Awake; the one message it answers just writes a
 * log line.
 */
#include "ads/quor/PacedAdManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace QuorAdManager {

void PacedAdManager::Awake() { engine::Object::DestroyImmediate(gameObject()); }

void PacedAdManager::NativeInterstitialClose(const std::string& param) {
  engine::Debug::Log("KX PacedAdManager: test interstitial " + param + " closed");
}

}  // namespace QuorAdManager

#include "games/knot/Audiomanager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "shell/hub/EventCenter.h"

namespace GameKnot {

engine::Ref<Audiomanager> Audiomanager::Instance;

namespace {
const bool kReset = (engine::Engine::AddResetHook([] { Audiomanager::Instance = nullptr; }), true);
}  // namespace

// The first live copy stays for the whole game; a later one (arriving with the next scene)
// removes its own object at once.
void Audiomanager::Awake() {
  if (Instance && Instance.get() != this) {
    engine::Object::DestroyImmediate(gameObject());
    return;
  }
  Instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
}

void Audiomanager::OnEnable() {
  EventCenter::AddListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &Audiomanager::OnTranslationToHome));
  listening_ = true;
}

void Audiomanager::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  EventCenter::RemoveListener(EventInfo::OnTranslationToHome, EventCallBack<>(this, &Audiomanager::OnTranslationToHome));
}

void Audiomanager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void Audiomanager::OnTranslationToHome() { engine::Object::Destroy(gameObject()); }

}  // namespace GameKnot

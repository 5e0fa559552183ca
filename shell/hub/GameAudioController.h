#pragma once
// The global sound switch: one stored flag mutes or unmutes every sound at once.
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"

class GameAudioController : public engine::Component {
 public:
  static engine::Ref<GameAudioController> ins;
  // The live instance; made on first use on an object that survives scene loads.
  static GameAudioController* Ins();

  // Sound is on exactly when the stored "GameAudioController" is 1 (missing counts as 1).
  bool isAudioOn() const;
  void SetisAudioOn(bool on);
  // Applies the stored state: global pause when off, global volume 1 when on and 0 when off.
  void Init();
  void SetSound();
  static void Reflect(engine::Reflector<GameAudioController>& r) {
    r.Method("Init", &GameAudioController::Init);
    r.Method("SetSound", &GameAudioController::SetSound);
  }
};

// The first-run consent dialog: shown until the player agrees; refusing quits.
class UserPrivacy : public engine::Component {
 public:
  engine::Ref<engine::GameObject> UA_Panel;
  engine::Ref<engine::GameObject> PP_Panel;
  void Start() override;
  static void Reflect(engine::Reflector<UserPrivacy>& r) {
    r.Field("UA_Panel", &UserPrivacy::UA_Panel);
    r.Field("PP_Panel", &UserPrivacy::PP_Panel);
  }
};

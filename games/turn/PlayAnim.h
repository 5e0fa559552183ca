#pragma once
// The flower at the end of the pipes: its animator's trigger "flowerAnim" makes it grow, and a
// second later the confetti shows.
#include "engine/anim/Animator.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"

namespace GameTurn {

class PlayAnim : public engine::Component {
 public:
  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::GameObject> Confetti;

  void Start() override;
  void AnimPlay();

  static void Reflect(engine::Reflector<PlayAnim>& r) {
    r.Field("Confetti", &PlayAnim::Confetti);
    r.Method("AnimPlay", &PlayAnim::AnimPlay);
  }

 private:
  engine::Coroutine ConfettiActive();
};

class MaterialColor;

// On the main camera: while the level's MaterialColor says camMove, the camera moves towards
// CameraPos (at most 10 units a second) and keeps looking at the target.
class CameraFollow : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> CameraPos;
  engine::Ref<MaterialColor> cameraMove;

  void Start() override;
  void LateUpdate() override;

  static void Reflect(engine::Reflector<CameraFollow>& r) {
    r.Field("target", &CameraFollow::target);
    r.Field("CameraPos", &CameraFollow::CameraPos);
    r.Field("cameraMove", &CameraFollow::cameraMove);
  }
};

}  // namespace GameTurn

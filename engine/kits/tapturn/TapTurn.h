#pragma once
// Pieces of the tap-to-rotate puzzles that more than one game uses: the camera fitted to the
// phone's screen, the collider under the pointer seen through the main camera, and two small
// components (a success sound, a tutorial hint hidden by the first press) that each game
// registers under its own name.
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Physics.h"

namespace engine {
class Camera;
}

namespace engine::kits {

// The screens (width x height in pixels) that get the wider view: 1080x2340, 1440x2960,
// 1080x2160 and 720x1520.
bool IsTallScreen(int width, int height);

// Fits a camera to the current screen: a 60 degree field of view, 70 on the tall screens; with
// `orthographicToo`, an orthographic camera gets the size 11.5, or 12.7 on the tall screens.
void FitCameraToScreen(Camera* cam, bool orthographicToo);

// The nearest collider under the primary pointer along the main camera's ray (every layer, no
// length limit); false when the ray hits nothing or there is no main camera.
bool PointerRaycast(RaycastHit& hit);

// Holds the success sound; ConnectedSoundPlay plays it. The sound is the object's own source.
class ConnectSound : public Component {
 public:
  Ref<AudioSource> connectedSound;
  void Start() override;
  void ConnectedSoundPlay();
  static void Reflect(Reflector<ConnectSound>& r) {
    r.Field("connectedSound", &ConnectSound::connectedSound);
    r.Method("ConnectedSoundPlay", &ConnectSound::ConnectedSoundPlay);
  }
};

// A tutorial hand or hint placed in a scene, hidden by the first press of the pointer.
class DemoHint : public Component {
 public:
  Ref<GameObject> DemoObject;
  void Update() override;
  static void Reflect(Reflector<DemoHint>& r) { r.Field("DemoObject", &DemoHint::DemoObject); }
};

}  // namespace engine::kits

/*
 * Fits a camera to known screen sizes, casts the pointer's ray into the 3D world, and runs the
 * sound and hint components, which do nothing when their reference is empty.
 */
#include "engine/kits/tapturn/TapTurn.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"

namespace engine::kits {

bool IsTallScreen(int w, int h) {
  // Sizes match exactly and in this order, so 2340x1080 is not tall.
  return (w == 1080 && h == 2340) || (w == 1440 && h == 2960) || (w == 1080 && h == 2160) || (w == 720 && h == 1520);
}

void FitCameraToScreen(Camera* cam, bool orthographicToo) {
  if (!cam) return;
  bool tall = IsTallScreen(Screen::width(), Screen::height());
  // Without orthographicToo, an orthographic camera has only its fieldOfView set.
  if (cam->orthographic && orthographicToo) cam->orthographicSize = tall ? 12.7f : 11.5f;
  else cam->fieldOfView = tall ? 70.f : 60.f;
}

bool PointerRaycast(RaycastHit& hit) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  Ray ray = cam->ScreenPointToRay(Input::mousePosition());
  return Physics::Raycast(ray, hit, Physics::Infinity, Physics::AllLayers);
}

void ConnectSound::Start() {
  // A source already set in content is kept.
  if (!connectedSound) connectedSound = GetComponent<AudioSource>();
}

void ConnectSound::ConnectedSoundPlay() {
  if (AudioSource* s = connectedSound.get()) s->Play();
}

void DemoHint::Update() {
  if (Input::GetMouseButtonDown(0))
    if (GameObject* d = DemoObject.get()) d->SetActive(false);
}

}  // namespace engine::kits

/*
 * Applies the stored mute state to volume and picture; MuteUnmute changes only the store, and the
 * next CheckSound makes it heard and seen.
 */
#include "shell/widgets/SoundCtr.h"

#include "engine/core/AudioListener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"

using namespace engine;

void SoundCtr::CheckSound() {
  const bool muted = PlayerPrefs::GetInt("Mute", 0) != 0;
  AudioListener::SetVolume(muted ? 0.f : 1.f);
  if (!muteButton) return;
  // The button's picture: its target graphic, else the image on its own object.
  Image* img = dynamic_cast<Image*>(muteButton->targetGraphic.get());
  if (!img) img = muteButton->GetComponent<Image>();
  if (img) img->sprite = muted ? Off : On;
}

void SoundCtr::MuteUnmute() {
  const int mute = PlayerPrefs::GetInt("Mute", 0);
  // Two tests rather than a plain else, so a stored 2 stays 2.
  if (mute == 0) PlayerPrefs::SetInt("Mute", 1);
  else if (mute == 1) PlayerPrefs::SetInt("Mute", 0);
}

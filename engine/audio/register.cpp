// Registers the audio components with the content registry.
#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"

using namespace engine;

GB_REGISTER(AudioSource, "AudioSource");
GB_REGISTER(AudioListenerComponent, "AudioListener");

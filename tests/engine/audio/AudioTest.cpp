// Audio state without a device: clips know their length, sources play, loop, pause and end in
// unscaled time, the global listener pauses everything, mixer parameters are decibels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Loader.h"
#include "engine/core/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// A backend that records what the service asks of the device.
struct RecordingBackend : AudioBackend {
  std::vector<std::string>* log;
  std::map<int, float>* volumes;
  const char* name() const override { return "recording"; }
  bool Start(int v, const AudioClip& c, bool loop, float pitch) override {
    log->push_back("start " + c.name() + (loop ? " loop" : ""));
    return true;
  }
  void Stop(int v) override { log->push_back("stop"); }
  void Pause(int v, bool p) override { log->push_back(p ? "pause" : "resume"); }
  void SetVolume(int v, float vol) override { (*volumes)[v] = vol; }
};

TEST(AudioClip, LengthIsKnownWithoutADevice) {
  Engine e;
  struct Case {
    const char* path;
    float seconds;
  };
  const Case cases[] = {{"sounds/ui/win", 1.06f}, {"sounds/music/loop", 8.0f}, {"Sounds/ui/click", 0.06f}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.path);
    AudioClip clip = AudioClip::Load(c.path);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip.length(), c.seconds, 0.01f);
  }
  LogCapture log;
  EXPECT_FALSE(AudioClip::Load("sounds/none/such"));
  EXPECT_TRUE(log.Contains("no sound \"sounds/none/such\""));
}

TEST(AudioSource, PlaysUntilItsClipEndsLoopsAndPauses) {
  Engine e;
  EXPECT_STREQ(e.Service<AudioService>().backendName(), "null");
  GameObject* go = GameObject::Create("Speaker");
  auto* src = go->AddComponent<AudioSource>();
  src->clip = AudioClip::Load("sounds/ui/win");  // 1.06 s
  EXPECT_FALSE(src->isPlaying());
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  e.RunSeconds(0.5);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.5f, 0.05f);
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  e.RunSeconds(2);  // paused: the position holds
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  e.RunSeconds(0.7);
  EXPECT_FALSE(src->isPlaying());
  // A looping source goes on; time scale 0 does not stop sounds.
  src->loop = true;
  src->Play();
  Time::SetTimeScale(0);
  e.RunSeconds(3);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_LT(src->time(), 1.06f);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
}

TEST(AudioSource, PlayOnAwakeFromContentAndDestroyStops) {
  Engine e;
  json scene = json::parse(R"({"objects": [
    {"name": "Music", "components": [{"type": "AudioSource", "clip": {"clip": "sounds/music/loop"}, "loop": true, "volume": 0.5}]},
    {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "sounds/ui/click", "playOnAwake": false}]}
  ]})");
  std::vector<std::string> errors;
  ASSERT_TRUE(BuildSceneFromJson(e, e.activeScene(), scene, "test.json", errors));
  ASSERT_TRUE(errors.empty()) << errors[0];
  for (auto* r : e.activeScene().rootObjects()) e.ActivateTree(r);
  auto* music = GameObject::Find("Music")->GetComponent<AudioSource>();
  auto* quiet = GameObject::Find("Quiet")->GetComponent<AudioSource>();
  e.RunFrames(2);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());
  Object::Destroy(music->gameObject());
  e.RunFrames(1);
  EXPECT_TRUE(e.Service<AudioService>().voices().empty());
}

TEST(AudioSource, OneShotsOverlapTheMainClip) {
  Engine e;
  auto* src = GameObject::Create("S")->AddComponent<AudioSource>();
  src->clip = AudioClip::Load("sounds/music/loop");
  src->Play();
  AudioClip click = AudioClip::Load("sounds/ui/click");
  src->PlayOneShot(click);
  src->PlayOneShot(click, 0.5f);
  EXPECT_EQ(e.Service<AudioService>().voices().size(), 3u);
  e.RunSeconds(0.2);  // the clicks (0.06 s) are over, the music goes on
  EXPECT_EQ(e.Service<AudioService>().voices().size(), 1u);
  EXPECT_TRUE(src->isPlaying());
  LogCapture log;
  src->PlayOneShot(AudioClip());
  EXPECT_TRUE(log.Contains("no clip"));
}

TEST(AudioService, ListenerPauseVolumeAndMixerReachTheDevice) {
  std::vector<std::string> calls;  // outlive the engine, whose end stops the voices
  std::map<int, float> volumes;
  Engine e;
  auto b = std::make_unique<RecordingBackend>();
  b->log = &calls;
  b->volumes = &volumes;
  e.Service<AudioService>().SetBackend(std::move(b));
  json scene = json::parse(R"({"objects": [
    {"name": "M", "components": [{"type": "AudioSource", "clip": "sounds/music/loop", "loop": true,
                                  "outputAudioMixerGroup": {"mixer": "Main", "group": "Music"}}]}
  ]})");
  std::vector<std::string> errors;
  ASSERT_TRUE(BuildSceneFromJson(e, e.activeScene(), scene, "test.json", errors));
  e.ActivateTree(e.activeScene().rootObjects()[0]);
  e.RunFrames(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "start sounds/music/loop loop");
  int id = e.Service<AudioService>().voices()[0].id;
  EXPECT_FLOAT_EQ(volumes[id], 1.f);

  AudioMixer mixer("Main");
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -6.0206f));  // half the amplitude
  e.RunFrames(1);
  EXPECT_NEAR(volumes[id], 0.5f, 1e-3f);
  EXPECT_TRUE(mixer.SetFloat("MasterVolume", -80));  // the floor is silence
  e.RunFrames(1);
  EXPECT_FLOAT_EQ(volumes[id], 0.f);
  float db = 0;
  EXPECT_TRUE(mixer.GetFloat("MasterVolume", db));
  EXPECT_FLOAT_EQ(db, -80);
  EXPECT_FALSE(mixer.SetFloat("NoSuchParam", 0));
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", NAN));  // a bad value is treated as silence, not NaN
  mixer.SetFloat("MasterVolume", 0);
  e.RunFrames(1);
  EXPECT_FLOAT_EQ(volumes[id], 0.f);
  mixer.SetFloat("MusicVolume", 0);

  AudioListener::SetVolume(0.25f);
  e.RunFrames(1);
  EXPECT_FLOAT_EQ(volumes[id], 0.25f);
  AudioListener::SetPause(true);
  e.RunFrames(1);
  EXPECT_EQ(calls.back(), "pause");
  double before = e.Service<AudioService>().voices()[0].position;
  e.RunSeconds(1);
  EXPECT_DOUBLE_EQ(e.Service<AudioService>().voices()[0].position, before);
  AudioListener::SetPause(false);
  e.RunFrames(1);
  EXPECT_EQ(calls.back(), "resume");
}

}  // namespace

namespace {

TEST(AudioService, SdlMixerDeviceOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // a real mixer that plays into nothing
  Engine e;
  e.settings.Set("audio", "sdl");
  auto& svc = e.Service<AudioService>();
  if (std::string(svc.backendName()) != "sdl") GTEST_SKIP() << "SDL_mixer cannot open the dummy driver here";
  auto* src = GameObject::Create("S")->AddComponent<AudioSource>();
  // 0.32 s (0.21 s at this pitch): long enough to be still playing after the first frame on a
  // busy machine, short enough to have finished 0.9 s later.
  src->clip = AudioClip::Load("sounds/ui/coin");
  src->pitch = 1.5f;  // a resampled copy
  src->Play();
  auto* music = GameObject::Create("M")->AddComponent<AudioSource>();
  music->clip = AudioClip::Load("sounds/music/loop");  // Ogg Vorbis through the mixer
  music->loop = true;
  music->Play();
  e.RunFrames(1);
  EXPECT_EQ(svc.voices().size(), 2u);
  SDL_Delay(400);
  e.RunFrames(30);  // 0.5 s of game time
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(music->isPlaying());
  music->Pause();
  e.RunFrames(1);
  music->UnPause();
  AudioListener::SetPause(true);
  e.RunFrames(1);
  AudioListener::SetPause(false);
  e.RunFrames(1);
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_TRUE(svc.voices().empty());
}

}  // namespace

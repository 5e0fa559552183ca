// The static facades forward to the current engine.
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

static Engine& E() { return Engine::Current(); }

float Time::deltaTime() { return E().time.inFixedStep ? E().time.fixedDeltaTime : E().time.deltaTime; }
float Time::unscaledDeltaTime() { return E().time.unscaledDeltaTime; }
float Time::fixedDeltaTime() { return E().time.fixedDeltaTime; }
// Zero and negative lengths are ignored and the previous step stays in force.
void Time::SetFixedDeltaTime(float v) { if (v > 0) E().time.fixedDeltaTime = v; }
// The cast to float costs precision in long runs: past 131072 seconds neighbouring floats are 1/64
// s apart, about one frame at 60 fps.
float Time::time() { return (float)E().time.time; }
float Time::unscaledTime() { return (float)E().time.unscaledTime; }
float Time::realtimeSinceStartup() { return (float)E().time.realtimeSinceStartup; }
long Time::frameCount() { return E().time.frameCount; }
float Time::timeScale() { return E().time.timeScale; }
// A negative scale becomes 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float v) { E().time.timeScale = v < 0 ? 0 : v; }
int Time::targetFrameRate() { return E().time.targetFrameRate; }
void Time::SetTargetFrameRate(int v) { E().time.targetFrameRate = v; }

void SceneManager::LoadScene(const std::string& name) { E().LoadScene(name); }
void SceneManager::LoadScene(int n) { E().LoadScene(n); }
Scene& SceneManager::GetActiveScene() { return E().activeScene(); }
int SceneManager::sceneCountInBuildSettings() { return (int)E().buildList.entries().size(); }
int SceneManager::AddSceneLoaded(LoadedFn fn, Object* owner) { return E().AddSceneLoaded(std::move(fn), owner); }
void SceneManager::RemoveSceneLoaded(int id) { E().RemoveSceneLoaded(id); }

// Static, so it belongs to the process and not to an Engine: a hook set under one engine is still
// set under the next. While empty, OpenURL only logs.
std::function<void(const std::string&)> Application::openUrlHook;
void Application::Quit() {
  Debug::Log("Application.Quit");
  E().RequestQuit();
}
bool Application::isQuitting() { return E().quitRequested(); }
RuntimePlatform Application::platform() {
#ifdef __ANDROID__
  return RuntimePlatform::Android;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}
bool Application::isMobilePlatform() { return platform() == RuntimePlatform::Android; }
SystemLanguage Application::systemLanguage() {
  // A non-empty setting wins over the environment and must match one of the names below exactly;
  // LANG is read only when the setting is empty.
  std::string s = E().settings.GetString("systemLanguage");
  if (s.empty()) {
    const char* l = std::getenv("LANG");
    std::string lang = l ? l : "";
    // The two Traditional locales must be tested before the bare "zh" prefix, which would also
    // match them: "zh_TW.UTF-8" stops here, "zh_CN.UTF-8" falls through to Simplified.
    if (lang.rfind("zh_TW", 0) == 0 || lang.rfind("zh_HK", 0) == 0) return SystemLanguage::ChineseTraditional;
    if (lang.rfind("zh", 0) == 0) return SystemLanguage::ChineseSimplified;
    if (lang.rfind("ja", 0) == 0) return SystemLanguage::Japanese;
    if (lang.rfind("ko", 0) == 0) return SystemLanguage::Korean;
    // The C locales are compared whole and count as English. An unset LANG became an empty string,
    // matches nothing and ends as Unknown.
    if (lang.rfind("en", 0) == 0 || lang == "C" || lang == "C.UTF-8") return SystemLanguage::English;
    return SystemLanguage::Unknown;
  }
  if (s == "Chinese") return SystemLanguage::Chinese;
  if (s == "ChineseSimplified") return SystemLanguage::ChineseSimplified;
  if (s == "ChineseTraditional") return SystemLanguage::ChineseTraditional;
  if (s == "English") return SystemLanguage::English;
  if (s == "Japanese") return SystemLanguage::Japanese;
  if (s == "Korean") return SystemLanguage::Korean;
  return SystemLanguage::Unknown;
}
int Application::targetFrameRate() { return E().time.targetFrameRate; }
// Writes the same field as Time::SetTargetFrameRate, so the last call through either facade wins.
void Application::SetTargetFrameRate(int fps) { E().time.targetFrameRate = fps; }
void Application::OpenURL(const std::string& url) {
  Debug::Log("OpenURL: " + url);
  if (openUrlHook) openUrlHook(url);
}
std::string Application::persistentDataPath() { return E().config.dataDir; }

int Screen::width() { return E().config.screenWidth; }
int Screen::height() { return E().config.screenHeight; }

bool AudioListener::pause() { return E().audioListener.pause; }
void AudioListener::SetPause(bool on) { E().audioListener.pause = on; }
float AudioListener::volume() { return E().audioListener.volume; }
// Clamped to 0..1: 1.5 is stored as 1 and -0.2 as 0.
void AudioListener::SetVolume(float v) { E().audioListener.volume = v < 0 ? 0.f : v > 1 ? 1.f : v; }

void Handheld::Vibrate() { Debug::Log("Vibrate"); }

// `hi` is excluded: Range(0, 3) gives 0, 1 or 2. An empty or reversed range returns `lo` without
// drawing from the generator, so the random sequence does not advance; the distribution itself
// requires ordered bounds.
int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(E().rng);
}
float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(E().rng);
}
float Random::value() { return std::uniform_real_distribution<float>(0.f, 1.f)(E().rng); }
// Reseeds the one generator behind all the Random calls here, so the same calls after it repeat
// the same results.
void Random::InitState(uint32_t seed) { E().rng.seed(seed); }
// Draws points in the square from -1 to 1 until one lies in the circle, which keeps the density
// even. About 79% (pi/4) are accepted, so the number of draws taken from the generator varies per
// call.
Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 v{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (v.sqrMagnitude() <= 1) return v;
  }
}

}  // namespace engine

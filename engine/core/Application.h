#pragma once
// Application-wide services: quit, platform, language, screen, device services.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android };
enum class SystemLanguage { Unknown, Chinese, ChineseSimplified, ChineseTraditional, English, Japanese, Korean };

class Application {
 public:
  static void Quit();
  static bool isQuitting();
  static RuntimePlatform platform();
  static bool isMobilePlatform();
  // From the setting "systemLanguage" ("Chinese", "English", ...), else from the locale.
  static SystemLanguage systemLanguage();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // Opens a web page: the system browser on desktop (through the hook the window installs);
  // logged in headless runs.
  static void OpenURL(const std::string& url);
  static std::function<void(const std::string&)> openUrlHook;
  static std::string persistentDataPath();
};

class Screen {
 public:
  static int width();
  static int height();
};

class Handheld {
 public:
  // Vibrates the device; logged on desktop.
  static void Vibrate();
};

// Random numbers from the engine's seeded generator, so a replay with the same seed repeats.
class Random {
 public:
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();
  static void InitState(uint32_t seed);
  static Vector2 insideUnitCircle();
};

}  // namespace engine

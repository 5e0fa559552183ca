#include "app/Runner.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ScriptedInput.h"
#include "engine/prefs/PrefsStore.h"
#ifdef GAMEBOX_HAS_WINDOW
#include "app/Window.h"
#endif

namespace app {

bool ApplySettings(engine::Engine& e, const Options& o, std::string& error) {
  if (!o.settingsFile.empty() && !e.settings.LoadFile(o.settingsFile, error)) return false;
  for (auto& kv : o.sets)
    if (!e.settings.Override(kv, error)) return false;
  // A headless run has no window host for ads unless asked; the window defaults to the desktop host.
  if (!e.settings.Has("host")) e.settings.Set("host", o.headless ? "none" : "desktop");
  return true;
}

int RunHeadless(engine::Engine& e, const Options& o) {
  const float dt = (float)o.fixedDt;
  auto* script = e.FindService<engine::ScriptedInput>();
  if (script && script->replaysHostAnswers() && !o.Given("--seconds")) {
    // A recorded session runs as many frames as it had; one that ended without its end line (the
    // program crashed) runs a second past its last event.
    long end = script->endFrame();
    if (end < 0) end = e.time.frameCount + (long)std::ceil((script->lastTime() + 1 - e.time.realtimeSinceStartup) / o.fixedDt);
    while (e.time.frameCount < end && !e.quitRequested()) e.Frame(dt);
    return 0;
  }
  const long frames = (long)std::ceil(o.seconds / o.fixedDt - 1e-9);
  for (long i = 0; i < frames && !e.quitRequested(); ++i) e.Frame(dt);
  return 0;
}

bool ReadRecordHeader(const std::string& path, std::optional<engine::RecordHeader>& header, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read input script " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return engine::ScriptedInput::ReadHeader(ss.str(), header, error);
}

void ApplyRecordHeader(const engine::RecordHeader& h, Options& o) {
  if (!o.Given("--seed")) o.seed = h.seed;
  if (!o.Given("--fixed-dt")) o.fixedDt = h.fixedDt;
  if (!o.Given("--screen")) {
    o.screenW = h.screenW;
    o.screenH = h.screenH;
  }
  if (!o.Given("--window")) {
    o.windowW = h.windowW;
    o.windowH = h.windowH;
  }
  if (!o.Given("--scene")) o.scene = h.scene;
}

int Run(const Options& given, const HostInstaller& installHost) {
  // A recorded session's header gives what the command line leaves out.
  Options o = given;
  std::optional<engine::RecordHeader> header;
  if (!o.inputFile.empty()) {
    std::string error;
    if (!ReadRecordHeader(o.inputFile, header, error)) {
      std::fprintf(stderr, "gamebox: %s: %s\n", o.inputFile.c_str(), error.c_str());
      return 2;
    }
    if (header) ApplyRecordHeader(*header, o);
  }
  engine::EngineConfig cfg;
  cfg.seed = o.seed;
  cfg.screenWidth = o.screenW;
  cfg.screenHeight = o.screenH;
  cfg.headless = o.headless;
  cfg.dataDir = o.dataDir.empty() ? engine::DefaultDataDir() : o.dataDir;
  // A replayed session starts from a fresh store kept in memory, unless --data-dir names one: it
  // must not change the player's own progress.
  if (header && !o.Given("--data-dir")) cfg.dataDir.clear();
  // The content: --content DIR, else the installed layout beside the executable, else the build
  // tree's (engine/core/ContentDir.h).
  if (!o.contentDir.empty()) {
    cfg.contentDir = o.contentDir;
  } else if (cfg.contentDir.empty()) {
    std::string tried;
    for (const std::string& dir : engine::DefaultContent().tried) tried += "\n  " + dir;
    std::fprintf(stderr, "gamebox: no content found (a folder holding build.json); looked in:%s\ngive the content folder with --content DIR\n",
                 tried.c_str());
    return 2;
  }

  // Headless runs print the log on stdout, one line per entry.
  int sink = -1;
  if (o.headless) {
    engine::Debug::SetConsole(false);
    sink = engine::Debug::AddSink([](const engine::LogEntry& en) {
      std::fputs((engine::Debug::Format(en) + "\n").c_str(), stdout);
    });
  }
  int code = 0;
  {
    engine::Engine e(cfg);
    std::string error;
    // The recorded session's settings first; the replay's own --settings and --set go over them.
    if (header)
      for (auto& [key, value] : header->settings.items()) e.settings.Set(key, value);
    if (!ApplySettings(e, o, error)) {
      std::fprintf(stderr, "gamebox: %s\n", error.c_str());
      return 2;
    }
    if (installHost) {
      installHost(e);
    } else if (e.settings.GetString("host") == "jni") {
      std::fprintf(stderr,
                   "gamebox: host=jni needs the Java side of the Android app, which installs the JNI host from "
                   "its native entry point; this program has none (use host=desktop or host=none)\n");
      return 2;
    }
    if (!o.inputFile.empty()) {
      auto& script = e.Service<engine::ScriptedInput>();
      if (!script.LoadFile(o.inputFile, error)) {
        std::fprintf(stderr, "gamebox: %s: %s\n", o.inputFile.c_str(), error.c_str());
        return 2;
      }
    }
    if (!o.recordFile.empty()) {
#ifdef GAMEBOX_HAS_WINDOW
      if (!StartRecording(e, o, error)) {
        std::fprintf(stderr, "gamebox: %s\n", error.c_str());
        return 2;
      }
#else
      std::fprintf(stderr, "gamebox: this build has no window to record a session in\n");
      return 2;
#endif
    }
    if (!e.Boot()) {
      std::fprintf(stderr, "gamebox: the content cannot be loaded (see the log above)\n");
      return 2;
    }
    if (!o.scene.empty()) {
      const engine::BuildEntry* be = e.buildList.ByName(o.scene);
      if (!be && !o.scene.empty() && o.scene.find_first_not_of("0123456789") == std::string::npos) be = e.buildList.ByNumber(std::stoi(o.scene));
      if (!be) {
        std::fprintf(stderr, "gamebox: no scene \"%s\" in the build list\n", o.scene.c_str());
        return 2;
      }
      // Boot as usual (what the start creates and keeps exists), then open the scene at once.
      e.Frame((float)o.fixedDt);
      e.LoadSceneNow(*be);
    }
    if (o.headless) {
      code = RunHeadless(e, o);
    } else {
#ifdef GAMEBOX_HAS_WINDOW
      code = RunWindow(e, o);
      if (!o.recordFile.empty()) FinishRecording(e, o);
#else
      std::fprintf(stderr, "gamebox: this build has no window; run with --headless --seconds S\n");
      code = 2;
#endif
    }
    if (code == 0 && e.unhandledErrors > 0) {
      std::fprintf(stderr, "gamebox: %d unhandled errors (see the log)\n", e.unhandledErrors);
      code = 3;
    }
    if (code == 0 && e.contentErrors > 0) {
      std::fprintf(stderr, "gamebox: %d content errors (see the log)\n", e.contentErrors);
      code = 4;
    }
  }
  if (sink >= 0) engine::Debug::RemoveSink(sink);
  std::fflush(stdout);
  return code;
}

}  // namespace app

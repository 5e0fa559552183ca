// The order in which the services' hooks run in the program as it ships: the hub in the window
// (with and without a recorded session) and headless (asking its list service), a Sketch level
// and a Dash stage headless, each fed by a short input script that presses, pauses and resumes.
// Every frame, each hook runs in the services of the expected list that exist by then, in its
// order.
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"

namespace {

using Order = std::map<std::string, std::vector<std::string>>;  // hook -> services in running order

// The services that have each hook (the other services' hooks do nothing).
const Order kHooks = {
    {"BeginFrame", {"RecordHooks", "ScriptedInput", "WebService", "SdlInput", "DesktopOverlay", "UiService", "HostService",
                    "MouseEvents2D", "MouseEvents3D", "AudioService"}},
    {"FixedStep", {"Physics2DWorld", "PhysicsWorld"}},
    {"AfterLateUpdate", {"UiService", "TweenService", "AnimatorService"}},
    {"Render", {"GlRenderer", "Renderer"}},
    {"EndFrame", {"SessionRecorder", "AudioService", "PrefsService"}},
    {"OnPause", {"AudioService", "PrefsService"}},
    {"OnQuit", {"PrefsService"}},
};

// The class name of a service without its namespaces.
std::string ServiceName(const engine::EngineService& s) {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(s).name(), nullptr, nullptr, &status);
  std::string n = status == 0 && d ? d : typeid(s).name();
  std::free(d);
  auto at = n.rfind("::");
  return at == std::string::npos ? n : n.substr(at + 2);
}

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Each hook call of each frame: the services of kHooks that ran it, in order.
struct Trace {
  std::map<std::string, std::map<long, std::vector<std::string>>> calls;  // hook -> frame -> services
};

Trace RunTraced(const app::Options& o, int& code) {
  Trace t;
  code = app::Run(o, [&t](engine::Engine& e) {
    e.serviceTrace = [&t, &e](const engine::EngineService& s, const char* hook) {
      std::string name = ServiceName(s);
      auto h = kHooks.find(hook);
      if (h != kHooks.end() && Has(h->second, name)) t.calls[hook][e.time.frameCount].push_back(name);
    };
  });
  return t;
}

struct Case {
  const char* name;
  bool window;
  bool record;
  std::string scene;
  std::vector<std::string> sets;
  Order expected;  // by the end of the run
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FramePhases : public ::testing::TestWithParam<Case> {};

TEST_P(FramePhases, ServicesRunTheirHooksInTheFrameOrder) {
  const Case& c = GetParam();
  if (c.window && !engine::HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  auto dir = std::filesystem::temp_directory_path() / ("frame-phases-" + std::to_string(::getpid()) + "-" + c.name);
  std::filesystem::create_directories(dir);
  {
    std::ofstream in(dir / "input.jsonl");
    in << R"({"t": 2.5, "pointer": "down", "x": 540, "y": 960})" "\n"
       << R"({"t": 2.6, "pointer": "up", "x": 540, "y": 960})" "\n"
       << R"({"t": 3.0, "app": "pause"})" "\n"
       << R"({"t": 3.2, "app": "resume"})" "\n";
  }
  app::Options o;
  o.headless = !c.window;
  o.seconds = 3.5;  // the start scene opens the hub after 2 s
  o.given = {"--seconds"};
  o.dataDir = (dir / "data").string();
  o.inputFile = (dir / "input.jsonl").string();
  o.scene = c.scene;
  o.sets = c.sets;
  if (c.record) o.recordFile = (dir / "session.jsonl").string();
  engine::Debug::SetConsole(false);
  int code = 0;
  Trace t = RunTraced(o, code);
  engine::Debug::SetConsole(true);
  std::filesystem::remove_all(dir);
  ASSERT_EQ(code, 0) << "the run failed";

  for (auto& [hook, want] : c.expected) {
    SCOPED_TRACE(hook);
    ASSERT_TRUE(t.calls.count(hook)) << "the hook never ran";
    const auto& frames = t.calls.at(hook);
    // The last call has every service of the run; earlier ones the services made by then.
    EXPECT_EQ(frames.rbegin()->second, want);
    for (auto& [frame, got] : frames) {
      std::vector<std::string> present;
      for (auto& s : want)
        if (Has(got, s)) present.push_back(s);
      if (got.size() > present.size()) present.clear();  // a service the run should not have
      if (hook == "FixedStep") {
        // Several steps in one frame: each runs the same order.
        std::vector<std::string> steps;
        while (steps.size() < got.size()) steps.insert(steps.end(), present.begin(), present.end());
        present = steps;
      }
      ASSERT_EQ(got, present) << "frame " << frame;
    }
  }
  for (auto& [hook, frames] : t.calls)
    EXPECT_TRUE(c.expected.count(hook)) << hook << " ran in " << frames.begin()->second.front() << ", not expected";
}

INSTANTIATE_TEST_SUITE_P(
    Program, FramePhases,
    ::testing::Values(
        Case{"HubWindow", true, false, "", {},
             {{"BeginFrame", {"ScriptedInput", "SdlInput", "DesktopOverlay", "UiService", "HostService"}},
              {"AfterLateUpdate", {"UiService", "TweenService"}},
              {"Render", {"GlRenderer"}},
              {"EndFrame", {"PrefsService"}},
              {"OnPause", {"PrefsService"}},
              {"OnQuit", {"PrefsService"}}}},
        Case{"HubWindowRecorded", true, true, "", {},
             {{"BeginFrame", {"RecordHooks", "ScriptedInput", "SdlInput", "DesktopOverlay", "UiService", "HostService"}},
              {"AfterLateUpdate", {"UiService", "TweenService"}},
              {"Render", {"GlRenderer"}},
              {"EndFrame", {"SessionRecorder", "PrefsService"}},
              {"OnPause", {"PrefsService"}},
              {"OnQuit", {"PrefsService"}}}},
        Case{"HubAskingItsList", false, false, "", {"host=desktop", "listServiceHost=127.0.0.1:9"},
             {{"BeginFrame", {"ScriptedInput", "WebService", "UiService", "HostService"}},
              {"AfterLateUpdate", {"UiService", "TweenService"}},
              {"EndFrame", {"PrefsService"}},
              {"OnPause", {"PrefsService"}},
              {"OnQuit", {"PrefsService"}}}},
        Case{"SketchLevel", false, false, "SketchLevel1", {"host=desktop"},
             {{"BeginFrame", {"ScriptedInput", "UiService", "HostService", "MouseEvents2D"}},
              {"FixedStep", {"Physics2DWorld"}},
              {"AfterLateUpdate", {"UiService", "TweenService"}},
              {"EndFrame", {"PrefsService"}},
              {"OnPause", {"PrefsService"}},
              {"OnQuit", {"PrefsService"}}}},
        Case{"DashStage", false, false, "DashRace1", {"host=desktop"},
             {{"BeginFrame", {"ScriptedInput", "UiService", "HostService", "MouseEvents3D", "AudioService"}},
              {"FixedStep", {"PhysicsWorld"}},
              {"AfterLateUpdate", {"UiService", "AnimatorService"}},
              {"EndFrame", {"AudioService", "PrefsService"}},
              {"OnPause", {"AudioService", "PrefsService"}},
              {"OnQuit", {"PrefsService"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Animation clips and controllers are content files: a member of the wrong kind anywhere in one,
// an enum number that names no value, or a speed, exit time or threshold no float holds, is a
// content error naming the file (the
// controller, or the clip file it names), never an unhandled error or an abort, and the animator
// is left without the controller. One table over the members, each replacing one value of a
// controller and clip that load cleanly as written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace {

using namespace engine;
using json = nlohmann::json;
namespace fs = std::filesystem;

const char* kController = R"({"parameters": [{"name": "Speed", "type": "Float", "default": 0}, {"name": "Go", "type": "Trigger"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "anim/CLIP", "speed": 1},
               {"name": "Run", "clip": {"length": 1, "curves": [{"path": "", "property": "localPosition",
                                                                  "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}]}}],
    "transitions": [{"from": "Idle", "to": "Run", "hasExitTime": true, "exitTime": 0.5, "canTransitionToSelf": false,
                     "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
                    {"from": "Any", "to": "Idle", "conditions": [{"parameter": "Go", "mode": "If"}]}]}]})";

const char* kClip = R"({"length": 1, "loop": false,
  "curves": [{"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]], [1, [2, 2, 2]]]},
             {"path": "", "property": "active", "keys": [[0, true], [0.5, false]]}],
  "events": [{"time": 0.5, "function": "Kick", "arg": 1}]})";

struct Case {
  const char* file;     // "controller" or "clip": which document the value is replaced in
  const char* pointer;  // the member
  json value;           // what it becomes
};

const Case kCases[] = {
    {"controller", "/parameters", json::object()},
    {"controller", "/parameters/0", "Speed"},
    {"controller", "/parameters/0/name", 1},
    {"controller", "/parameters/0/type", 5},  // a number, but no type
    {"controller", "/layers", "Base Layer"},
    {"controller", "/layers/0/name", 3},
    {"controller", "/layers/0/defaultState", json::array()},
    {"controller", "/layers/0/states", json::object()},
    {"controller", "/layers/0/states/0/name", 2},
    {"controller", "/layers/0/states/0/clip", 7},
    {"controller", "/layers/0/states/0/speed", "fast"},
    {"controller", "/layers/0/states/0/speed", 1e39},
    {"controller", "/layers/0/transitions", "Idle"},
    {"controller", "/layers/0/transitions/0/from", 1},
    {"controller", "/layers/0/transitions/0/to", json::array()},
    {"controller", "/layers/0/transitions/0/hasExitTime", "yes"},
    {"controller", "/layers/0/transitions/0/exitTime", "soon"},
    {"controller", "/layers/0/transitions/0/exitTime", 1e300},
    {"controller", "/layers/0/transitions/0/canTransitionToSelf", "no"},
    {"controller", "/layers/0/transitions/0/conditions", json::object()},
    {"controller", "/layers/0/transitions/0/conditions/0/parameter", 3},
    {"controller", "/layers/0/transitions/0/conditions/0/mode", 1},
    {"controller", "/layers/0/transitions/0/conditions/0/mode", 99},  // a number, but no mode
    {"controller", "/layers/0/transitions/0/conditions/0/threshold", "high"},
    {"controller", "/layers/0/transitions/0/conditions/0/threshold", -1e300},
    {"controller", "/layers/0/states/1/clip/length", "long"},
    {"controller", "/layers/0/states/1/clip/curves/0/keys", "keys"},
    {"clip", "/length", "1"},
    {"clip", "/loop", "no"},
    {"clip", "/curves", json::object()},
    {"clip", "/curves/0/path", 5},
    {"clip", "/curves/0/property", json::array()},
    {"clip", "/curves/0/keys", "k"},
    {"clip", "/curves/0/keys/0", 5},
    {"clip", "/curves/0/keys/0/0", "0"},
    {"clip", "/events", json::object()},
    {"clip", "/events/0/time", "t"},
    {"clip", "/events/0/function", 3},
};

class AnimMemberCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("gb-anim-members-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "anim");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the controller and clip as anim/C<n> and anim/K<n>, `c` applied to one of them.
  std::string Write(int n, const Case* c) {
    const std::string clipPath = "anim/K" + std::to_string(n);
    std::string ctext = kController;
    ctext.replace(ctext.find("anim/CLIP"), 9, clipPath);
    json controller = json::parse(ctext), clip = json::parse(kClip);
    if (c) (std::string(c->file) == "clip" ? clip : controller)[json::json_pointer(c->pointer)] = c->value;
    std::ofstream(dir_ / (clipPath + ".json")) << clip.dump();
    std::ofstream(dir_ / ("anim/C" + std::to_string(n) + ".json")) << controller.dump();
    return clipPath;
  }
  fs::path dir_;
};

TEST_F(AnimMemberCheck, TheWrittenControllerAndClipLoad) {
  Write(0, nullptr);
  EngineConfig cfg;
  cfg.contentDir = dir_.string();
  Engine e(cfg);
  LogCapture log;
  auto c = e.Service<AnimatorService>().LoadController("anim/C0");
  ASSERT_TRUE(c) << log.Text();
  EXPECT_EQ(c->layers.at(0).states.size(), 2u);
  EXPECT_EQ(e.contentErrors, 0) << log.Text();
}

TEST_F(AnimMemberCheck, AWrongMemberIsAContentErrorNamingTheFile) {
  EngineConfig cfg;
  cfg.contentDir = dir_.string();
  Engine e(cfg);
  int n = 0;
  for (const Case& c : kCases) {
    ++n;
    SCOPED_TRACE(std::string(c.file) + " " + c.pointer + " = " + c.value.dump());
    const std::string clipPath = Write(n, &c);
    const std::string controllerPath = "anim/C" + std::to_string(n);
    LogCapture log;
    const int before = e.contentErrors;
    std::shared_ptr<const AnimatorController> loaded;
    EXPECT_NO_THROW(loaded = e.Service<AnimatorService>().LoadController(controllerPath));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(e.contentErrors, before + 1) << log.Text();
    EXPECT_TRUE(log.Contains("animator controller \"" + controllerPath + "\"")) << log.Text();
    if (std::string(c.file) == "clip") {
      EXPECT_TRUE(log.Contains("clip \"" + clipPath + "\"")) << log.Text();
    }
    EXPECT_EQ(e.unhandledErrors, 0);
  }
}

}  // namespace

#include "engine/core/ScriptedInput.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/WallClock.h"

namespace engine {
namespace {

// A number that a float holds: finite and within its range (1e308 would not convert).
bool IsFloat(const nlohmann::json& v) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= FLT_MAX;
}

bool ReadXY(const nlohmann::json& j, Vector2& out) {
  if (!j.contains("x") || !j.contains("y") || !IsFloat(j["x"]) || !IsFloat(j["y"])) return false;
  out = {j["x"].get<float>(), j["y"].get<float>()};
  return true;
}

// Checks one event's shape; empty when it is well formed.
std::string Validate(const nlohmann::json& j) {
  if (!j.is_object()) return "expected a JSON object";
  if (!j.contains("t") || !j["t"].is_number() || !std::isfinite(j["t"].get<double>()) || j["t"].get<double>() < 0)
    return "needs a time \"t\" >= 0 (a finite number)";
  Vector2 p;
  if (j.contains("pointer")) {
    static const char* kinds[] = {"down", "move", "up"};
    if (!j["pointer"].is_string() || std::none_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return j["pointer"] == k; }))
      return "\"pointer\" must be \"down\", \"move\" or \"up\"";
    if (!ReadXY(j, p)) return "a pointer event needs finite numbers \"x\" and \"y\"";
    return "";
  }
  if (j.contains("touch")) {
    static const char* kinds[] = {"begin", "move", "end", "cancel"};
    if (!j["touch"].is_string() || std::none_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return j["touch"] == k; }))
      return "\"touch\" must be \"begin\", \"move\", \"end\" or \"cancel\"";
    if (!j.contains("id") || !j["id"].is_number_integer() || std::fabs(j["id"].get<double>()) > INT_MAX)
      return "a touch event needs an integer \"id\" of 32 bits";
    if (!ReadXY(j, p)) return "a touch event needs finite numbers \"x\" and \"y\"";
    return "";
  }
  if (j.contains("scroll")) return IsFloat(j["scroll"]) ? "" : "\"scroll\" must be a finite number";
  if (j.contains("key")) {
    if (!j["key"].is_string()) return "\"key\" must be a string";
    std::string k = j["key"];
    if (KeyCodeFromName(k) == KeyCode::None) return "unknown key \"" + k + "\"";
    return "";
  }
  if (j.contains("text")) return j["text"].is_string() ? "" : "\"text\" must be a string";
  if (j.contains("acceleration")) {
    auto& a = j["acceleration"];
    if (!a.is_array() || a.size() != 3 || !IsFloat(a[0]) || !IsFloat(a[1]) || !IsFloat(a[2]))
      return "\"acceleration\" must be [x, y, z] of finite numbers";
    return "";
  }
  if (j.contains("orientation")) {
    static const char* kinds[] = {"Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight", "FaceUp", "FaceDown"};
    if (!j["orientation"].is_string() || std::none_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return j["orientation"] == k; }))
      return "unknown orientation";
    return "";
  }
  if (j.contains("tap")) return j["tap"].is_string() ? "" : "\"tap\" must be an object path";
  if (j.contains("host")) {
    auto& h = j["host"];
    if (!h.is_object() || !h.contains("object") || !h["object"].is_string() || !h.contains("method") || !h["method"].is_string())
      return "\"host\" needs string members \"object\" and \"method\"";
    if (h.contains("payload") && !h["payload"].is_string()) return "\"host\".\"payload\" must be a string";
    return "";
  }
  if (j.contains("clock")) {
    if (!j["clock"].is_string() || !LocalDateTime::Parse(j["clock"].get<std::string>()))
      return "\"clock\" must read \"yyyy-MM-dd HH:mm:ss\"";
    return "";
  }
  if (j.contains("app")) {
    if (j["app"] != "pause" && j["app"] != "resume" && j["app"] != "quit") return "\"app\" must be \"pause\", \"resume\" or \"quit\"";
    return "";
  }
  return "no known event member (pointer, touch, scroll, key, text, acceleration, orientation, tap, host, clock, app)";
}

}  // namespace

bool ScriptedInput::Parse(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  std::vector<ScriptEvent> parsed;
  while (std::getline(in, line)) {
    ++n;
    auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    nlohmann::json j;
    std::string why;
    if (!ParseJsonBounded(line, kOutsideJsonDepth, j, why)) { error = "line " + std::to_string(n) + ": " + why; return false; }
    why = Validate(j);
    if (!why.empty()) { error = "line " + std::to_string(n) + ": " + why; return false; }
    parsed.push_back({j["t"].get<double>(), n, j});
  }
  for (auto& ev : parsed) Add(std::move(ev));
  return true;
}

bool ScriptedInput::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) { error = "cannot read input script " + path; return false; }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), error);
}

void ScriptedInput::Add(ScriptEvent ev) {
  // Stable by time: events with the same stamp keep their order in the file.
  auto it = std::upper_bound(events_.begin() + next_, events_.end(), ev.t, [](double t, const ScriptEvent& x) { return t < x.t; });
  events_.insert(it, std::move(ev));
}

void ScriptedInput::BeginFrame() {
  for (auto& p : releaseNextFrame_) e_.input.PointerUp(0, p);
  releaseNextFrame_.clear();
  const double now = e_.time.realtimeSinceStartup + 1e-9;
  while (next_ < events_.size() && events_[next_].t <= now) Apply(events_[next_++]);
}

void ScriptedInput::Apply(const ScriptEvent& ev) {
  const auto& j = ev.body;
  auto& in = e_.input;
  Vector2 p;
  if (j.contains("pointer")) {
    ReadXY(j, p);
    std::string k = j["pointer"];
    if (k == "down") in.PointerDown(0, p);
    else if (k == "move") in.PointerMove(p);
    else in.PointerUp(0, p);
  } else if (j.contains("touch")) {
    ReadXY(j, p);
    std::string k = j["touch"];
    int id = j["id"];
    if (k == "begin") in.TouchBegin(id, p);
    else if (k == "move") in.TouchMove(id, p);
    else in.TouchEnd(id, p, k == "cancel");
  } else if (j.contains("scroll")) {
    in.Scroll(j["scroll"].get<float>());
  } else if (j.contains("key")) {
    KeyCode code = KeyCodeFromName(j["key"].get<std::string>());
    in.Key(code, true);
    in.Key(code, false);
    in.keyHeld[(int)code] = false;
  } else if (j.contains("text")) {
    in.Text(j["text"].get<std::string>());
  } else if (j.contains("acceleration")) {
    auto& a = j["acceleration"];
    in.SetAcceleration({a[0].get<float>(), a[1].get<float>(), a[2].get<float>()});
  } else if (j.contains("orientation")) {
    std::string o = j["orientation"];
    DeviceOrientation d = o == "Portrait" ? DeviceOrientation::Portrait : o == "PortraitUpsideDown" ? DeviceOrientation::PortraitUpsideDown
                        : o == "LandscapeLeft" ? DeviceOrientation::LandscapeLeft : o == "LandscapeRight" ? DeviceOrientation::LandscapeRight
                        : o == "FaceUp" ? DeviceOrientation::FaceUp : DeviceOrientation::FaceDown;
    in.SetOrientation(d);
  } else if (j.contains("tap")) {
    std::string path = j["tap"];
    GameObject* go = GameObject::Find(path);
    if (!go) {
      Debug::LogWarning("tap: no active object \"" + path + "\" (line " + std::to_string(ev.line) + ")");
      return;
    }
    auto pos = e_.LocateOnScreen(go);
    if (!pos) {
      Debug::LogWarning("tap: \"" + path + "\" has no position on screen (line " + std::to_string(ev.line) + ")");
      return;
    }
    in.PointerDown(0, *pos);
    releaseNextFrame_.push_back(*pos);
  } else if (j.contains("host")) {
    auto& h = j["host"];
    e_.PostMessage(h["object"], h["method"], h.value("payload", std::string()));
  } else if (j.contains("clock")) {
    e_.Service<ClockService>().Set(*LocalDateTime::Parse(j["clock"].get<std::string>()));
  } else if (j.contains("app")) {
    std::string a = j["app"];
    if (a == "pause") e_.SetPaused(true);
    else if (a == "resume") e_.SetPaused(false);
    else e_.RequestQuit();
  }
}

}  // namespace engine

/*
 * Turns a script of JSON lines into input applied at set times. Parse checks the lines with
 * Validate and queues nothing until the whole text has passed; header and end lines are set aside
 * instead of being queued. BeginFrame then hands the due events to Apply, which converts members
 * without checking them again and so depends on Validate having accepted their shape. The queue
 * stays sorted by time from next_ onwards, and everything before next_ has already been handed
 * out.
 */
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
  // The type test comes first because get<double>() throws on a value that is not a number.
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= FLT_MAX;
}

// Leaves `out` untouched on failure. Validate uses the result as a check, while Apply ignores it
// because the event has already passed.
bool ReadXY(const nlohmann::json& j, Vector2& out) {
  if (!j.contains("x") || !j.contains("y") || !IsFloat(j["x"]) || !IsFloat(j["y"])) return false;
  out = {j["x"].get<float>(), j["y"].get<float>()};
  return true;
}

// A whole number within [lo, hi].
bool IsWhole(const nlohmann::json& v, double lo, double hi) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // Integral doubles count as whole, so 2 and 2.0 both pass while 2.5 fails.
  return std::isfinite(d) && d == std::floor(d) && d >= lo && d <= hi;
}

// [w, h], each side whole pixels from 1 to 16384 (as the runner's --screen and --window).
bool ReadSize(const nlohmann::json& v, int& w, int& h) {
  // Both sides are checked before either is written, so a bad pair such as [1080, 0] leaves the
  // caller's defaults intact.
  if (!v.is_array() || v.size() != 2 || !IsWhole(v[0], 1, 16384) || !IsWhole(v[1], 1, 16384)) return false;
  w = v[0].get<int>();
  h = v[1].get<int>();
  return true;
}

// Reads a record header's members into `h`; empty when they are well formed.
std::string ReadRecord(const nlohmann::json& r, RecordHeader& h) {
  // Only "version" is required; an absent member keeps the default from RecordHeader. On an error
  // `h` may already hold the members read before the bad one.
  if (!r.is_object()) return "\"record\" must be an object";
  if (!r.contains("version") || !IsWhole(r["version"], 1, 1)) return "\"record\".\"version\" must be 1";
  h.version = 1;
  if (r.contains("seed")) {
    if (!IsWhole(r["seed"], 0, 4294967295.0)) return "\"record\".\"seed\" must be a whole number from 0 to 4294967295";
    // Goes through double because IsWhole also accepts forms such as 7.0; a double holds every
    // 32-bit value exactly.
    h.seed = static_cast<uint32_t>(r["seed"].get<double>());
  }
  if (r.contains("fixedDt")) {
    // Written as a negated range so that a NaN, which fails every comparison, would be refused
    // too.
    if (!r["fixedDt"].is_number() || !(r["fixedDt"].get<double>() >= 1e-4 && r["fixedDt"].get<double>() <= 1))
      return "\"record\".\"fixedDt\" must be from 0.0001 to 1 second";
    h.fixedDt = r["fixedDt"].get<double>();
  }
  if (r.contains("screen") && !ReadSize(r["screen"], h.screenW, h.screenH))
    return "\"record\".\"screen\" must be [width, height], each from 1 to 16384";
  if (r.contains("window") && !ReadSize(r["window"], h.windowW, h.windowH))
    return "\"record\".\"window\" must be [width, height], each from 1 to 16384";
  if (r.contains("scene")) {
    if (!r["scene"].is_string()) return "\"record\".\"scene\" must be a string";
    h.scene = r["scene"].get<std::string>();
  }
  if (r.contains("settings")) {
    if (!r["settings"].is_object()) return "\"record\".\"settings\" must be an object";
    // Taken over whole: only its being an object is checked here, not the names or values inside.
    h.settings = r["settings"];
  }
  if (r.contains("sets")) {
    // Every element is tested first because the conversion to a vector of strings below throws on
    // any other type.
    if (!r["sets"].is_array() || std::any_of(r["sets"].begin(), r["sets"].end(), [](const nlohmann::json& v) { return !v.is_string(); }))
      return "\"record\".\"sets\" must be a list of strings";
    h.sets = r["sets"].get<std::vector<std::string>>();
  }
  return "";
}

// A host message's members: "object" and "method" strings, "payload" a string when present.
bool IsMessage(const nlohmann::json& h) {
  return h.is_object() && h.contains("object") && h["object"].is_string() && h.contains("method") && h["method"].is_string() &&
         (!h.contains("payload") || h["payload"].is_string());
}

// Checks one event's shape; empty when it is well formed.
std::string Validate(const nlohmann::json& j) {
  // The first known member found decides the kind of event. Apply tests its members in the same
  // relative order, so a line holding both "pointer" and "tap" is checked and applied as a pointer
  // event. A new kind needs a branch in both places.
  if (!j.is_object()) return "expected a JSON object";
  // Every line needs a time, even the header and the end line, whose times are not stored.
  if (!j.contains("t") || !j["t"].is_number() || !std::isfinite(j["t"].get<double>()) || j["t"].get<double>() < 0)
    return "needs a time \"t\" >= 0 (a finite number)";
  Vector2 p;
  if (j.contains("record")) {
    // Filled only to check it and then dropped; the callers read the header again into the one
    // they keep.
    RecordHeader h;
    return ReadRecord(j["record"], h);
  }
  if (j.contains("pointer")) {
    static const char* kinds[] = {"down", "move", "up"};
    if (!j["pointer"].is_string() || std::none_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return j["pointer"] == k; }))
      return "\"pointer\" must be \"down\", \"move\" or \"up\"";
    if (!ReadXY(j, p)) return "a pointer event needs finite numbers \"x\" and \"y\"";
    if (j.contains("button") && !IsWhole(j["button"], 0, 2)) return "\"button\" must be 0, 1 or 2";
    return "";
  }
  if (j.contains("touch")) {
    static const char* kinds[] = {"begin", "move", "end", "cancel"};
    if (!j["touch"].is_string() || std::none_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return j["touch"] == k; }))
      return "\"touch\" must be \"begin\", \"move\", \"end\" or \"cancel\"";
    // Stricter than "button": 3.0 is refused because the id must be written as an integer. The
    // bound is symmetric, so -2147483647 passes and -2147483648 does not.
    if (!j.contains("id") || !j["id"].is_number_integer() || std::fabs(j["id"].get<double>()) > INT_MAX)
      return "a touch event needs an integer \"id\" of 32 bits";
    if (!ReadXY(j, p)) return "a touch event needs finite numbers \"x\" and \"y\"";
    return "";
  }
  if (j.contains("scroll")) {
    if (!IsFloat(j["scroll"])) return "\"scroll\" must be a finite number";
    if (j.contains("dx") && !IsFloat(j["dx"])) return "\"dx\" must be a finite number";
    return "";
  }
  if (j.contains("key")) {
    if (!j["key"].is_string()) return "\"key\" must be a string";
    std::string k = j["key"];
    if (KeyCodeFromName(k) == KeyCode::None) return "unknown key \"" + k + "\"";
    // A JSON value of another type compares unequal to both strings, so a number or null is
    // refused without a separate type test.
    if (j.contains("state") && j["state"] != "down" && j["state"] != "up") return "\"state\" must be \"down\" or \"up\"";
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
    // Apply treats any name it does not match as FaceDown, so an orientation added here needs its
    // own case there.
    static const char* kinds[] = {"Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight", "FaceUp", "FaceDown"};
    if (!j["orientation"].is_string() || std::none_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return j["orientation"] == k; }))
      return "unknown orientation";
    return "";
  }
  if (j.contains("tap")) return j["tap"].is_string() ? "" : "\"tap\" must be an object path";
  if (j.contains("host") || j.contains("answer")) {
    // Both kinds share one message shape. With both members present "host" is the one checked, and
    // Apply also picks it first.
    const char* name = j.contains("host") ? "host" : "answer";
    if (!IsMessage(j[name])) return std::string("\"") + name + "\" needs string members \"object\" and \"method\" (and \"payload\" a string)";
    return "";
  }
  if (j.contains("overlay")) {
    if (j["overlay"] != "blocked" && j["overlay"] != "taken") return "\"overlay\" must be \"blocked\" or \"taken\"";
    return "";
  }
  if (j.contains("end")) return IsWhole(j["end"], 0, 1e12) ? "" : "\"end\" must be a frame count (a whole number >= 0)";
  if (j.contains("clock")) {
    // Parsed here just to prove that it can be, since Apply dereferences the result of the same
    // call without testing it.
    if (!j["clock"].is_string() || !LocalDateTime::Parse(j["clock"].get<std::string>()))
      return "\"clock\" must read \"yyyy-MM-dd HH:mm:ss\"";
    return "";
  }
  if (j.contains("app")) {
    if (j["app"] != "pause" && j["app"] != "resume" && j["app"] != "quit") return "\"app\" must be \"pause\", \"resume\" or \"quit\"";
    return "";
  }
  return "no known event member (pointer, touch, scroll, key, text, acceleration, orientation, tap, host, clock, app; "
         "record, answer, overlay, end in a recorded session)";
}

}  // namespace

// All or nothing: events, header and end frame collect in locals and reach the members only after
// the last line has passed. A second successful call adds its events to those already queued.
bool ScriptedInput::Parse(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  std::vector<ScriptEvent> parsed;
  std::optional<RecordHeader> header;
  long end = -1;
  bool first = true;
  while (std::getline(in, line)) {
    // Counts skipped lines too, so the number in an error matches the line in the text.
    ++n;
    auto start = line.find_first_not_of(" \t\r");
    // Skipping '\r' makes an empty line with a Windows line ending count as blank.
    if (start == std::string::npos || line[start] == '#') continue;
    nlohmann::json j;
    std::string why;
    if (!ParseJsonBounded(line, kOutsideJsonDepth, j, why)) { error = "line " + std::to_string(n) + ": " + why; return false; }
    why = Validate(j);
    if (why.empty() && j.contains("record")) {
      // `first` is cleared only by a line that was read as an event, so comments and blank lines
      // may stand above the header.
      if (!first) why = "a record header must be the first line";
      else ReadRecord(j["record"], header.emplace());
    } else if (why.empty() && j.contains("answer") && !header) {
      why = "an \"answer\" line belongs to a recorded session, after its \"record\" header (\"host\" sends a message)";
    } else if (why.empty() && j.contains("end")) {
      // -1 means no end line so far; an end of 0 frames is valid and still counts as the first
      // one.
      if (end >= 0) why = "a second \"end\"";
      else end = j["end"].get<long>();
    } else if (why.empty()) {
      // The line number travels with the event so that warnings raised when it is applied can
      // point back to the script.
      parsed.push_back({j["t"].get<double>(), n, j});
    }
    if (!why.empty()) { error = "line " + std::to_string(n) + ": " + why; return false; }
    first = false;
  }
  for (auto& ev : parsed) Add(std::move(ev));
  // Replaced only when this text has a header, so loading a plain script afterwards keeps the
  // earlier header and the replay of recorded answers.
  if (header) header_ = std::move(header);
  if (end >= 0) endFrame_ = end;
  return true;
}

bool ScriptedInput::ReadHeader(const std::string& text, std::optional<RecordHeader>& header, std::string& error) {
  // Clears what the caller passed in, so an old header cannot be mistaken for one found in this
  // text.
  header.reset();
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    auto start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    // Only the first event line can be a header; the rest is checked when the script is loaded.
    nlohmann::json j;
    std::string why;
    if (!ParseJsonBounded(line, kOutsideJsonDepth, j, why)) { error = "line " + std::to_string(n) + ": " + why; return false; }
    // An ordinary script is a success without a header; its first event is not checked any further
    // here.
    if (!j.is_object() || !j.contains("record")) return true;
    // Run before ReadRecord because it also checks the time "t", which a header line must carry.
    why = Validate(j);
    if (why.empty()) why = ReadRecord(j["record"], header.emplace());
    if (!why.empty()) {
      header.reset();
      error = "line " + std::to_string(n) + ": " + why;
      return false;
    }
    return true;
  }
  return true;
}

void TakePointerInput(InputState& in, bool all) {
  // Clearing held and up as well as down makes a press that began in an earlier frame disappear
  // without a release being seen.
  if (all) {
    for (int b = 0; b < 3; ++b) in.mouseDown[b] = in.mouseHeld[b] = in.mouseUp[b] = false;
    in.touches.clear();
    return;
  }
  // Only button 0's down flag and touches that have just begun are removed; held flags, other
  // buttons and touches already under way stay.
  in.mouseDown[0] = false;
  in.touches.erase(std::remove_if(in.touches.begin(), in.touches.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; }),
                   in.touches.end());
}

bool ScriptedInput::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) { error = "cannot read input script " + path; return false; }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), error);
}

// The search starts at next_, so an event whose time has passed goes in front of the pending ones
// and runs at the next BeginFrame. With 3 and 5 pending, a new 3 lands between them.
void ScriptedInput::Add(ScriptEvent ev) {
  // Stable by time: events with the same stamp keep their order in the file.
  auto it = std::upper_bound(events_.begin() + next_, events_.end(), ev.t, [](double t, const ScriptEvent& x) { return t < x.t; });
  events_.insert(it, std::move(ev));
}

void ScriptedInput::BeginFrame() {
  // Releases of the last frame's taps come first, and the list is emptied before events run,
  // because a tap applied below adds its own release for the next frame.
  for (auto& p : releaseNextFrame_) e_.input.PointerUp(0, p);
  releaseNextFrame_.clear();
  // The small margin absorbs rounding in the clock: at 0.9999999999999999 an event stamped 1.0
  // still runs in this frame instead of one frame late.
  const double now = e_.time.realtimeSinceStartup + 1e-9;
  while (next_ < events_.size() && events_[next_].t <= now) Apply(events_[next_++]);
}

void ScriptedInput::Apply(const ScriptEvent& ev) {
  const auto& j = ev.body;
  auto& in = e_.input;
  // Called before the event takes effect and with its body unchanged, so a tap is reported as a
  // tap, even one whose object is then not found. The release in the next frame is not reported.
  if (onApplied) onApplied(j);
  Vector2 p;
  if (j.contains("pointer")) {
    ReadXY(j, p);
    std::string k = j["pointer"];
    const int button = j.value("button", 0);
    if (k == "down") in.PointerDown(button, p);
    else if (k == "move") in.PointerMove(p);
    else in.PointerUp(button, p);
  } else if (j.contains("touch")) {
    ReadXY(j, p);
    std::string k = j["touch"];
    int id = j["id"];
    if (k == "begin") in.TouchBegin(id, p);
    else if (k == "move") in.TouchMove(id, p);
    else in.TouchEnd(id, p, k == "cancel");
  } else if (j.contains("scroll")) {
    in.Scroll(j["scroll"].get<float>(), j.value("dx", 0.f));
  } else if (j.contains("key")) {
    KeyCode code = KeyCodeFromName(j["key"].get<std::string>());
    // Empty means that "state" is absent, as Validate lets only "down" and "up" through. Such a
    // key gets both calls below, and its held flag is then cleared directly so that it does not
    // stay held.
    const std::string state = j.value("state", "");
    if (state != "up") in.Key(code, true);
    if (state != "down") in.Key(code, false);
    if (state.empty()) in.keyHeld[(int)code] = false;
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
    // Looked up when the event is due, not at load, so a script may name an object that is created
    // later. A miss is logged and the run goes on.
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
    // Keeps the pressed position, so the release lands on the same pixel even if the object moves
    // or vanishes in between.
    releaseNextFrame_.push_back(*pos);
  } else if (j.contains("host")) {
    auto& h = j["host"];
    e_.PostMessage(h["object"], h["method"], h.value("payload", std::string()));
  } else if (j.contains("answer")) {
    auto& h = j["answer"];
    // Only queued here: answers wait, in the order they were applied, until TakeAnswers empties
    // the list.
    answers_.push_back({h["object"], h["method"], h.value("payload", std::string())});
  } else if (j.contains("overlay")) {
    // Works on the input as it stands at this point, so events applied earlier in the frame are
    // affected and later ones are not.
    TakePointerInput(in, j["overlay"] == "blocked");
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
